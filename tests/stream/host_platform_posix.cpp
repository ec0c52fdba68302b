// host_platform_posix.cpp - the test hosts on POSIX: dlopen, _exit.

#include <dlfcn.h>
#include <unistd.h>

#include "host_platform.h"

namespace aap::test {

ModuleLibrary::ModuleLibrary(const std::string& path) {
    // RTLD_NOW makes an unresolved symbol fail the load here rather than at a later call, and
    // RTLD_LOCAL keeps the module's symbols from resolving symbols of later loads.
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) error_ = ::dlerror();
}

ModuleLibrary::~ModuleLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

void* ModuleLibrary::Function(const char* name) const {
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

// _exit skips atexit handlers and static destructors and leaves the module loaded.
void EndProcessAbruptly(int status) {
    ::_exit(status);
}

}  // namespace aap::test
