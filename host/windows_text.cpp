// windows_text.cpp - UTF-8 and UTF-16, and system errors in words (see
// windows_text.h).

#include "windows_text.h"

namespace aap::host {

std::wstring WideFromUtf8(std::string_view text) {
    // Empty text returns at once, so the converter is never asked to convert zero characters.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call has no buffer and returns the number of UTF-16 units needed; the second call
    // fills exactly that many. Because the length is passed explicitly, no terminator is counted.
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), n);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // The same two-call pattern: first the size in bytes, then the conversion.
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
    return text;
}

std::string WindowsErrorText(DWORD error) {
    wchar_t* text = nullptr;
    DWORD n = 0;
    // In English where the system has it, like the rest of the message.
    for (const DWORD language : {DWORD{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}, DWORD{0}}) {
        // The system allocates the buffer and stores its address through `text`, hence the cast.
        // Inserts are ignored because no arguments are passed.
        n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, error, language, reinterpret_cast<wchar_t*>(&text), 0,
                             nullptr);
        if (n > 0) break;
    }
    std::string message = n > 0 ? Utf8FromWide(std::wstring_view(text, n)) : "";
    if (text != nullptr) ::LocalFree(text);
    // Trailing line breaks, spaces and periods are removed so the text can sit inside a sentence:
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == '.' || message.back() == ' ')) {
        message.pop_back();
    }
    // An error the system has no text for still reads as "system error (error N)".
    if (message.empty()) message = "system error";
    return message + " (error " + std::to_string(error) + ")";
}

}  // namespace aap::host
