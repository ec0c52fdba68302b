// host_platform.h - what the test hosts do differently per platform: load
// the converter module at run time, as a host does, and end the process
// abruptly.  One small file per platform (host_platform_posix.cpp: dlopen;
// host_platform_windows.cpp: LoadLibraryA, TerminateProcess).

#ifndef AAP_TESTS_STREAM_HOST_PLATFORM_H_
#define AAP_TESTS_STREAM_HOST_PLATFORM_H_

#include <string>

namespace aap::test {

class ModuleLibrary {
  public:
    // Loads the module at `path`; on failure IsLoaded() is false and Error()
    // says why.
    explicit ModuleLibrary(const std::string& path);
    ~ModuleLibrary();  // unloads the module
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Error() const { return error_; }

    // The exported function `name`, or null.
    void* Function(const char* name) const;

  private:
    void* handle_ = nullptr;
    std::string error_;
};

// Ends the process at once with `status`, as a crash or a kill would: no
// unload, no static destructors.
[[noreturn]] void EndProcessAbruptly(int status);

}  // namespace aap::test

#endif  // AAP_TESTS_STREAM_HOST_PLATFORM_H_
