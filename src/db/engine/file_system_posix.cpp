// file_system_posix.cpp - the file seam on POSIX systems: stat and open.

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "db/engine/cdb_exception.h"
#include "db/engine/file_system.h"
#include "db/engine/text_cp1252.h"

namespace cdb::files {

namespace {

// True when stat succeeds, whatever kind of file the path names.
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

// ASCII text reads the same in Windows-1252 and UTF-8, so it is returned as is. Otherwise the
// UTF-8 form wins unless only the raw bytes name an existing file; when neither exists the UTF-8
// form is returned, so a later error names that form.
std::string PathToOpen(const std::string& hostPath) {
    if (text::IsAscii(hostPath.data(), hostPath.size())) return hostPath;
    std::string utf8 = text::Cp1252ToUtf8(hostPath);
    if (Exists(utf8) || !Exists(hostPath)) return utf8;
    return hostPath;
}

// No existence check: a new file is always made under the UTF-8 name, unless the text is ASCII.
std::string PathToCreate(const std::string& hostPath) {
    return text::IsAscii(hostPath.data(), hostPath.size()) ? hostPath
                                                           : text::Cp1252ToUtf8(hostPath);
}

FileStatus Status(const std::string& path) {
    FileStatus status;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        // ENOTDIR means a component of the path is not a folder, so, like ENOENT, the path names
        // nothing; any other error makes the status Unreadable with its text.
        status.kind = (err == ENOENT || err == ENOTDIR) ? FileKind::Missing : FileKind::Unreadable;
        status.error = std::strerror(err);
        return status;
    }
    // stat follows symbolic links, so a link to a regular file counts as Regular; devices, pipes
    // and sockets are Other.
    status.kind = S_ISDIR(st.st_mode)   ? FileKind::Folder
                  : S_ISREG(st.st_mode) ? FileKind::Regular
                                        : FileKind::Other;
    status.size = static_cast<uint64_t>(st.st_size);
    status.key = FileKey{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return status;
}

// One read call, retried only when a signal interrupts it, so fewer than `capacity` bytes can come
// back even from a longer file. errno is saved before close can change it.
size_t ReadHead(const std::string& path, unsigned char* buffer, size_t capacity,
                const std::string& what) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw CdbException("Cannot open " + what + ": " + std::strerror(errno));
    ssize_t n;
    do {
        n = ::read(fd, buffer, capacity);
    } while (n < 0 && errno == EINTR);
    const int err = errno;
    ::close(fd);
    if (n < 0) throw CdbException("Cannot read " + what + ": " + std::strerror(err));
    return static_cast<size_t>(n);
}

std::string CreateNewFile(const std::string& path) {
    // O_EXCL with O_CREAT makes the existence test and the creation one step; the 0666 mode is
    // further narrowed by the process's umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? "the file already exists" : std::strerror(errno);
    ::close(fd);
    return {};
}

void RemoveFile(const std::string& path) noexcept {
    ::unlink(path.c_str());
}

// A relative path is prefixed with the working folder; if that cannot be found the path stays
// relative.
std::string AbsoluteUriPath(const std::string& path) {
    std::string p = path;
    if (p.empty() || p[0] != '/') {
        char* cwd = ::getcwd(nullptr, 0);
        if (cwd != nullptr) {
            p = std::string(cwd) + "/" + p;
            std::free(cwd);
        }
    }
    // "//x" would read as a URI authority.
    size_t lead = 0;
    while (lead + 1 < p.size() && p[lead] == '/' && p[lead + 1] == '/') ++lead;
    // For "//x" the loop stops with lead 1, giving "/x".
    return p.substr(lead);
}

}  // namespace cdb::files
