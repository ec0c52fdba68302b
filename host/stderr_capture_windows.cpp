// stderr_capture_windows.cpp - redirecting descriptor 2 of the C runtime,
// which the module (built against the same msvcrt.dll) writes its notes to
// (see stderr_capture.h).
//
// The capture file lives in the user's temporary folder, opened with
// FILE_FLAG_DELETE_ON_CLOSE: the system removes it with its last handle,
// however the process ends.  Descriptor 2 and the capture's own descriptor
// are two handles of one open file, so they share its position: that
// position tells how much was written since the last Take().

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "import_error.h"
#include "stderr_capture.h"
#include "windows_text.h"

namespace aap::host {
namespace {

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

HANDLE MakeCaptureFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH || ::GetTempFileNameW(folder, L"aap", 0, name) == 0) {
        return INVALID_HANDLE_VALUE;
    }
    return ::CreateFileW(
        name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

int64_t PositionOf(HANDLE file) {
    LARGE_INTEGER zero{}, at{};
    if (!::SetFilePointerEx(file, zero, &at, FILE_CURRENT)) return -1;
    return at.QuadPart;
}

void MoveTo(HANDLE file, int64_t offset) {
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
}

// Reads [from, end) of the capture file; the shared position is put back
// at `end` (a read moves it).
std::string ReadRange(HANDLE file, int64_t from, int64_t end) {
    std::string text(static_cast<std::size_t>(std::max<int64_t>(end - from, 0)), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        OVERLAPPED at = {};
        const auto offset = static_cast<uint64_t>(from) + done;
        at.Offset = static_cast<DWORD>(offset & 0xffffffffu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!::ReadFile(file, text.data() + done, static_cast<DWORD>(text.size() - done), &got,
                        &at) ||
            got == 0) {
            break;
        }
        done += got;
    }
    text.resize(done);
    MoveTo(file, end);
    return text;
}

// Should the module abort, or die of an exception nothing handles, while
// its standard error is caught, what it wrote is handed to the user first.
struct CrashRelay {
    volatile LONG active = 0;
    HANDLE capture = INVALID_HANDLE_VALUE;
    int userFd = -1;
    volatile int64_t taken = 0;
};
CrashRelay crashRelay;
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
void (*previousAbortHandler)(int) = SIG_DFL;

void RelayWhatWasCaught() {
    if (::InterlockedExchange(&crashRelay.active, 0) == 0) return;
    const int64_t end = PositionOf(crashRelay.capture);
    const std::string text = ReadRange(crashRelay.capture, crashRelay.taken, end);
    if (!text.empty()) ::_write(crashRelay.userFd, text.data(), static_cast<unsigned>(text.size()));
    ::_dup2(crashRelay.userFd, 2);
}

void RelayOnAbort(int signal) {
    RelayWhatWasCaught();
    std::signal(signal, SIG_DFL);  // abort() goes on to end the process
}

LONG WINAPI RelayOnException(EXCEPTION_POINTERS*) {
    RelayWhatWasCaught();
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

StderrCapture::StderrCapture() {
    const HANDLE file = MakeCaptureFile();
    if (file == INVALID_HANDLE_VALUE) {
        throw ImportError("cannot make a temporary file: " + WindowsErrorText(::GetLastError()));
    }
    captureFd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (captureFd_ < 0) {
        ::CloseHandle(file);
        throw ImportError("cannot make a temporary file");
    }
    std::fflush(stderr);
    userFd_ = ::_dup(2);
    if (userFd_ >= 0) ::_setmode(userFd_, _O_BINARY);
    if (::_dup2(captureFd_, 2) != 0) {
        ::_close(captureFd_);
        if (userFd_ >= 0) ::_close(userFd_);
        throw ImportError("cannot redirect standard error");
    }
    if (userFd_ >= 0) {
        crashRelay.capture = file;
        crashRelay.userFd = userFd_;
        crashRelay.taken = 0;
        crashRelay.active = 1;
        previousAbortHandler = std::signal(SIGABRT, RelayOnAbort);
        previousFilter = ::SetUnhandledExceptionFilter(RelayOnException);
    }
}

StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    const std::string rest = Take();
    if (userFd_ >= 0) {
        crashRelay.active = 0;
        std::signal(SIGABRT, previousAbortHandler);
        ::SetUnhandledExceptionFilter(previousFilter);
        if (!rest.empty()) ::_write(userFd_, rest.data(), static_cast<unsigned>(rest.size()));
        ::_dup2(userFd_, 2);
        ::_close(userFd_);
    } else {
        ::_close(2);
    }
    ::_close(captureFd_);
}

std::string StderrCapture::Take() {
    const HANDLE file = HandleOf(captureFd_);
    const int64_t end = PositionOf(file);
    if (end <= taken_) return {};
    std::string result = ReadRange(file, taken_, end);
    // Start the file afresh; should that fail, remember how far it was read.
    MoveTo(file, 0);
    if (::SetEndOfFile(file)) {
        taken_ = 0;
    } else {
        MoveTo(file, end);
        taken_ = end;
    }
    crashRelay.taken = taken_;
    return result;
}

}  // namespace aap::host
