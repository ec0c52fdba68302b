// module_library_windows.cpp - loading a module with LoadLibraryW and
// GetProcAddress (see module_library.h).  The module's own imports are
// looked for beside it first (LOAD_WITH_ALTERED_SEARCH_PATH), as a host
// loading it from its folder finds them.

#include <windows.h>

#include <string>
#include <system_error>

#include "import_error.h"
#include "module_library.h"
#include "utf8_path.h"
#include "windows_text.h"

namespace aap::host {
namespace {

constexpr const wchar_t* kModuleFileName = L"AAPVantrel.dll";

}  // namespace

void* ModuleLibrary::OpenLibrary(const std::filesystem::path& path) {
    // A bare file name would make LoadLibrary search the system's folders:
    // it names a file in the working folder, as on Linux.
    std::error_code ignored;
    const std::filesystem::path full = std::filesystem::absolute(path, ignored);
    HMODULE module = ::LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        throw ImportError("cannot load the module: " + Utf8Of(path) + ": " +
                          WindowsErrorText(::GetLastError()));
    }
    return reinterpret_cast<void*>(module);
}

void* ModuleLibrary::FindSymbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name));
}

void ModuleLibrary::CloseLibrary(void* handle) {
    if (handle != nullptr) ::FreeLibrary(static_cast<HMODULE>(handle));
}

std::filesystem::path ModuleLibrary::DefaultPath() {
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (n == 0) return kModuleFileName;
        if (n < program.size()) {
            program.resize(n);
            break;
        }
        program.resize(program.size() * 2);
    }
    return std::filesystem::path(program).parent_path() / kModuleFileName;
}

}  // namespace aap::host
