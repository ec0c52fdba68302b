// windows_support.cpp - the helpers of windows_support.h.

#include "db/engine/windows_support.h"

namespace cdb::windows {

// The first call, with no buffer, asks for the length in wide characters and the second fills a
// buffer of that length. Empty text returns at once because the API does not take a zero length; a
// failed length query gives n = 0 and so empty text.
std::wstring Widen(const std::string& text, UINT codePage) {
    if (text.empty()) return {};
    const int n =
        ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// The same two-call pattern as Widen, in the other direction, with no default character for what
// the code page cannot hold.
std::string Narrow(const std::wstring& wide, UINT codePage) {
    if (wide.empty()) return {};
    const int n = ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n,
                          nullptr, nullptr);
    return text;
}

std::string ErrorText(DWORD error) {
    char* text = nullptr;
    DWORD n = 0;
    // In English where the system has it, like the rest of the message.
    for (const DWORD language : {DWORD{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}, DWORD{0}}) {
        n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, error, language, reinterpret_cast<char*>(&text), 0, nullptr);
        if (n > 0) break;
    }
    std::string message = n > 0 && text != nullptr ? std::string(text, n) : "";
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, which LocalFree releases.
    if (text != nullptr) ::LocalFree(text);
    // Trailing line breaks, spaces and the full stop go, so the code can follow: "The system
    // cannot find the file specified.\r\n" becomes "The system cannot find the file specified
    // (error 2)".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == '.' || message.back() == ' ')) {
        message.pop_back();
    }
    if (message.empty()) message = "system error";
    return message + " (error " + std::to_string(error) + ")";
}

void RemoveTree(const std::wstring& folder) noexcept {
    try {
        WIN32_FIND_DATAW item;
        // The contents go first, then the folder itself, because RemoveDirectoryW removes only an
        // empty folder; "." and ".." are skipped to stay inside the tree.
        HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &item);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = item.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring path = folder + L"\\" + name;
                // A folder that is a reparse point is not descended into, so removal never reaches
                // the tree it links to. Other entries lose read-only before deletion so
                // DeleteFileW can succeed.
                if ((item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                    !(item.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                    RemoveTree(path);
                } else {
                    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    ::DeleteFileW(path.c_str());
                }
            } while (::FindNextFileW(find, &item));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(folder.c_str());
    } catch (...) {
        // Out of memory: what is left is swept by a later run.
    }
}

uint64_t StartTime(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    // The creation FILETIME's two halves are joined into one 64-bit count, which ProcessHasEnded
    // compares as a whole.
    return (uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

bool ProcessHasEnded(unsigned long pid, uint64_t started) {
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) {
        // No such process; a process of another user (access denied) is left alone.
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    // A signalled handle means the process has exited. A different start time means the id now
    // belongs to a later process. When the time cannot be read it is 0, which differs from any
    // nonzero `started`, so that process counts as ended.
    const bool ended =
        ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0 || StartTime(process) != started;
    ::CloseHandle(process);
    return ended;
}

}  // namespace cdb::windows
