// stderr_capture.h - catching what the converter module writes to standard
// error, so that its failure messages can be told apart from the end of a
// stream (module_output.h sorts what is caught).

#ifndef AAP_HOST_STDERR_CAPTURE_H_
#define AAP_HOST_STDERR_CAPTURE_H_

#include <cstdint>
#include <string>

namespace aap::host {

// While an object lives, descriptor 2 points at an anonymous temporary file
// instead of the user's standard error; the user's standard error stays
// reachable through UserStderr().  Take() returns what has been written
// since the previous Take() and empties the file, so the file stays small.
//
// Redirecting once for the whole import, and looking at the file only when a
// call's result needs explaining, keeps the cost per call at one lseek or
// none.  Should the process die of a fatal signal meanwhile (on Windows: an
// abort or an unhandled exception), what was caught is handed on first.  One
// capture at a time.
//
// One file per platform: stderr_capture_posix.cpp, stderr_capture_windows.cpp
// (descriptor 2 of the C runtime, which the module shares).
class StderrCapture {
  public:
    // Throws ImportError when no temporary file can be made.
    StderrCapture();
    // Restores descriptor 2; whatever was not taken is passed on to it.
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was written since the previous Take(), as written.
    std::string Take();

    // The user's standard error while the capture is active.
    int UserStderr() const { return userFd_; }

  private:
    int captureFd_ = -1;
    int userFd_ = -1;
    int64_t taken_ = 0;  // bytes of the file already taken
};

}  // namespace aap::host

#endif  // AAP_HOST_STDERR_CAPTURE_H_
