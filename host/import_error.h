// import_error.h - the errors that end an import, with their exit statuses.

#ifndef AAP_HOST_IMPORT_ERROR_H_
#define AAP_HOST_IMPORT_ERROR_H_

#include <stdexcept>
#include <string>

namespace aap::host {

// A failure that stops aap-import: the module cannot be loaded, the file is
// not a company database, the module reported a failure, or the output cannot
// be written (exit status 1); an output that would overwrite the company file
// (exit status 2, a usage error).  what() is the one-line reason shown to the
// user.
class ImportError : public std::runtime_error {
  public:
    explicit ImportError(const std::string& reason, int exitStatus = 1)
        : std::runtime_error(reason), exitStatus_(exitStatus) {}
    int ExitStatus() const { return exitStatus_; }

  private:
    int exitStatus_;
};

// The import was stopped by a signal (interrupt.h): exit status 128 + the
// signal number.
class ImportInterrupted : public ImportError {
  public:
    ImportInterrupted(const std::string& reason, int signal) : ImportError(reason, 128 + signal) {}
};

// The reader of standard output went away (a pipe into head): the program
// ends quietly, as if by SIGPIPE (exit status 141).
class OutputPipeClosed : public ImportError {
  public:
    OutputPipeClosed() : ImportError("standard output was closed by its reader", 128 + 13) {}
};

}  // namespace aap::host

#endif  // AAP_HOST_IMPORT_ERROR_H_
