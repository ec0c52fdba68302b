// message_box.cpp - message boxes as lines on standard error.

#include "plugin/message_box.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace aap {

namespace {

// The observer is a function-local static, so it is built on first use, and SetMessageObserver and
// ShowMessageBox reach the same single instance through this accessor.
std::function<void(const ShownMessage&)>& Observer() {
    static std::function<void(const ShownMessage&)> observer;
    return observer;
}

}  // namespace

void WriteToStandardError(const std::string& text) noexcept {
    const char* data = text.data();
    size_t left = text.size();
    // A write may accept fewer bytes than asked, so the loop advances past what was written and
    // sends the rest; EINTR is retried, and any other error ends the write silently because the
    // function is noexcept.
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
    // Because the value is thread_local, the id syscall runs once per thread and later calls reuse
    // it.
    thread_local const long threadId = ::syscall(SYS_gettid);
    return OwnerWindow{threadId};
}

std::string OwnerWindow::Describe() const {
    return "no window (thread " + std::to_string(threadId) + ")";
}

void ShowMessageBox(const OwnerWindow& owner, const std::string& text,
                    const std::string& detail) noexcept {
    try {
        std::string lines = std::string(kMessageCaption) + ": " + text + "\n";
        if (!detail.empty()) lines += "  " + detail + "\n";
        WriteToStandardError(lines);
        // An empty std::function tests false, so the observer runs only after a test has set one.
        if (Observer()) {
            Observer()(
                ShownMessage{owner.Describe(), kMessageCaption, text, detail, kMessageStyle});
        }
    } catch (...) {
        // Out of memory while formatting a message: nothing more can be shown.
    }
}

void SetMessageObserver(std::function<void(const ShownMessage&)> observer) {
    Observer() = std::move(observer);
}

}  // namespace aap
