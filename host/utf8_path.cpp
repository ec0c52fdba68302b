// utf8_path.cpp - paths as UTF-8 text and back (see utf8_path.h), through
// std::filesystem::path's char8_t forms.

#include "utf8_path.h"

namespace aap::host {

std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace aap::host
