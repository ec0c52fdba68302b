// host_platform_windows.cpp - the test hosts on Windows: LoadLibraryA,
// TerminateProcess.

#include <windows.h>

#include "host_platform.h"

namespace aap::test {

ModuleLibrary::ModuleLibrary(const std::string& path) {
    // The narrow-character loader takes the path bytes as they are.
    handle_ = reinterpret_cast<void*>(::LoadLibraryA(path.c_str()));
    // Only the numeric error code is kept, not its message text.
    if (handle_ == nullptr)
        error_ = "LoadLibraryA failed, error " + std::to_string(::GetLastError());
}

ModuleLibrary::~ModuleLibrary() {
    if (handle_ != nullptr) ::FreeLibrary(static_cast<HMODULE>(handle_));
}

// Without a loaded module there is nothing to search, so null is returned.
void* ModuleLibrary::Function(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

// Terminating the current process does not return on success. The following ExitProcess ends the
// process should TerminateProcess fail, so the function never returns, as [[noreturn]] requires.
void EndProcessAbruptly(int status) {
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
    ::ExitProcess(static_cast<UINT>(status));
}

}  // namespace aap::test
