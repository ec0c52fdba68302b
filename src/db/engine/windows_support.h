// windows_support.h - small helpers that the Windows halves of the engine's
// platform seams share (file_system_windows.cpp, private_folder_windows.cpp,
// file_pin_windows.cpp): text in the wide form the file API takes, system
// error texts, removing a folder tree, and telling whether a process runs.
// Built on Windows only.

#ifndef AAP_DB_ENGINE_WINDOWS_SUPPORT_H_
#define AAP_DB_ENGINE_WINDOWS_SUPPORT_H_

#include <windows.h>

#include <cstdint>
#include <string>

namespace cdb::windows {

// Text of code page `codePage` (CP_UTF8, CP_ACP) in the wide form, and back.
std::wstring Widen(const std::string& text, UINT codePage);
std::string Narrow(const std::wstring& wide, UINT codePage);

// A UTF-8 file system path in the wide form.
inline std::wstring Wide(const std::string& utf8) {
    return Widen(utf8, CP_UTF8);
}

// "The system cannot find the file specified (error 2)".
std::string ErrorText(DWORD error);

// Removes a folder with everything in it; failures are ignored.
void RemoveTree(const std::wstring& folder) noexcept;

// When `process` was started (0 when it cannot be told).
uint64_t StartTime(HANDLE process);

// True when the process `pid` that started at `started` is no longer
// running (a later process may have the same id; a process of another user
// counts as running).
bool ProcessHasEnded(unsigned long pid, uint64_t started);

}  // namespace cdb::windows

#endif  // AAP_DB_ENGINE_WINDOWS_SUPPORT_H_
