// module_path_text_windows.cpp - paths in the ANSI code page, as the
// Windows module takes them (see module_path_text.h).

#include <windows.h>

#include "import_error.h"
#include "module_path_text.h"
#include "windows_text.h"

namespace aap::host {

// The path goes UTF-8 to UTF-16 to the ANSI code page; WideCharToMultiByte is called twice, first
// without a buffer to learn the byte count n, then to fill a string of exactly n bytes.
std::string PathForModule(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    // An empty path gives empty text without calling the converter.
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // With WC_NO_BEST_FIT_CHARS a character the code page lacks is not swapped for a look-alike;
    // it sets unspellable, which is tested only after the filling call.
    BOOL unspellable = FALSE;
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0,
                                        nullptr, &unspellable);
    std::string text(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, text.data(), n, nullptr,
                          &unspellable);
    if (unspellable) {
        throw ImportError("the module takes paths in the ANSI code page (" +
                          std::to_string(::GetACP()) + "), which cannot spell " + path +
                          "; rename the file or the folder on its way");
    }
    return text;
}

// The reverse conversion: ANSI to UTF-16, sized by a first call with no buffer, then UTF-16 to
// UTF-8.
std::string PathFromModule(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), n);
    return Utf8FromWide(wide);
}

}  // namespace aap::host
