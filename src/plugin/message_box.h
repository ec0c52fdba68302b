// message_box.h - the error-report convention's platform layer.
//
// A failure that the user must see is shown as one message box: owned by the
// window that was active when the exported call began, captioned "Orvelle",
// with an exclamation icon and one OK button, its text the failure's message
// followed, on a line of its own, by the failure's detail (which file, table,
// column or token) when there is one.  How a box is shown, and what stands
// for the active window, is the platform's part (one file per platform):
//   - Windows (message_box_windows.cpp): MessageBoxA, owned by the window
//     GetActiveWindow gave, style 0x30;
//   - POSIX (message_box_posix.cpp): no window system, so a box is one line
//     "Orvelle: <text>" on standard error, then an indented line with the
//     detail, and the calling thread stands for the active window.
//
// Tests observe the messages through an observer that is internal to the
// module (not exported).

#ifndef AAP_PLUGIN_MESSAGE_BOX_H_
#define AAP_PLUGIN_MESSAGE_BOX_H_

#include <cstdint>
#include <functional>
#include <string>

namespace aap {

inline constexpr char kMessageCaption[] = "Orvelle";
inline constexpr unsigned kMessageStyle = 0x30;  // exclamation icon, one OK button

// The window that was active on the calling thread (Windows: its handle, 0
// for none; POSIX: the calling thread's id).
struct OwnerWindow {
    std::uintptr_t handle = 0;
    std::string Describe() const;  // "window 0x1234", "no window", "no window (thread 1234)"
};

// Takes the window that is active now, as the owner of a later message.
// Cheap: it runs at the start of every entry and line call.
OwnerWindow ActiveWindow();

// One message as it was shown.
struct ShownMessage {
    std::string owner;
    std::string caption;
    std::string text;
    std::string detail;
    unsigned style = 0;
};

// Shows one message box and returns when the user has dismissed it.  Never
// throws.
void ShowMessageBox(const OwnerWindow& owner, const std::string& text,
                    const std::string& detail) noexcept;

// Writes `text` (whole lines) to standard error at once, unbuffered, so that
// a host that catches the descriptor around a call sees it within that call.
// Never throws.
void WriteToStandardError(const std::string& text) noexcept;

// Test hook: every message shown is also passed to `observer` (empty: none).
void SetMessageObserver(std::function<void(const ShownMessage&)> observer);

// The platform's part of ShowMessageBox: presents one box.  May throw (out
// of memory); ShowMessageBox catches.
void PresentMessageBox(const OwnerWindow& owner, const std::string& text,
                       const std::string& detail);

}  // namespace aap

#endif  // AAP_PLUGIN_MESSAGE_BOX_H_
