// module_message_boxes.h - the module's failure messages as lines of text,
// on every platform.
//
// The Linux module writes each failure to standard error: a line
// "Orvelle: <message>", then the detail (which file, table or column) on an
// indented line.  The Windows module shows a message box instead, which
// would wait for ever where nobody sees it.  While a ModuleMessageBoxes
// lives, every message box shown on the thread that made it is read when it
// appears, closed at once (as if its OK button were pressed), and written
// to standard error as the Linux module writes it: the caption, ": " and the
// message, then the detail (what follows the blank line) indented, in
// UTF-8.  So one failure handling (module_session.h) serves both.
//
// One file per platform: module_message_boxes_posix.cpp (nothing to do),
// module_message_boxes_windows.cpp (a WH_CBT hook on the thread).

#ifndef AAP_HOST_MODULE_MESSAGE_BOXES_H_
#define AAP_HOST_MODULE_MESSAGE_BOXES_H_

#include <string>
#include <string_view>

namespace aap::host {

class ModuleMessageBoxes {
  public:
    ModuleMessageBoxes();
    ~ModuleMessageBoxes();
    ModuleMessageBoxes(const ModuleMessageBoxes&) = delete;
    ModuleMessageBoxes& operator=(const ModuleMessageBoxes&) = delete;

  private:
    void* hook_ = nullptr;
};

// The lines that stand for a box captioned `caption` with `text` (the
// message, and after a blank line the detail): "Orvelle: message\n  detail\n".
std::string MessageBoxLines(std::string_view caption, std::string_view text);

}  // namespace aap::host

#endif  // AAP_HOST_MODULE_MESSAGE_BOXES_H_
