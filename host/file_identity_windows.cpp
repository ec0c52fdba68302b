// file_identity_windows.cpp - file identities from GetFileInformationByHandle
// (volume serial number, file index, size, time of last write), files read
// with ReadFile at an offset (see file_identity.h).  Paths are UTF-8, opened
// in their wide form; the file held open lets others read and write it, as
// the module's own reader does.

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "file_identity.h"
#include "import_error.h"
#include "windows_text.h"

namespace aap::host {
namespace {

std::optional<FileIdentity> IdentityFrom(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file, &info)) return std::nullopt;
    FileIdentity id;
    id.device = info.dwVolumeSerialNumber;
    id.file = (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    id.size = static_cast<int64_t>((uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    const uint64_t ticks =
        (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
    id.modifiedNs = static_cast<int64_t>(ticks * 100);
    return id;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    // Folders too (backup semantics); nothing but the attributes is read.
    HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> id = IdentityFrom(file);
    ::CloseHandle(file);
    return id;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) : path_(path) {
    // Through the C runtime, so that a failure reads as it does on Linux
    // ("No such file or directory").
    const int opened =
        ::_wsopen(WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO);
    const std::optional<FileIdentity> id =
        opened >= 0 ? IdentityFrom(reinterpret_cast<HANDLE>(::_get_osfhandle(opened)))
                    : std::nullopt;
    if (!id) {
        const int error = opened >= 0 ? EACCES : errno;
        if (opened >= 0) ::_close(opened);
        throw ImportError("cannot read " + path + ": " + std::strerror(error));
    }
    fd_ = opened;
    identity_ = *id;
}

ReadOnlyFile::~ReadOnlyFile() {
    ::_close(fd_);
}

std::size_t ReadOnlyFile::ReadAt(void* buffer, std::size_t size, int64_t offset) const {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xffffffffu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
    DWORD read = 0;
    const DWORD wanted = size > 0x40000000 ? 0x40000000u : static_cast<DWORD>(size);
    if (!::ReadFile(reinterpret_cast<HANDLE>(::_get_osfhandle(fd_)), buffer, wanted, &read, &at)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF) return 0;
        throw ImportError("cannot read " + path_ + ": " + WindowsErrorText(error));
    }
    return read;
}

}  // namespace aap::host
