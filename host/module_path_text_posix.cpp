// module_path_text_posix.cpp - on POSIX systems the module takes the
// user's bytes as they are (see module_path_text.h).

#include "module_path_text.h"

namespace aap::host {

std::string PathForModule(const std::string& path) {
    return path;
}

std::string PathFromModule(std::string_view text) {
    return std::string(text);
}

}  // namespace aap::host
