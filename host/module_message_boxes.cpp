// module_message_boxes.cpp - a message box as the lines the Linux module
// writes (see module_message_boxes.h).

#include "module_message_boxes.h"

namespace aap::host {

std::string MessageBoxLines(std::string_view caption, std::string_view text) {
    std::string_view message = text;
    std::string_view detail;
    if (const std::size_t blank = text.find("\n\n"); blank != std::string_view::npos) {
        message = text.substr(0, blank);
        detail = text.substr(blank + 2);
    }
    std::string lines;
    lines.append(caption).append(": ").append(message).append("\n");
    if (!detail.empty()) lines.append("  ").append(detail).append("\n");
    return lines;
}

}  // namespace aap::host
