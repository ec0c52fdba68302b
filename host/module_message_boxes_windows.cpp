// module_message_boxes_windows.cpp - the module's message boxes read and
// closed through a WH_CBT hook on the importing thread (see
// module_message_boxes.h).
//
// The module shows its boxes on the thread that calls it (MessageBoxA,
// modal), so a hook on that thread sees each one at HCBT_ACTIVATE, when its
// caption and text are set: a dialog of class "#32770" whose text is the
// Static with id 0xFFFF.  The hook writes the lines to descriptor 2 (where
// the capture of standard error takes them, in order with everything else
// the module writes) and posts the OK command, so that MessageBoxA returns
// at once.  Text is read in its UTF-16 form and written as UTF-8.

#include <io.h>
#include <windows.h>

#include "module_message_boxes.h"
#include "windows_text.h"

namespace aap::host {
namespace {

constexpr int kMessageTextId = 0xFFFF;

std::string WindowText(HWND window) {
    if (window == nullptr) return {};
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(text);
}

bool IsDialog(HWND window) {
    wchar_t name[16] = {};
    return ::GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == L"#32770";
}

LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        if (IsDialog(box)) {
            try {
                const std::string lines =
                    MessageBoxLines(WindowText(box), WindowText(::GetDlgItem(box, kMessageTextId)));
                ::_write(2, lines.data(), static_cast<unsigned>(lines.size()));
            } catch (...) {
                // Out of memory: the box is closed all the same.
            }
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

ModuleMessageBoxes::ModuleMessageBoxes()
    : hook_(reinterpret_cast<void*>(
          ::SetWindowsHookExW(WH_CBT, WatchBoxes, nullptr, ::GetCurrentThreadId()))) {}

ModuleMessageBoxes::~ModuleMessageBoxes() {
    if (hook_ != nullptr) ::UnhookWindowsHookEx(static_cast<HHOOK>(hook_));
}

}  // namespace aap::host
