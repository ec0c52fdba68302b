// message_box_posix.cpp - message boxes as lines on standard error, where
// there is no window system; the calling thread stands for the active window.

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "plugin/message_box.h"

namespace aap {

// Writes the whole buffer to standard error, unbuffered, so that a host that
// captures the descriptor around a call sees the message within that call.
void WriteToStandardError(const std::string& text) noexcept {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

OwnerWindow ActiveWindow() {
    thread_local const long threadId = ::syscall(SYS_gettid);
    return OwnerWindow{static_cast<std::uintptr_t>(threadId)};
}

std::string OwnerWindow::Describe() const {
    return "no window (thread " + std::to_string(handle) + ")";
}

void PresentMessageBox(const OwnerWindow& /*owner*/, const std::string& text,
                       const std::string& detail) {
    std::string lines = std::string(kMessageCaption) + ": " + text + "\n";
    if (!detail.empty()) lines += "  " + detail + "\n";
    WriteToStandardError(lines);
}

}  // namespace aap
