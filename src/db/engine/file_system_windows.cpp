// file_system_windows.cpp - the file seam on Windows: host paths in the ANSI
// code page, files through the wide-character API.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "db/engine/cdb_exception.h"
#include "db/engine/file_system.h"
#include "db/engine/windows_support.h"

namespace cdb::files {

namespace {

using windows::ErrorText;
using windows::Narrow;
using windows::Wide;
using windows::Widen;

// Besides a missing file or folder, an invalid name or drive and an unreachable network path or
// share also count as naming nothing; every other error makes the status Unreadable.
bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_INVALID_DRIVE ||
           error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME;
}

}  // namespace

// The host text goes through the ANSI code page to wide characters and then to UTF-8; unlike
// POSIX, no existence check chooses between forms, and PathToCreate converts the same way.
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
    // A folder is returned with size 0 and an empty key.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        status.kind = FileKind::Folder;
        return status;
    }
    // Only the device attribute makes a non-folder Other; anything else counts as Regular.
    status.kind =
        (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) ? FileKind::Other : FileKind::Regular;
    status.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    // A handle with attributes-only access is opened just to read the volume serial number and
    // file index for the key; if it cannot be opened, the whole status becomes Unreadable even
    // though the attributes were read.
    HANDLE file = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        status.kind = FileKind::Unreadable;
        status.error = ErrorText(::GetLastError());
        return status;
    }
    BY_HANDLE_FILE_INFORMATION info;
    // If the information cannot be read, the key stays zero while the kind stays Regular.
    if (::GetFileInformationByHandle(file, &info)) {
        status.key = FileKey{info.dwVolumeSerialNumber,
                             (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    }
    ::CloseHandle(file);
    return status;
}

// A single ReadFile, so fewer than `capacity` bytes may come back; the same share flags as a pin
// let others keep using the file.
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
    // The last error is read before CloseHandle can change it.
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (!ok) throw CdbException("Cannot read " + what + ": " + ErrorText(error));
    return read;
}

std::string CreateNewFile(const std::string& path) {
    // CREATE_NEW fails when the file exists, so existence and creation are one step; share mode 0
    // holds the new file exclusively only until the handle is closed below.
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
    // Anything thrown while building the wide path is swallowed, as noexcept requires; a failing
    // delete, including of a missing file, is ignored.
    try {
        ::DeleteFileW(Wide(path).c_str());
    } catch (...) {
    }
}

std::string AbsoluteUriPath(const std::string& path) {
    const std::wstring wide = Wide(path);
    // Called with a zero-length buffer, GetFullPathNameW returns the size needed including the
    // terminator; the second call returns the characters written without it, so success means
    // written < n (n 10 gives written 9, and `full` keeps 9). Any other result empties `full`, and
    // the given path is used as it is.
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

}  // namespace cdb::files
