// private_folder_posix.cpp - private folders on POSIX systems (see
// private_folder.h).
//
// A folder is made by mkdtemp (mode 0700).  Its mark is a file "owner",
// created under another name, locked with flock(LOCK_EX) and only then
// renamed to "owner": a sweeper that finds "owner" unlocked knows that its
// maker held the lock once and has ended.  A folder without "owner" belongs
// to a process that is still making it, or that ended in the instant
// between mkdtemp and the rename; such a folder counts as abandoned only
// once it is older than kUnmarkedGraceSeconds.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "db/engine/cdb_exception.h"
#include "db/engine/private_folder.h"

namespace cdb::internal {
namespace {

constexpr char kOwnerFile[] = "owner";
constexpr char kOwnerFileInTheMaking[] = "owner.new";
constexpr time_t kUnmarkedGraceSeconds = 600;

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether the maker of `folder` (a folder of this user) has ended.
bool MakerIsGone(const std::string& folder, const struct stat& folderStat) {
    const std::string owner = folder + "/" + kOwnerFile;
    const int fd = ::open(owner.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return errno == ENOENT && std::time(nullptr) - folderStat.st_mtime > kUnmarkedGraceSeconds;
    }
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);  // drops our own lock again
    return unlocked;
}

}  // namespace

std::string TemporaryFolder() {
    const char* dir = std::getenv("TMPDIR");
    if (dir != nullptr && *dir != '\0' && IsFolder(dir)) return dir;
    return "/tmp";
}

std::string MakeMarkedFolder(const std::string& base, const char* prefix, FolderMark& mark) {
    std::string folder = base + "/" + prefix + std::to_string(::getpid()) + "-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        throw CdbException("Cannot create a private folder in '" + base +
                           "': " + std::strerror(errno));
    }
    const std::string making = folder + "/" + kOwnerFileInTheMaking;
    const int fd =
        ::open(making.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 ||
        ::rename(making.c_str(), (folder + "/" + kOwnerFile).c_str()) != 0) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        RemoveFolder(folder);
        throw CdbException("Cannot mark the private folder '" + folder +
                           "' as in use: " + std::strerror(error));
    }
    mark.handle = fd;
    return folder;
}

void ReleaseFolderMark(FolderMark& mark) noexcept {
    if (mark.handle >= 0) ::close(mark.handle);
    mark.handle = -1;
}

std::vector<std::string> AbandonedFolders(const std::string& base, const char* prefix) noexcept {
    std::vector<std::string> found;
    try {
        DIR* dir = ::opendir(base.c_str());
        if (dir == nullptr) return found;
        const std::size_t prefixLength = std::strlen(prefix);
        while (const dirent* entry = ::readdir(dir)) {
            // The maker's process number follows the prefix.
            if (std::strncmp(entry->d_name, prefix, prefixLength) != 0 ||
                !std::isdigit(static_cast<unsigned char>(entry->d_name[prefixLength]))) {
                continue;
            }
            const std::string path = base + "/" + entry->d_name;
            struct stat st;
            if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
                st.st_uid != ::geteuid()) {
                continue;
            }
            if (MakerIsGone(path, st)) found.push_back(path);
        }
        ::closedir(dir);
    } catch (...) {
        // Out of memory: the sweep is a courtesy, the next run tries again.
    }
    return found;
}

void RemoveFolder(const std::string& path) noexcept {
    try {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    } catch (...) {
        // Out of memory: what is left is swept by a later run.
    }
}

}  // namespace cdb::internal
