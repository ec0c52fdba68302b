// module_library.h - loading a converter module at run time and finding its
// ten exported functions.

#ifndef AAP_HOST_MODULE_LIBRARY_H_
#define AAP_HOST_MODULE_LIBRARY_H_

#include <filesystem>

#include "aap/host_records.h"

namespace aap::host {

// The ten entry points of a converter module.
struct ModuleApi {
    AAP_LoadPackage_fn loadPackage = nullptr;
    AAP_FindFirstCompany_fn findFirstCompany = nullptr;
    AAP_FindNextCompany_fn findNextCompany = nullptr;
    AAP_FindClose_fn findClose = nullptr;
    AAP_LoadCompany_fn loadCompany = nullptr;
    AAP_LoadAcctPartCode_fn loadAcctPartCode = nullptr;
    AAP_LoadEntry_fn loadEntry = nullptr;
    AAP_LoadDetail_fn loadDetail = nullptr;
    AAP_LoadInvoiceDetail_fn loadInvoiceDetail = nullptr;
    AAP_UnloadCompany_fn unloadCompany = nullptr;
};

// A converter module loaded at run time (dlopen; LoadLibraryW on Windows),
// with all ten exports resolved; it is unloaded again when the object goes.
// Opening throws ImportError when the file cannot be loaded or lacks one of
// the exports.
class ModuleLibrary {
  public:
    explicit ModuleLibrary(const std::filesystem::path& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    const ModuleApi& Api() const { return api_; }

    // Where the module is looked for when the user names none: AAPVantrel.so in
    // the folder of the running program, symbolic links resolved, so that a
    // link in a bin folder still finds the module installed beside the program
    // (on Windows AAPVantrel.dll beside aap-import.exe).
    static std::filesystem::path DefaultPath();

  private:
    // The platform's part, one file per platform (module_library_posix.cpp,
    // module_library_windows.cpp).  OpenLibrary throws ImportError
    // "cannot load the module: ...".
    static void* OpenLibrary(const std::filesystem::path& path);
    static void* FindSymbol(void* handle, const char* name);
    static void CloseLibrary(void* handle);

    void* handle_ = nullptr;
    ModuleApi api_;
};

}  // namespace aap::host

#endif  // AAP_HOST_MODULE_LIBRARY_H_
