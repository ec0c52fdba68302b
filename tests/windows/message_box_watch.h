// message_box_watch.h - sees every message box the calling thread shows,
// records what it looks like, and closes it, through a WH_CBT hook: a box
// that nothing closes would block the test for ever.

#ifndef AAP_TESTS_WINDOWS_MESSAGE_BOX_WATCH_H_
#define AAP_TESTS_WINDOWS_MESSAGE_BOX_WATCH_H_

#include <windows.h>

#include <string>
#include <vector>

namespace aap::test {

// A message box as the user saw it.
struct SeenBox {
    std::string caption;
    std::string text;
    HWND owner = nullptr;
    bool exclamationIcon = false;          // the icon of style MB_ICONEXCLAMATION
    std::vector<std::string> buttonTexts;  // in the order of the box's buttons
    std::vector<int> buttonIds;
};

// While it lives, every dialog box that becomes active on this thread is
// recorded and closed with OK.  One at a time.
class MessageBoxWatch {
  public:
    MessageBoxWatch();
    ~MessageBoxWatch();
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    const std::vector<SeenBox>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK hook_ = nullptr;
    std::vector<SeenBox> boxes_;
};

}  // namespace aap::test

#endif  // AAP_TESTS_WINDOWS_MESSAGE_BOX_WATCH_H_
