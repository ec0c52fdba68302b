// file_pin_posix.cpp - pinned files on POSIX systems (see file_pin.h): an
// open descriptor, and the identity from stat.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "db/engine/cdb_exception.h"
#include "db/engine/file_pin.h"

namespace cdb::internal {
namespace {

// Builds the identity from a stat result: device and inode become device and file, and the time of
// last change is folded into one nanosecond count (2 s and 5 ns give 2000000005). The path's stat
// and the descriptor's fstat both pass through here, so both sides of a comparison are built the
// same way.
FileIdentity IdentityOf(const struct stat& st) {
    FileIdentity id;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.file = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    id.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return id;
}

}  // namespace

std::shared_ptr<PinnedFile> PinnedFile::Open(const std::string& fsPath, const std::string& what) {
    // O_CLOEXEC keeps the descriptor from passing to a child process started with exec.
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw CdbException("Cannot open " + what + ": " + std::strerror(errno));
    struct stat st;
    // fstat on the open descriptor, not stat on the path, so the identity recorded is that of the
    // file actually held, even if the path is renamed between the two calls.
    if (::fstat(fd, &st) != 0) {
        // errno is saved first because close may overwrite it before the message is built.
        const int error = errno;
        ::close(fd);
        throw CdbException("Cannot open " + what + ": " + std::strerror(error));
    }
    // The constructor is private, which std::make_shared cannot reach, so the object is made with
    // new.
    return std::shared_ptr<PinnedFile>(new PinnedFile(fd, IdentityOf(st)));
}

PinnedFile::~PinnedFile() {
    ::close(static_cast<int>(handle_));
}

std::size_t PinnedFile::Read(void* buffer, std::size_t size, int64_t offset,
                             const std::string& what) const {
    ssize_t n;
    // pread reads at the given offset without moving the descriptor's position, so Reads at
    // different offsets through the one shared descriptor do not disturb each other. A signal
    // interruption is retried; a short read is returned as it is, and 0 means the offset is at or
    // past the end.
    do {
        n = ::pread(static_cast<int>(handle_), buffer, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw CdbException("Cannot read " + what + ": " + std::strerror(errno));
    return static_cast<std::size_t>(n);
}

// The checks run from coarse to fine so that each failure gets its own message: the path must
// still resolve, then name the same device and inode, and only then are size and time compared.
void PinnedFile::CheckUnchanged(const std::string& fsPath, const std::string& display) const {
    struct stat st;
    if (::stat(fsPath.c_str(), &st) != 0) {
        throw CdbException("The database file '" + display +
                           "' was removed or renamed while it was open");
    }
    if (!IdentityOf(st).SameFile(identity_)) {
        throw CdbException("The database file '" + display +
                           "' was replaced by another file while it was open");
    }
    // Both the path's stat and the descriptor's fstat must still match the pinned size and time; a
    // failing fstat counts as a change.
    struct stat pinned;
    if (!IdentityOf(st).Unchanged(identity_) || ::fstat(static_cast<int>(handle_), &pinned) != 0 ||
        !IdentityOf(pinned).Unchanged(identity_)) {
        throw CdbException("The database file '" + display +
                           "' changed while it was open (its size or time of last change is "
                           "no longer what it was)");
    }
}

}  // namespace cdb::internal
