// read_only_file_posix.cpp - the POSIX half of the file seam: open(2) with
// O_RDONLY, fstat(2) and pread(2).  O_NONBLOCK keeps open from waiting on a
// named pipe (refused next, as not a regular file); it changes nothing for
// the reads of a regular file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "db/engine/jet/read_only_file.h"

namespace cdb::jet {

namespace {

class PosixFile final : public ReadOnlyFile {
  public:
    PosixFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~PosixFile() override { ::close(fd_); }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    void ReadAt(std::uint64_t offset, void* into, std::size_t size) override {
        auto* at = static_cast<char*>(into);
        while (size > 0) {
            const ssize_t got = ::pread(fd_, at, size, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw FileAccessError(std::strerror(errno));
            if (got == 0) throw FileAccessError("the file ended early (was it changed?)");
            at += got;
            offset += static_cast<std::uint64_t>(got);
            size -= static_cast<std::size_t>(got);
        }
    }

  private:
    int fd_;
    std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ReadOnlyFile> ReadOnlyFile::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileAccessError(std::strerror(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileAccessError(std::strerror(error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FileAccessError("it is not a file");
    }
    return std::make_unique<PosixFile>(fd, static_cast<std::uint64_t>(status.st_size));
}

}  // namespace cdb::jet
