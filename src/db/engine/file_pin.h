// file_pin.h - holding a database file that is read, and knowing it again.
//
// Every file the engine opens to read (a company, a file named by IN
// "path") is pinned: a handle stays open on it for as long as the database
// or attachment lives, and the file's identity (device, file number, size,
// time of last change) is kept.  Before a query reads the file and when it
// has read it to the end, the engine checks that the path still names that
// very file and that neither it nor the pinned file has changed: a file
// replaced (renamed over) or rewritten while it is open makes the query
// fail with a message naming the file, instead of mixing rows of two files.
//
// One file per platform: file_pin_posix.cpp, file_pin_windows.cpp.

#ifndef AAP_DB_ENGINE_FILE_PIN_H_
#define AAP_DB_ENGINE_FILE_PIN_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace cdb::internal {

struct FileIdentity {
    uint64_t device = 0;
    uint64_t file = 0;  // the file's number on its device
    int64_t size = 0;
    int64_t modifiedNs = 0;  // time of last change, nanoseconds

    bool SameFile(const FileIdentity& o) const { return device == o.device && file == o.file; }
    bool Unchanged(const FileIdentity& o) const {
        return SameFile(o) && size == o.size && modifiedNs == o.modifiedNs;
    }
};

class PinnedFile {
  public:
    // Opens `fsPath` for reading and records its identity.  Throws
    // CdbException naming `what` when it cannot.
    static std::shared_ptr<PinnedFile> Open(const std::string& fsPath, const std::string& what);
    ~PinnedFile();
    PinnedFile(const PinnedFile&) = delete;
    PinnedFile& operator=(const PinnedFile&) = delete;

    const FileIdentity& Identity() const { return identity_; }

    // Reads up to `size` bytes from `offset`; returns how many were read.
    // Throws CdbException naming `what`.
    std::size_t Read(void* buffer, std::size_t size, int64_t offset, const std::string& what) const;

    // Throws CdbException naming `display` unless `fsPath` still names the
    // pinned file and the file has not changed since it was pinned.
    void CheckUnchanged(const std::string& fsPath, const std::string& display) const;

  private:
    PinnedFile(std::intptr_t handle, const FileIdentity& identity)
        : handle_(handle), identity_(identity) {}
    std::intptr_t handle_;  // a descriptor (POSIX) or a HANDLE (Windows)
    FileIdentity identity_;
};

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_FILE_PIN_H_
