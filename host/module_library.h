// module_library.h - loading a converter module at run time and finding its
// ten exported functions.

#ifndef AAP_HOST_MODULE_LIBRARY_H_
#define AAP_HOST_MODULE_LIBRARY_H_

#include <filesystem>

#include "aap/host_records.h"

namespace aap::host {

// The ten entry points of a converter module.
struct ModuleApi {
    AAP_LoadPackage_fn load_package = nullptr;
    AAP_FindFirstCompany_fn find_first_company = nullptr;
    AAP_FindNextCompany_fn find_next_company = nullptr;
    AAP_FindClose_fn find_close = nullptr;
    AAP_LoadCompany_fn load_company = nullptr;
    AAP_LoadAcctPartCode_fn load_acct_part_code = nullptr;
    AAP_LoadEntry_fn load_entry = nullptr;
    AAP_LoadDetail_fn load_detail = nullptr;
    AAP_LoadInvoiceDetail_fn load_invoice_detail = nullptr;
    AAP_UnloadCompany_fn unload_company = nullptr;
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

    const ModuleApi& api() const { return api_; }

    // Where the module is looked for when the user names none: AAPVantrel.so in
    // the folder of the running program, symbolic links resolved, so that a
    // link in a bin folder still finds the module installed beside the program
    // (on Windows AAPVantrel.dll beside aap-import.exe).
    static std::filesystem::path default_path();

  private:
    // The platform's part, one file per platform (module_library_posix.cpp,
    // module_library_windows.cpp).  open_library throws ImportError
    // "cannot load the module: ...".
    static void* open_library(const std::filesystem::path& path);
    static void* find_symbol(void* handle, const char* name);
    static void close_library(void* handle);

    void* handle_ = nullptr;
    ModuleApi api_;
};

}  // namespace aap::host

#endif  // AAP_HOST_MODULE_LIBRARY_H_
