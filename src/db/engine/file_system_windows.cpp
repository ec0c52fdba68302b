// file_system_windows.cpp - the file seam on Windows: host paths in the ANSI
// code page, files through the wide-character API, and one private folder
// per process under the user's temporary folder.
//
// The process's folder is "aapvantrel-<process id>-<process start time>" in
// the folder GetTempPathA names (itself private to the user).  It is made on
// first need, holds every temporary file and folder of the process, and is
// removed as soon as it is empty again (the scratch database discarded, at
// the latest when the module is unloaded).  A process that dies leaves its
// folder behind: the next process that makes its own folder first removes
// every such folder whose process is no longer running (the start time tells
// a process from a later one that got the same id).

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "db/engine/cdb_exception.h"
#include "db/engine/file_system.h"

namespace cdb::files {

namespace {

constexpr char kProcessFolderStem[] = "aapvantrel-";

std::wstring Widen(const std::string& text, UINT codePage) {
    if (text.empty()) return {};
    const int n =
        ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage) {
    if (wide.empty()) return {};
    const int n = ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n,
                          nullptr, nullptr);
    return text;
}

std::wstring Wide(const std::string& utf8) {
    return Widen(utf8, CP_UTF8);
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
    if (text != nullptr) ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == '.' || message.back() == ' ')) {
        message.pop_back();
    }
    if (message.empty()) message = "system error";
    return message + " (error " + std::to_string(error) + ")";
}

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_INVALID_DRIVE ||
           error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME;
}

// ------------------------------------------------------------ the process folder

// The process's folder.  Plain data, never destroyed: the converter state's
// destructor still removes its scratch folder when the DLL is unloaded,
// after the destructors of this file's objects may have run.
struct ProcessFolder {
    char path[3 * MAX_PATH];  // UTF-8; empty while there is none
    unsigned next;
    bool swept;
};
ProcessFolder g_folder;

uint64_t StartTime(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

std::string TempBase() {
    char base[MAX_PATH + 1];
    const DWORD n = ::GetTempPathA(sizeof base, base);
    if (n == 0 || n > MAX_PATH) throw CdbException("Cannot find the user's temporary folder");
    return PathToCreate(std::string(base, n));  // ends with a backslash
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW item;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &item);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = item.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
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
}

// True when the folder's name says it belongs to a process that has ended.
bool OfEndedProcess(const std::wstring& name) {
    unsigned long pid = 0;
    unsigned long long started = 0;
    wchar_t rest = 0;
    if (std::swscanf(name.c_str(), L"aapvantrel-%lu-%llx%lc", &pid, &started, &rest) != 2) {
        return false;  // not a process folder
    }
    if (pid == ::GetCurrentProcessId()) return false;
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) {
        // No such process; a process of another user (access denied) is left alone.
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    const bool ended =
        ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0 || StartTime(process) != started;
    ::CloseHandle(process);
    return ended;
}

void SweepEndedProcessFolders(const std::string& base) {
    const std::wstring wideBase = Wide(base);
    WIN32_FIND_DATAW item;
    HANDLE find = ::FindFirstFileW((wideBase + L"aapvantrel-*").c_str(), &item);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if ((item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && OfEndedProcess(item.cFileName)) {
            RemoveTree(wideBase + item.cFileName);
        }
    } while (::FindNextFileW(find, &item));
    ::FindClose(find);
}

