// output_file_posix.cpp - output files with write(2), temporary files with
// O_TMPFILE and linkat, or hidden names (see output_file.h).

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "import_error.h"
#include "output_file.h"

namespace aap::host {
namespace {

// Every hidden temporary ends in this suffix, and RemoveAbandonedTemporaries deletes only names
// that end in it, so the two must stay in step.
constexpr char kTemporarySuffix[] = ".aap-import-tmp";

// ".NAME.PID.aap-import-tmp"
std::string HiddenName(const std::string& name, long pid) {
    // For example, "out.csv" in process 4321 becomes ".out.csv.4321.aap-import-tmp". The pid is
    // always the last dot-separated field, so a NAME that contains dots still reads back.
    return "." + name + "." + std::to_string(pid) + kTemporarySuffix;
}

bool ProcessExists(long pid) {
    // Signal 0 only probes the pid. EPERM means the process exists under another user, so its file
    // is kept. A pid of 0 or less is never probed, because kill would then address process groups.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

[[noreturn]] void ThrowWriteError(const std::string& name, int error) {
    throw ImportError("cannot write " + name + ": " + std::strerror(error));
}

// Creates `temporaryName` in `staging` for writing, alone, and returns its
// descriptor; one of that name left by an earlier process with our number
// goes first.  `name` is the output's, for the message.
int CreateFresh(const std::filesystem::path& staging, const std::string& temporaryName,
                const std::string& name) {
    // A leftover from an earlier process that had the same pid would make the O_EXCL open fail, so
    // it is removed first.
    const std::filesystem::path path = staging / temporaryName;
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) throw ImportError("cannot create " + name + ": " + std::strerror(errno));
    return fd;
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::StandardOutput() {
    std::unique_ptr<OutputFile> file(new OutputFile);
    file->name_ = "standard output";
    file->fd_ = STDOUT_FILENO;
    return file;
}

std::unique_ptr<OutputFile> OutputFile::Temporary(const std::filesystem::path& staging,
                                                  const std::filesystem::path& folder,
                                                  const std::string& name) {
    std::unique_ptr<OutputFile> file(new OutputFile(staging, folder, name, false));
    // Nameless where the file system can, and /proc lets it be named later.
    if (::access("/proc/self/fd", X_OK) == 0) {
        // If the kernel or file system refuses O_TMPFILE, fd_ stays negative and the hidden name
        // below is made instead.
        file->fd_ = ::open(staging.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    }
    if (file->fd_ < 0) {
        file->temporaryName_ = HiddenName(name, ::getpid());
        file->fd_ = CreateFresh(staging, file->temporaryName_, file->name_);
    }
    return file;
}

std::unique_ptr<OutputFile> OutputFile::LibraryTemporary(const std::filesystem::path& staging,
                                                         const std::filesystem::path& folder,
                                                         const std::string& name) {
    std::unique_ptr<OutputFile> file(new OutputFile(staging, folder, name, true));
    file->temporaryName_ = HiddenName(name, ::getpid());
    ::close(CreateFresh(staging, file->temporaryName_, file->name_));
    return file;
}

OutputFile::~OutputFile() {
    if (temporary_) {
        if (fd_ >= 0) ::close(fd_);
        // A nameless file disappears with its descriptor. A named one that never reached its real
        // name is unlinked.
        if (!inPlace_ && !temporaryName_.empty()) {
            ::unlink((staging_ / temporaryName_).c_str());
        }
    }
}

void OutputFile::WriteOut() {
    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop resumes where it stopped. EINTR is
        // retried.
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            // EPIPE on standard output means the reader has gone and gets its own exception. On a
            // temporary file it is an ordinary write error.
            if (errno == EPIPE && !temporary_) throw OutputPipeClosed();
            ThrowWriteError(name_, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void OutputFile::FinishWriting() {
    if (library_) {
        // The library has written and closed it: make it durable.
        const int fd = ::open(LibraryPath().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            const int error = errno;
            if (fd >= 0) ::close(fd);
            ThrowWriteError(name_, error);
        }
        ::close(fd);
        return;
    }
    WriteOut();
    // Standard output is flushed but never synced or closed.
    if (!temporary_ || fd_ < 0) return;
    if (::fsync(fd_) != 0) ThrowWriteError(name_, errno);
    // A nameless file must stay open, because PutInPlace links it through its descriptor.
    if (temporaryName_.empty()) return;  // nameless: closed once named
    const int fd = fd_;
    // fd_ is cleared before close, so the destructor never closes it a second time, even when
    // close fails.
    fd_ = -1;
    if (::close(fd) != 0) ThrowWriteError(name_, errno);
}

void OutputFile::PutInPlace() {
    if (!temporary_ || inPlace_) return;
    if (temporaryName_.empty()) {
        // Nameless: give it a hidden name first, then the real one.
        temporaryName_ = HiddenName(finalName_, ::getpid());
        const std::filesystem::path hidden = staging_ / temporaryName_;
        ::unlink(hidden.c_str());
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        // AT_SYMLINK_FOLLOW makes linkat resolve the /proc link to the open file and give that
        // file the hidden name.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, hidden.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            const int error = errno;
            // The name was never made, so it is cleared and the destructor does not unlink a
            // stranger's file.
            temporaryName_.clear();
            ThrowWriteError(name_, error);
        }
        const int fd = fd_;
        fd_ = -1;
        ::close(fd);
    }
    const std::filesystem::path hidden = staging_ / temporaryName_;
    // rename replaces any existing file at once. This needs staging_ and folder_ on one file
    // system, as output_file.h requires.
    if (::rename(hidden.c_str(), (folder_ / finalName_).c_str()) != 0) {
        ThrowWriteError(name_, errno);
    }
    inPlace_ = true;
}

void RemoveAbandonedTemporaries(const std::filesystem::path& folder) noexcept {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::size_t suffixLength = std::strlen(kTemporarySuffix);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The name must be longer than the suffix plus two characters (the leading dot and at
        // least one more), start with '.', and end with the suffix.
        if (name.size() <= suffixLength + 2 || name[0] != '.' ||
            name.compare(name.size() - suffixLength, suffixLength, kTemporarySuffix) != 0) {
            continue;
        }
        // ".NAME.PID" before the suffix.
        const std::string stem = name.substr(0, name.size() - suffixLength);
        const std::size_t dot = stem.rfind('.');
        // A dot at position 0 would leave no NAME before the pid.
        if (dot == std::string::npos || dot == 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(stem.c_str() + dot + 1, &end, 10);
        // The field must be all digits up to the suffix. ".out.csv.12x" is skipped.
        if (end == stem.c_str() + dot + 1 || *end != '\0') continue;
        // A file whose process still runs belongs to a concurrent import and is left alone.
        if (!ProcessExists(pid)) ::unlink((folder / name).c_str());
    }
    ::closedir(dir);
}

void SyncFolder(const std::filesystem::path& folder) noexcept {
    // The folder itself is synced so that the renames survive a crash. Failures are ignored
    // because the output is already complete.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace aap::host
