// module_path_text.h - a company's path as the module takes it and gives it
// back.
//
// The module takes a path as single-byte text in the host's code page.  On
// POSIX systems that is the user's bytes as they are; on Windows it is the
// ANSI code page, so aap-import's UTF-8 is converted to it (and back, to
// show a path the module gave).
//
// One file per platform: module_path_text_posix.cpp,
// module_path_text_windows.cpp.

#ifndef AAP_HOST_MODULE_PATH_TEXT_H_
#define AAP_HOST_MODULE_PATH_TEXT_H_

#include <string>
#include <string_view>

namespace aap::host {

// `path` (UTF-8) in the module's form.  Throws ImportError when the code
// page has no character for one of its characters.
std::string PathForModule(const std::string& path);

// A path in the module's form, as UTF-8.
std::string PathFromModule(std::string_view text);

}  // namespace aap::host

#endif  // AAP_HOST_MODULE_PATH_TEXT_H_
