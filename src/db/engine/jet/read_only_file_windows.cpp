// read_only_file_windows.cpp - the Windows half of the file seam: the path
// (UTF-8) in its wide form to CreateFileW for reading, sharing reading,
// writing, renaming and deleting with others, as a descriptor does on POSIX
// and as the pinned company file does (file_pin_windows.cpp): the reader
// never hinders the company's server.  GetFileSizeEx, and ReadFile at an
// offset.

#include <windows.h>

#include "db/engine/jet/read_only_file.h"
#include "db/engine/windows_support.h"

namespace cdb::jet {

namespace {

class WindowsFile final : public ReadOnlyFile {
  public:
    WindowsFile(HANDLE file, std::uint64_t size) : file_(file), size_(size) {}
    ~WindowsFile() override { ::CloseHandle(file_); }
    WindowsFile(const WindowsFile&) = delete;
    WindowsFile& operator=(const WindowsFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    void ReadAt(std::uint64_t offset, void* into, std::size_t size) override {
        auto* at = static_cast<char*>(into);
        while (size > 0) {
            OVERLAPPED where = {};
            where.Offset = static_cast<DWORD>(offset & 0xffffffffu);
            where.OffsetHigh = static_cast<DWORD>(offset >> 32);
            const DWORD wanted = size > 0x40000000 ? 0x40000000u : static_cast<DWORD>(size);
            DWORD got = 0;
            if (!::ReadFile(file_, at, wanted, &got, &where)) {
                const DWORD error = ::GetLastError();
                if (error != ERROR_HANDLE_EOF) throw FileAccessError(windows::ErrorText(error));
            }
            if (got == 0) throw FileAccessError("the file ended early (was it changed?)");
            at += got;
            offset += got;
            size -= got;
        }
    }

  private:
    HANDLE file_;
    std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ReadOnlyFile> ReadOnlyFile::Open(const std::string& path) {
    HANDLE file = ::CreateFileW(windows::Wide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder is refused as access denied: say what it is, as on POSIX.
        const DWORD attributes = ::GetFileAttributesW(windows::Wide(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            throw FileAccessError("it is not a file");
        }
        throw FileAccessError(windows::ErrorText(error));
    }
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        throw FileAccessError("it is not a file");
    }
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file, &size)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        throw FileAccessError(windows::ErrorText(error));
    }
    return std::make_unique<WindowsFile>(file, static_cast<std::uint64_t>(size.QuadPart));
}

}  // namespace cdb::jet
