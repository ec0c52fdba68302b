// module_message_boxes_posix.cpp - on POSIX systems the module writes its
// failures as lines itself: nothing to watch (see module_message_boxes.h).

#include "module_message_boxes.h"

namespace aap::host {

ModuleMessageBoxes::ModuleMessageBoxes() = default;
ModuleMessageBoxes::~ModuleMessageBoxes() = default;

}  // namespace aap::host
