// utf8_path.h - paths as UTF-8 text and back.
//
// aap-import holds all its text as UTF-8, on Windows too (its arguments are
// read in their UTF-16 form and converted, console.h).  A path is made from
// such text, and turned back into text for a message or an output file,
// through these two functions only: std::filesystem::path's own narrow form
// is, on Windows, neither UTF-8 nor the ANSI code page.  On POSIX systems
// both are the bytes as they are.

#ifndef AAP_HOST_UTF8_PATH_H_
#define AAP_HOST_UTF8_PATH_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace aap::host {

std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace aap::host

#endif  // AAP_HOST_UTF8_PATH_H_
