// stderr_capture_windows.cpp - redirecting descriptor 2 of the C runtime,
// which the module (built against the same msvcrt.dll) writes its notes to
// (see stderr_capture.h).
//
// The capture file lives in the user's temporary folder, opened with
// FILE_FLAG_DELETE_ON_CLOSE: the system removes it with its last handle,
// however the process ends.  Descriptor 2 and the capture's own descriptor
// are two handles of one open file, so they share its position: that
// position tells how much was written since the last take().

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

HANDLE handle_of(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

HANDLE make_capture_file() {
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

int64_t position_of(HANDLE file) {
    LARGE_INTEGER zero{}, at{};
    if (!::SetFilePointerEx(file, zero, &at, FILE_CURRENT)) return -1;
    return at.QuadPart;
}

void move_to(HANDLE file, int64_t offset) {
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
}

// Reads [from, end) of the capture file; the shared position is put back
// at `end` (a read moves it).
std::string read_range(HANDLE file, int64_t from, int64_t end) {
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
    move_to(file, end);
    return text;
}

// Should the module abort, or die of an exception nothing handles, while
// its standard error is caught, what it wrote is handed to the user first.
struct CrashRelay {
    volatile LONG active = 0;
    HANDLE capture = INVALID_HANDLE_VALUE;
    int user_fd = -1;
    volatile int64_t taken = 0;
};
CrashRelay crash_relay;
LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;
void (*previous_abort_handler)(int) = SIG_DFL;

void relay_what_was_caught() {
    if (::InterlockedExchange(&crash_relay.active, 0) == 0) return;
    const int64_t end = position_of(crash_relay.capture);
    const std::string text = read_range(crash_relay.capture, crash_relay.taken, end);
    if (!text.empty())
        ::_write(crash_relay.user_fd, text.data(), static_cast<unsigned>(text.size()));
    ::_dup2(crash_relay.user_fd, 2);
}

void relay_on_abort(int signal) {
    relay_what_was_caught();
    std::signal(signal, SIG_DFL);  // abort() goes on to end the process
}

LONG WINAPI relay_on_exception(EXCEPTION_POINTERS*) {
    relay_what_was_caught();
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

StderrCapture::StderrCapture() {
    const HANDLE file = make_capture_file();
    if (file == INVALID_HANDLE_VALUE) {
        throw ImportError("cannot make a temporary file: " + windows_error_text(::GetLastError()));
    }
    capture_fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (capture_fd_ < 0) {
        ::CloseHandle(file);
        throw ImportError("cannot make a temporary file");
    }
    std::fflush(stderr);
    user_fd_ = ::_dup(2);
    if (user_fd_ >= 0) ::_setmode(user_fd_, _O_BINARY);
    if (::_dup2(capture_fd_, 2) != 0) {
        ::_close(capture_fd_);
        if (user_fd_ >= 0) ::_close(user_fd_);
        throw ImportError("cannot redirect standard error");
    }
    if (user_fd_ >= 0) {
        crash_relay.capture = file;
        crash_relay.user_fd = user_fd_;
        crash_relay.taken = 0;
        crash_relay.active = 1;
        previous_abort_handler = std::signal(SIGABRT, relay_on_abort);
        previous_filter = ::SetUnhandledExceptionFilter(relay_on_exception);
    }
}

StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    const std::string rest = take();
    if (user_fd_ >= 0) {
        crash_relay.active = 0;
        std::signal(SIGABRT, previous_abort_handler);
        ::SetUnhandledExceptionFilter(previous_filter);
        if (!rest.empty()) ::_write(user_fd_, rest.data(), static_cast<unsigned>(rest.size()));
        ::_dup2(user_fd_, 2);
        ::_close(user_fd_);
    } else {
        ::_close(2);
    }
    ::_close(capture_fd_);
}

std::string StderrCapture::take() {
    const HANDLE file = handle_of(capture_fd_);
    const int64_t end = position_of(file);
    if (end <= taken_) return {};
    std::string result = read_range(file, taken_, end);
    // Start the file afresh; should that fail, remember how far it was read.
    move_to(file, 0);
    if (::SetEndOfFile(file)) {
        taken_ = 0;
    } else {
        move_to(file, end);
        taken_ = end;
    }
    crash_relay.taken = taken_;
    return result;
}

}  // namespace aap::host
