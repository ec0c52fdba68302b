// module_library_posix.cpp - loading a module with dlopen (see
// module_library.h).

#include <dlfcn.h>

#include <string>
#include <system_error>

#include "import_error.h"
#include "module_library.h"
#include "utf8_path.h"

namespace aap::host {
namespace {

constexpr const char* kModuleFileName = "AAPVantrel.so";

}  // namespace

void* ModuleLibrary::OpenLibrary(const std::filesystem::path& path) {
    // A bare file name would make dlopen search the library path instead.
    std::string name = Utf8Of(path);
    // "AAPVantrel.so" becomes "./AAPVantrel.so", so a bare name means the working folder; any name
    // that already holds a slash, relative or absolute, is passed unchanged.
    if (name.find('/') == std::string::npos) name = "./" + name;
    // RTLD_NOW binds all of the module's undefined symbols now, so a missing dependency fails here
    // with dlerror's text, not partway through an import.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        throw ImportError("cannot load the module: " + std::string(reason ? reason : Utf8Of(path)));
    }
    return handle;
}

void* ModuleLibrary::FindSymbol(void* handle, const char* name) {
    // Clears any earlier dlerror state before the lookup; Resolve treats a null result as a
    // missing export.
    dlerror();
    return dlsym(handle, name);
}

void ModuleLibrary::CloseLibrary(void* handle) {
    if (handle != nullptr) dlclose(handle);
}

std::filesystem::path ModuleLibrary::DefaultPath() {
    std::error_code error;
    // When the link cannot be read, the bare file name is returned and OpenLibrary then looks for
    // it in the working folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return kModuleFileName;
    return program.parent_path() / kModuleFileName;
}

}  // namespace aap::host
