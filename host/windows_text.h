// windows_text.h - what the Windows halves of aap-import's platform seams
// share: UTF-8 text in the UTF-16 form that Windows takes, and back, and a
// system error in words.  Built on Windows only.

#ifndef AAP_HOST_WINDOWS_TEXT_H_
#define AAP_HOST_WINDOWS_TEXT_H_

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace aap::host {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// "Access is denied (error 5)".
std::string WindowsErrorText(DWORD error);

}  // namespace aap::host

#endif  // AAP_HOST_WINDOWS_TEXT_H_
