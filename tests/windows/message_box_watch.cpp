// message_box_watch.cpp - the CBT hook that records and closes message boxes.

#include "message_box_watch.h"

#include <cstring>
#include <stdexcept>

namespace aap::test {

namespace {

MessageBoxWatch* gWatch = nullptr;
std::vector<SeenBox>* gBoxes = nullptr;

constexpr int kTextId = 0xFFFF;  // the Static that holds a message box's text
constexpr int kIconId = 0x440;   // the Static that holds its icon

std::string WindowText(HWND window) {
    char text[1024] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassName(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

BOOL CALLBACK AddButton(HWND child, LPARAM seen) {
    if (ClassName(child) == "Button") {
        auto* box = reinterpret_cast<SeenBox*>(seen);
        box->buttonTexts.push_back(WindowText(child));
        box->buttonIds.push_back(::GetDlgCtrlID(child));
    }
    return TRUE;
}

SeenBox Read(HWND box) {
    SeenBox seen;
    seen.caption = WindowText(box);
    if (HWND text = ::GetDlgItem(box, kTextId)) seen.text = WindowText(text);
    seen.owner = ::GetWindow(box, GW_OWNER);
    const HICON icon =
        reinterpret_cast<HICON>(::SendDlgItemMessageA(box, kIconId, STM_GETICON, 0, 0));
    seen.exclamationIcon = icon != nullptr && icon == ::LoadIcon(nullptr, IDI_EXCLAMATION);
    ::EnumChildWindows(box, AddButton, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

}  // namespace

MessageBoxWatch::MessageBoxWatch() {
    if (gWatch != nullptr) throw std::logic_error("one MessageBoxWatch at a time");
    hook_ = ::SetWindowsHookExA(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
    if (hook_ == nullptr) throw std::runtime_error("SetWindowsHookEx(WH_CBT) failed");
    gWatch = this;
    gBoxes = &boxes_;
}

MessageBoxWatch::~MessageBoxWatch() {
    ::UnhookWindowsHookEx(hook_);
    gWatch = nullptr;
    gBoxes = nullptr;
}

LRESULT CALLBACK MessageBoxWatch::Hook(int code, WPARAM wParam, LPARAM lParam) {
    // The caption and text are set by the time the box is activated, not yet
    // when it is created.
    if (code == HCBT_ACTIVATE && gBoxes != nullptr) {
        HWND window = reinterpret_cast<HWND>(wParam);
        if (ClassName(window) == "#32770") {
            gBoxes->push_back(Read(window));
            ::PostMessageA(window, WM_COMMAND, IDOK, 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace aap::test
