// private_folder_windows.cpp - private folders on Windows (see
// private_folder.h).
//
// The folder is "<prefix><process id>-<process start time>" in the user's
// temporary folder (GetTempPathW: the folder GetTempPathA names, read in
// its wide form so that a name outside the ANSI code page arrives whole;
// private to the user).  Its name is
// its mark: a later process removes it once no process with that id and
// start time runs any more (the start time tells a process from a later one
// that got the same id).  Nothing needs to be held open for it.

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "db/engine/cdb_exception.h"
#include "db/engine/private_folder.h"
#include "db/engine/windows_support.h"

namespace cdb::internal {

std::string TemporaryFolder() {
    wchar_t base[MAX_PATH + 2];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, base);
    if (n == 0 || n > MAX_PATH + 1) throw CdbException("Cannot find the user's temporary folder");
    std::wstring folder(base, n);
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) {
        folder.pop_back();
    }
    return windows::Narrow(folder, CP_UTF8);
}

std::string MakeMarkedFolder(const std::string& base, const char* prefix, FolderMark& mark) {
    char name[96];
    std::snprintf(name, sizeof name, "%s%lu-%llx", prefix,
                  static_cast<unsigned long>(::GetCurrentProcessId()),
                  static_cast<unsigned long long>(windows::StartTime(::GetCurrentProcess())));
    const std::string folder = base + "\\" + name;
    // A folder of this very process may be left from an earlier use whose
    // removal failed (a file still open); it is ours, so it is used again.
    if (!::CreateDirectoryW(windows::Wide(folder).c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS) {
        throw CdbException("Cannot create a private folder in '" + base +
                           "': " + windows::ErrorText(::GetLastError()));
    }
    mark.handle = -1;
    return folder;
}

void ReleaseFolderMark(FolderMark& mark) noexcept {
    mark.handle = -1;
}

std::vector<std::string> AbandonedFolders(const std::string& base, const char* prefix) noexcept {
    std::vector<std::string> found;
    try {
        const std::wstring wideBase = windows::Wide(base) + L"\\";
        const std::wstring widePrefix = windows::Wide(prefix);
        WIN32_FIND_DATAW item;
        HANDLE find = ::FindFirstFileW((wideBase + widePrefix + L"*").c_str(), &item);
        if (find == INVALID_HANDLE_VALUE) return found;
        do {
            if (!(item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
                (item.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                continue;
            }
            const std::wstring name = item.cFileName;
            unsigned long pid = 0;
            unsigned long long started = 0;
            wchar_t rest = 0;
            if (name.size() <= widePrefix.size() ||
                std::swscanf(name.c_str() + widePrefix.size(), L"%lu-%llx%lc", &pid, &started,
                             &rest) != 2) {
                continue;  // not a process's folder
            }
            if (pid != ::GetCurrentProcessId() && windows::ProcessHasEnded(pid, started)) {
                found.push_back(windows::Narrow(wideBase + name, CP_UTF8));
            }
        } while (::FindNextFileW(find, &item));
        ::FindClose(find);
    } catch (...) {
        // Out of memory: the sweep is a courtesy, the next run tries again.
    }
    return found;
}

void RemoveFolder(const std::string& path) noexcept {
    try {
        windows::RemoveTree(windows::Wide(path));
    } catch (...) {
    }
}

}  // namespace cdb::internal
