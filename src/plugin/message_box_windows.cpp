// message_box_windows.cpp - message boxes on Windows: MessageBoxA, modal to
// the window that was active when the exported call began.

#include <io.h>
#include <windows.h>

#include <cstdio>

#include "plugin/message_box.h"

namespace aap {

// The module's note lines go to the C runtime's standard error, unbuffered,
// so that a host that redirects descriptor 2 around a call sees them there.
void WriteToStandardError(const std::string& text) noexcept {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const unsigned chunk = left > 0x7fffffff ? 0x7fffffffu : static_cast<unsigned>(left);
        const int written = ::_write(2, data, chunk);
        if (written <= 0) return;
        data += written;
        left -= static_cast<size_t>(written);
    }
}

OwnerWindow ActiveWindow() {
    return OwnerWindow{reinterpret_cast<std::uintptr_t>(::GetActiveWindow())};
}

std::string OwnerWindow::Describe() const {
    if (handle == 0) return "no window";
    char text[32];
    std::snprintf(text, sizeof text, "window 0x%llx", static_cast<unsigned long long>(handle));
    return text;
}

void PresentMessageBox(const OwnerWindow& owner, const std::string& text,
                       const std::string& detail) {
    const std::string shown = detail.empty() ? text : text + "\n\n" + detail;
    ::MessageBoxA(reinterpret_cast<HWND>(owner.handle), shown.c_str(), kMessageCaption,
                  kMessageStyle);
}

}  // namespace aap
