// module_library.cpp - a converter module and its ten exports (see
// module_library.h).

#include "module_library.h"

#include <string>

#include "import_error.h"
#include "utf8_path.h"

namespace aap::host {
namespace {

// Resolve turns one looked-up symbol into its typed function pointer; a null symbol means the
// export is absent, so it throws ImportError naming the file and the export instead of leaving a
// null entry in the table.
template <typename Function>
void Resolve(void* symbol, const std::filesystem::path& path, const char* name,
             Function& function) {
    if (symbol == nullptr) {
        throw ImportError("the module " + Utf8Of(path) + " does not export " + name +
                          "; it is not a converter module");
    }
    function = reinterpret_cast<Function>(symbol);
}

}  // namespace

// handle_ is opened in the initializer list, so an ImportError from OpenLibrary leaves nothing to
// close, while a failure later in the body must close the handle itself because the destructor
// never runs for a constructor that throws.
ModuleLibrary::ModuleLibrary(const std::filesystem::path& path) : handle_(OpenLibrary(path)) {
    try {
        auto find = [&](const char* name, auto& function) {
            Resolve(FindSymbol(handle_, name), path, name, function);
        };
        find("AAP_LoadPackage", api_.loadPackage);
        find("AAP_FindFirstCompany", api_.findFirstCompany);
        find("AAP_FindNextCompany", api_.findNextCompany);
        find("AAP_FindClose", api_.findClose);
        find("AAP_LoadCompany", api_.loadCompany);
        find("AAP_LoadAcctPartCode", api_.loadAcctPartCode);
        find("AAP_LoadEntry", api_.loadEntry);
        find("AAP_LoadDetail", api_.loadDetail);
        find("AAP_LoadInvoiceDetail", api_.loadInvoiceDetail);
        find("AAP_UnloadCompany", api_.unloadCompany);
    } catch (...) {
        // The handle is closed before the same exception is rethrown unchanged to the caller.
        CloseLibrary(handle_);
        throw;
    }
}

ModuleLibrary::~ModuleLibrary() {
    CloseLibrary(handle_);
}

}  // namespace aap::host
