// file_pin_windows.cpp - pinned files on Windows (see file_pin.h): an open
// handle that lets others read, write, rename and delete the file (the
// company belongs to its server, which a reader must not hinder), as a
// descriptor does on POSIX, and the identity from GetFileInformationByHandle
// (volume serial number, file index, size, time of last write) by which
// CheckUnchanged notices a file renamed, replaced or changed meanwhile.

#include <windows.h>

#include "db/engine/cdb_exception.h"
#include "db/engine/file_pin.h"
#include "db/engine/windows_support.h"

namespace cdb::internal {
namespace {

// Returns false, leaving `id` partly filled, when the handle's information cannot be read. The
// volume serial number stands for the device, and the two 32-bit halves of the file index and of
// the size are joined into 64-bit values.
bool IdentityOf(HANDLE file, FileIdentity& id) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file, &info)) return false;
    id.device = info.dwVolumeSerialNumber;
    id.file = (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    id.size = static_cast<int64_t>((uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    // The last write time counts 100-nanosecond ticks, so multiplying by 100 gives nanoseconds (3
    // ticks give 300). The value is only compared for equality, so its epoch does not matter.
    const uint64_t ticks =
        (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
    id.modifiedNs = static_cast<int64_t>(ticks * 100);
    return true;
}

// The share flags let other processes read, write, rename and delete the file while this handle is
// open. `access` is GENERIC_READ for a pin and only FILE_READ_ATTRIBUTES in CheckUnchanged, which
// needs the identity and not the contents.
HANDLE OpenForReading(const std::string& fsPath, DWORD access) {
    return ::CreateFileW(windows::Wide(fsPath).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::shared_ptr<PinnedFile> PinnedFile::Open(const std::string& fsPath, const std::string& what) {
    HANDLE file = OpenForReading(fsPath, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) {
        throw CdbException("Cannot open " + what + ": " + windows::ErrorText(::GetLastError()));
    }
    FileIdentity id;
    if (!IdentityOf(file, id)) {
        // The error is saved before CloseHandle, which may change the last error.
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        throw CdbException("Cannot open " + what + ": " + windows::ErrorText(error));
    }
    // The HANDLE is kept as an integer; the destructor and Read cast it back.
    return std::shared_ptr<PinnedFile>(new PinnedFile(reinterpret_cast<std::intptr_t>(file), id));
}

PinnedFile::~PinnedFile() {
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::size_t PinnedFile::Read(void* buffer, std::size_t size, int64_t offset,
                             const std::string& what) const {
    // The offset is split into the OVERLAPPED low and high halves, so each call names its own
    // position instead of relying on the handle's file pointer: offset 0x100000200 gives Offset
    // 0x200 and OffsetHigh 1.
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xffffffffu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
    DWORD read = 0;
    // ReadFile takes a 32-bit count, so a larger request is capped and comes back as a short read
    // that the caller sees in the returned count.
    const DWORD wanted = size > 0x7fffffff ? 0x7fffffffu : static_cast<DWORD>(size);
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, wanted, &read, &at)) {
        const DWORD error = ::GetLastError();
        // Reading at or past the end reports ERROR_HANDLE_EOF; that is no failure, and the count
        // read (0) is returned.
        if (error != ERROR_HANDLE_EOF) {
            throw CdbException("Cannot read " + what + ": " + windows::ErrorText(error));
        }
    }
    return read;
}

// The path is opened afresh with attributes-only access; any failure to open it is reported as the
// file having been removed or renamed. That handle is closed as soon as its identity has been
// read.
void PinnedFile::CheckUnchanged(const std::string& fsPath, const std::string& display) const {
    HANDLE now = OpenForReading(fsPath, FILE_READ_ATTRIBUTES);
    if (now == INVALID_HANDLE_VALUE) {
        throw CdbException("The database file '" + display +
                           "' was removed or renamed while it was open");
    }
    FileIdentity named;
    const bool known = IdentityOf(now, named);
    ::CloseHandle(now);
    // When the named file's identity cannot be read, the replaced message is skipped and the check
    // below reports it as changed.
    if (known && !named.SameFile(identity_)) {
        throw CdbException("The database file '" + display +
                           "' was replaced by another file while it was open");
    }
    FileIdentity pinned;
    if (!known || !named.Unchanged(identity_) ||
        !IdentityOf(reinterpret_cast<HANDLE>(handle_), pinned) || !pinned.Unchanged(identity_)) {
        throw CdbException("The database file '" + display +
                           "' changed while it was open (its size or time of last change is "
                           "no longer what it was)");
    }
}

}  // namespace cdb::internal
