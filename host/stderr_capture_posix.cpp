// stderr_capture_posix.cpp - redirecting descriptor 2 (see stderr_capture.h).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "import_error.h"
#include "stderr_capture.h"

namespace aap::host {
namespace {

int MakeAnonymousFile() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') folder = "/tmp";
    int fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // File systems without O_TMPFILE: a named file, removed at once.
    std::string name = std::string(folder) + "/aap-import-stderr-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

void WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Should the module crash while its standard error is caught, the handler
// below still hands what it wrote (an assertion, a last message) to the user
// before the default action ends the process.  It uses plain values and
// async-signal-safe calls only.
struct CrashRelay {
    volatile sig_atomic_t active = 0;
    int captureFd = -1;
    int userFd = -1;
    volatile off_t taken = 0;
};
CrashRelay crashRelay;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[std::size(kFatalSignals)];

void RelayOnFatalSignal(int signal) {
    if (crashRelay.active) {
        char buffer[4096];
        const off_t end = ::lseek(crashRelay.captureFd, 0, SEEK_CUR);
        for (off_t at = crashRelay.taken; at < end;) {
            const auto want = static_cast<std::size_t>(std::min<off_t>(end - at, sizeof buffer));
            const ssize_t got = ::pread(crashRelay.captureFd, buffer, want, at);
            if (got <= 0 ||
                ::write(crashRelay.userFd, buffer, static_cast<std::size_t>(got)) <= 0) {
                break;
            }
            at += got;
        }
        ::dup2(crashRelay.userFd, STDERR_FILENO);
    }
    // The action was reset to the default on entry: end the process with it.
    ::raise(signal);
}

void StartCrashRelay(int captureFd, int userFd) {
    crashRelay.captureFd = captureFd;
    crashRelay.userFd = userFd;
    crashRelay.taken = 0;
    crashRelay.active = 1;
    struct sigaction action {};
    action.sa_handler = RelayOnFatalSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        ::sigaction(kFatalSignals[i], &action, &previousActions[i]);
    }
}

void StopCrashRelay() {
    crashRelay.active = 0;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        ::sigaction(kFatalSignals[i], &previousActions[i], nullptr);
    }
}

}  // namespace

StderrCapture::StderrCapture() {
    captureFd_ = MakeAnonymousFile();
    if (captureFd_ < 0) {
        throw ImportError(std::string("cannot make a temporary file: ") + std::strerror(errno));
    }
    std::fflush(stderr);
    userFd_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (::dup2(captureFd_, STDERR_FILENO) < 0) {
        const int error = errno;
        ::close(captureFd_);
        if (userFd_ >= 0) ::close(userFd_);
        throw ImportError(std::string("cannot redirect standard error: ") + std::strerror(error));
    }
    if (userFd_ >= 0) StartCrashRelay(captureFd_, userFd_);
}

StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    const std::string rest = Take();
    StopCrashRelay();
    if (userFd_ >= 0) {
        WriteAll(userFd_, rest);
        ::dup2(userFd_, STDERR_FILENO);
        ::close(userFd_);
    } else {
        ::close(STDERR_FILENO);
    }
    ::close(captureFd_);
}

std::string StderrCapture::Take() {
    std::string result;
    // Descriptor 2 shares the file offset with captureFd_: it tells how much
    // was written since the last Take().
    const off_t end = ::lseek(captureFd_, 0, SEEK_CUR);
    if (end <= taken_) return result;
    result.resize(static_cast<std::size_t>(end - taken_));
    std::size_t done = 0;
    while (done < result.size()) {
        const ssize_t got = ::pread(captureFd_, result.data() + done, result.size() - done,
                                    taken_ + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    result.resize(done);
    // Start the file afresh; should that fail, remember how far it was read.
    if (::ftruncate(captureFd_, 0) == 0 && ::lseek(captureFd_, 0, SEEK_SET) == 0) {
        taken_ = 0;
    } else {
        taken_ = end;
    }
    crashRelay.taken = taken_;
    return result;
}

}  // namespace aap::host
