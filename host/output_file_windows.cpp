// output_file_windows.cpp - output files on Windows (see output_file.h).
//
// A temporary file has the hidden name ".NAME.PID.aap-import-tmp" and is
// marked for deletion (FileDispositionInfo) while it is written: should the
// process end before the output is complete, however it ends, the system
// removes the file with its last handle.  Once written and flushed, the
// mark is taken back and the file renamed into place (MoveFileEx,
// replacing, written through).  One left in the instant between the two, or
// by a file system that cannot mark, is removed by the next output there
// once its process has ended.  Writes go through the C runtime, so that a
// failure reads as it does on Linux ("No space left on device"); standard
// output on a console takes UTF-16 (console.h).  A file that a library
// writes itself (SQLite) is made empty under its hidden name, left unmarked
// for the library to open, and flushed and renamed the same way.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console.h"
#include "import_error.h"
#include "output_file.h"
#include "utf8_path.h"
#include "windows_text.h"

namespace aap::host {
namespace {

constexpr wchar_t kTemporarySuffix[] = L".aap-import-tmp";

// ".NAME.PID.aap-import-tmp"
std::string HiddenName(const std::string& name) {
    return "." + name + "." + std::to_string(::GetCurrentProcessId()) + ".aap-import-tmp";
}

bool ProcessExists(unsigned long pid) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) return ::GetLastError() != ERROR_INVALID_PARAMETER;
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

bool SetDeleteMark(HANDLE file, bool marked) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = marked ? TRUE : FALSE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

[[noreturn]] void ThrowWriteError(const std::string& name, const std::string& reason) {
    throw ImportError("cannot write " + name + ": " + reason);
}

// Creates `temporaryName` in `staging` for writing, alone; one of that name
// left by an earlier process with our number goes first.  `name` is the
// output's, for the message.
HANDLE CreateFresh(const std::filesystem::path& staging, const std::string& temporaryName,
                   const std::string& name, DWORD access) {
    const std::wstring path = (staging / PathFromUtf8(temporaryName)).wstring();
    ::DeleteFileW(path.c_str());
    HANDLE handle =
        ::CreateFileW(path.c_str(), access, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw ImportError("cannot create " + name + ": " + WindowsErrorText(::GetLastError()));
    }
    return handle;
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::StandardOutput() {
    std::unique_ptr<OutputFile> file(new OutputFile);
    file->name_ = "standard output";
    file->fd_ = 1;
    return file;
}

std::unique_ptr<OutputFile> OutputFile::Temporary(const std::filesystem::path& staging,
                                                  const std::filesystem::path& folder,
                                                  const std::string& name) {
    std::unique_ptr<OutputFile> file(new OutputFile(staging, folder, name, false));
    file->temporaryName_ = HiddenName(name);
    HANDLE handle = CreateFresh(staging, file->temporaryName_, file->name_, GENERIC_WRITE | DELETE);
    file->marked_ = SetDeleteMark(handle, true);
    file->fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (file->fd_ < 0) {
        ::CloseHandle(handle);
        throw ImportError("cannot create " + file->name_ + ": " + std::strerror(errno));
    }
    return file;
}

std::unique_ptr<OutputFile> OutputFile::LibraryTemporary(const std::filesystem::path& staging,
                                                         const std::filesystem::path& folder,
                                                         const std::string& name) {
    // The library opens the file itself, so it cannot be marked for
    // deletion: one left by a process that ended is removed by the next
    // output there (RemoveAbandonedTemporaries).
    std::unique_ptr<OutputFile> file(new OutputFile(staging, folder, name, true));
    file->temporaryName_ = HiddenName(name);
    HANDLE handle = CreateFresh(staging, file->temporaryName_, file->name_, GENERIC_WRITE);
    ::CloseHandle(handle);
    return file;
}

OutputFile::~OutputFile() {
    if (!temporary_) return;
    if (fd_ >= 0) ::_close(fd_);
    if (!inPlace_ && !marked_) {
        ::DeleteFileW((staging_ / PathFromUtf8(temporaryName_)).wstring().c_str());
    }
}

void OutputFile::WriteOut() {
    if (!temporary_ && fd_ == 1) {
        // A console takes the text as UTF-16; a file or pipe as it is.
        DWORD mode = 0;
        if (::GetConsoleMode(HandleOf(1), &mode)) {
            if (!WriteText(1, buffer_)) ThrowWriteError(name_, "the console refused the text");
            buffer_.clear();
            return;
        }
    }
    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const unsigned chunk = left > 0x40000000 ? 0x40000000u : static_cast<unsigned>(left);
        const int written = ::_write(fd_, data, chunk);
        if (written < 0) {
            if (errno == EPIPE && !temporary_) throw OutputPipeClosed();
            ThrowWriteError(name_, std::strerror(errno));
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void OutputFile::FinishWriting() {
    if (library_) {
        // The library has written and closed it: make it durable.
        const std::wstring path = (staging_ / PathFromUtf8(temporaryName_)).wstring();
        HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE || !::FlushFileBuffers(handle)) {
            const DWORD error = ::GetLastError();
            if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
            ThrowWriteError(name_, WindowsErrorText(error));
        }
        ::CloseHandle(handle);
        return;
    }
    WriteOut();
    if (!temporary_ || fd_ < 0) return;
    if (!::FlushFileBuffers(HandleOf(fd_))) {
        ThrowWriteError(name_, WindowsErrorText(::GetLastError()));
    }
}

void OutputFile::PutInPlace() {
    if (!temporary_ || inPlace_) return;
    if (marked_ && !SetDeleteMark(HandleOf(fd_), false)) {
        ThrowWriteError(name_, WindowsErrorText(::GetLastError()));
    }
    marked_ = false;
    if (fd_ >= 0) {
        const int fd = fd_;
        fd_ = -1;
        if (::_close(fd) != 0) ThrowWriteError(name_, std::strerror(errno));
    }
    const std::wstring from = (staging_ / PathFromUtf8(temporaryName_)).wstring();
    const std::wstring to = (folder_ / PathFromUtf8(finalName_)).wstring();
    if (!::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowWriteError(name_, WindowsErrorText(::GetLastError()));
    }
    inPlace_ = true;
}

void RemoveAbandonedTemporaries(const std::filesystem::path& folder) noexcept {
    try {
        WIN32_FIND_DATAW item;
        const std::wstring pattern = (folder / (std::wstring(L".*") + kTemporarySuffix)).wstring();
        HANDLE find = ::FindFirstFileW(pattern.c_str(), &item);
        if (find == INVALID_HANDLE_VALUE) return;
        const std::size_t suffixLength = std::wcslen(kTemporarySuffix);
        do {
            // ".NAME.PID" before the suffix.
            const std::wstring name = item.cFileName;
            if (name.size() <= suffixLength + 2) continue;
            const std::wstring stem = name.substr(0, name.size() - suffixLength);
            const std::size_t dot = stem.rfind(L'.');
            if (dot == std::wstring::npos || dot == 0) continue;
            wchar_t* end = nullptr;
            const unsigned long pid = std::wcstoul(stem.c_str() + dot + 1, &end, 10);
            if (end == stem.c_str() + dot + 1 || *end != L'\0') continue;
            if (!ProcessExists(pid)) ::DeleteFileW((folder / name).wstring().c_str());
        } while (::FindNextFileW(find, &item));
        ::FindClose(find);
    } catch (...) {
        // Out of memory: the next run tries again.
    }
}

void SyncFolder(const std::filesystem::path&) noexcept {
    // The renames were written through (MOVEFILE_WRITE_THROUGH).
}

}  // namespace aap::host
