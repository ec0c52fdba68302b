// file_identity_posix.cpp - file identities from stat, files read with
// pread (see file_identity.h).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_identity.h"
#include "import_error.h"

namespace aap::host {
namespace {

FileIdentity IdentityFrom(const struct stat& st) {
    FileIdentity id;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.file = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    // Seconds and nanoseconds are combined into one count, so two writes within the same second
    // can still be told apart.
    id.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return id;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st;
    // Any failure of stat gives nothing, not just a missing file.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return IdentityFrom(st);
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) : path_(path) {
    // O_CLOEXEC keeps the descriptor from being inherited by programs this one starts.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        // errno is saved first, because close could change it before the message is built.
        const int error = errno;
        if (fd_ >= 0) ::close(fd_);
        throw ImportError("cannot read " + path + ": " + std::strerror(error));
    }
    // The identity comes from fstat on the open descriptor, so it describes the file actually
    // being read, even if the path is later made to name another file.
    identity_ = IdentityFrom(st);
}

ReadOnlyFile::~ReadOnlyFile() {
    ::close(fd_);
}

std::size_t ReadOnlyFile::ReadAt(void* buffer, std::size_t size, int64_t offset) const {
    for (;;) {
        // pread leaves the file position alone, which lets ReadAt be const. An interrupted read is
        // retried, and a short count is returned as it is, so callers loop until they get 0.
        const ssize_t got = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw ImportError("cannot read " + path_ + ": " + std::strerror(errno));
    }
}

}  // namespace aap::host
