// module_library.cpp - a converter module and its ten exports (see
// module_library.h).

#include "module_library.h"

#include <string>

#include "import_error.h"
#include "utf8_path.h"

namespace aap::host {
namespace {

template <typename Function>
void resolve(void* symbol, const std::filesystem::path& path, const char* name,
             Function& function) {
    if (symbol == nullptr) {
        throw ImportError("the module " + utf8_of(path) + " does not export " + name +
                          "; it is not a converter module");
    }
    function = reinterpret_cast<Function>(symbol);
}

}  // namespace

ModuleLibrary::ModuleLibrary(const std::filesystem::path& path) : handle_(open_library(path)) {
    try {
        auto find = [&](const char* name, auto& function) {
            resolve(find_symbol(handle_, name), path, name, function);
        };
        find("AAP_LoadPackage", api_.load_package);
        find("AAP_FindFirstCompany", api_.find_first_company);
        find("AAP_FindNextCompany", api_.find_next_company);
        find("AAP_FindClose", api_.find_close);
        find("AAP_LoadCompany", api_.load_company);
        find("AAP_LoadAcctPartCode", api_.load_acct_part_code);
        find("AAP_LoadEntry", api_.load_entry);
        find("AAP_LoadDetail", api_.load_detail);
        find("AAP_LoadInvoiceDetail", api_.load_invoice_detail);
        find("AAP_UnloadCompany", api_.unload_company);
    } catch (...) {
        close_library(handle_);
        throw;
    }
}

ModuleLibrary::~ModuleLibrary() {
    close_library(handle_);
}

}  // namespace aap::host
