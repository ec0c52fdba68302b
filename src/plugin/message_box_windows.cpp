// message_box_windows.cpp - message boxes on Windows: MessageBoxA, modal to
// the window that was active when the exported call began.

#include <windows.h>

#include <cstdio>

#include "plugin/message_box.h"

namespace aap {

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