std::string ProcessFolderPath() {
    if (g_folder.path[0] != '\0') return g_folder.path;
    const std::string base = TempBase();
    if (!g_folder.swept) {
        SweepEndedProcessFolders(base);
        g_folder.swept = true;
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s%lu-%llx", kProcessFolderStem,
                  static_cast<unsigned long>(::GetCurrentProcessId()),
                  static_cast<unsigned long long>(StartTime(::GetCurrentProcess())));
    const std::string path = base + name;
    if (path.size() >= sizeof g_folder.path) {
        throw CdbException("Cannot create a private folder in '" + base +
                           "': the path is too long");
    }
    if (!::CreateDirectoryW(Wide(path).c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS) {
        throw CdbException("Cannot create a private folder in '" + base +
                           "': " + ErrorText(::GetLastError()));
    }
    std::memcpy(g_folder.path, path.c_str(), path.size() + 1);
    return path;
}

// Removes the process's folder once nothing is left in it.
void RemoveProcessFolderIfEmpty() {
    if (g_folder.path[0] != '\0' && ::RemoveDirectoryW(Wide(g_folder.path).c_str())) {
        g_folder.path[0] = '\0';
    }
}

// A name in the process's folder that is not taken yet, by `make`.
template <typename Make>
std::string MakeInProcessFolder(const char* stem, const char* what, Make make) {
    const std::string base = ProcessFolderPath();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string path = base + "\\" + stem + "-" + std::to_string(++g_folder.next);
        if (make(Wide(path))) return path;
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
            throw CdbException(std::string("Cannot create a temporary ") + what + " in '" + base +
                               "': " + ErrorText(error));
        }
    }
    throw CdbException(std::string("Cannot create a temporary ") + what + " in '" + base +
                       "': every name is taken");
}

}  // namespace

std::string PathToOpen(const std::string& hostPath) {
    return Narrow(Widen(hostPath, CP_ACP), CP_UTF8);
}

std::string PathToCreate(const std::string& hostPath) {
    return Narrow(Widen(hostPath, CP_ACP), CP_UTF8);
}

FileStatus Status(const std::string& path) {
    FileStatus status;
    const std::wstring wide = Wide(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = ::GetLastError();
        status.kind = IsMissing(error) ? FileKind::Missing : FileKind::Unreadable;
        status.error = ErrorText(error);
        return status;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        status.kind = FileKind::Folder;
        return status;
    }
    status.kind =
        (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) ? FileKind::Other : FileKind::Regular;
    status.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    HANDLE file = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        status.kind = FileKind::Unreadable;
        status.error = ErrorText(::GetLastError());
        return status;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileInformationByHandle(file, &info)) {
        status.key = FileKey{info.dwVolumeSerialNumber,
                             (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    }
    ::CloseHandle(file);
    return status;
}

size_t ReadHead(const std::string& path, unsigned char* buffer, size_t capacity,
                const std::string& what) {
    HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw CdbException("Cannot open " + what + ": " + ErrorText(::GetLastError()));
    }
    DWORD read = 0;
    const BOOL ok = ::ReadFile(file, buffer, static_cast<DWORD>(capacity), &read, nullptr);
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (!ok) throw CdbException("Cannot read " + what + ": " + ErrorText(error));
    return read;
}

std::string CreateNewFile(const std::string& path) {
    HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_EXISTS ? "the file already exists" : ErrorText(error);
    }
    ::CloseHandle(file);
    return {};
}

void RemoveFile(const std::string& path) noexcept {
    try {
        ::DeleteFileW(Wide(path).c_str());
        RemoveProcessFolderIfEmpty();
    } catch (...) {
    }
}

std::string AbsoluteUriPath(const std::string& path) {
    const std::wstring wide = Wide(path);
    const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full(n, L'\0');
    const DWORD written = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    full.resize(written > 0 && written < n ? written : 0);
    std::string p = Narrow(full.empty() ? wide : full, CP_UTF8);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    // "C:/a" becomes "/C:/a"; a share ("//server/share/a") stays as it is.
    if (p.size() >= 2 && p[1] == ':') p.insert(p.begin(), '/');
    return p;
}

std::string CreateTempFile(const char* stem) {
    return MakeInProcessFolder(stem, "file", [](const std::wstring& path) {
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        ::CloseHandle(file);
        return true;
    });
}

std::string CreateTempFolder(const char* stem) {
    const std::string folder = MakeInProcessFolder(stem, "folder", [](const std::wstring& path) {
        return ::CreateDirectoryW(path.c_str(), nullptr) != 0;
    });
    return Narrow(Wide(folder), CP_ACP);
}

void RemoveTempFolder(const std::string& hostPath) noexcept {
    try {
        RemoveTree(Widen(hostPath, CP_ACP));
        RemoveProcessFolderIfEmpty();
    } catch (...) {
    }
}

}  // namespace cdb::files
