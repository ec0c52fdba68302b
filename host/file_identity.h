// file_identity.h - knowing a file again, and reading one held open.
//
// A file's identity is its device and file number, its size and the time of
// its last change: two paths with the same device and file number name the
// same file, and a file whose size or time changed was written meanwhile.
//
// One file per platform: file_identity_posix.cpp, file_identity_windows.cpp.

#ifndef AAP_HOST_FILE_IDENTITY_H_
#define AAP_HOST_FILE_IDENTITY_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace aap::host {

struct FileIdentity {
    uint64_t device = 0;
    uint64_t file = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;

    bool SameFile(const FileIdentity& o) const { return device == o.device && file == o.file; }
    bool Unchanged(const FileIdentity& o) const {
        return SameFile(o) && size == o.size && modifiedNs == o.modifiedNs;
    }
};

// What `path` names now (links followed); nothing when nothing is there.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Whether `path` names a folder (links followed).
bool IsFolder(const std::string& path);

// A file opened for reading and held open until the object goes.
class ReadOnlyFile {
  public:
    // Throws ImportError "cannot read PATH: <reason>".
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The identity the file had when it was opened.
    const FileIdentity& Identity() const { return identity_; }
    // Up to `size` bytes from `offset`; 0 at the end.  Throws ImportError.
    std::size_t ReadAt(void* buffer, std::size_t size, int64_t offset) const;

  private:
    std::string path_;
    int fd_ = -1;
    FileIdentity identity_;
};

}  // namespace aap::host

#endif  // AAP_HOST_FILE_IDENTITY_H_
