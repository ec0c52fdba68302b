// file_system.h - the engine's platform seam for files: what a path names,
// reading a file's first bytes, creating and removing files.  (The private
// folder of the process's temporary files is private_files.h.)  One implementation
// per platform (file_system_posix.cpp, file_system_windows.cpp); the rest of
// the engine is the same code on every platform.
//
// Paths come in two forms.  A host path is the text a caller hands the
// engine: single-byte text in the host's code page (Windows-1252 here, the
// ANSI code page on Windows).  A file system path is what the platform's
// file functions and SQLite take: UTF-8.  Only this seam turns one into the
// other.

#ifndef AAP_DB_ENGINE_FILE_SYSTEM_H_
#define AAP_DB_ENGINE_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace cdb::files {

// The identity of a file: equal for two paths that name the same file.
struct FileKey {
    uint64_t volume = 0;
    uint64_t index = 0;
    bool operator==(const FileKey& o) const { return volume == o.volume && index == o.index; }
};

// The file system path of an existing file named by a host path (POSIX: the
// UTF-8 form when that names a file or the text is ASCII, else the bytes as
// given, so that files named in either form open).
std::string PathToOpen(const std::string& hostPath);
// The file system path under which a new file named by a host path is made.
std::string PathToCreate(const std::string& hostPath);

enum class FileKind { Missing, Folder, Regular, Other, Unreadable };

struct FileStatus {
    FileKind kind = FileKind::Missing;
    uint64_t size = 0;
    FileKey key;
    std::string error;  // why the status could not be read (kind Unreadable)
};

// What `path` names now.
FileStatus Status(const std::string& path);

// Reads up to `capacity` bytes from the start of the file.  Returns the
// number read; throws CdbException naming `what` when the file cannot be
// opened or read.
size_t ReadHead(const std::string& path, unsigned char* buffer, size_t capacity,
                const std::string& what);

// Creates `path` as a new empty file; fails when it exists.  Returns an
// empty text on success, else why ("the file already exists", ...).
std::string CreateNewFile(const std::string& path);

// Removes a file; a missing file is no failure.  Never throws.
void RemoveFile(const std::string& path) noexcept;

// The absolute form of `path` with '/' separators and a leading '/', as a
// file: URI's path ("/home/a/b.db", "/C:/a/b.db", "//server/share/b.db").
std::string AbsoluteUriPath(const std::string& path);

}  // namespace cdb::files

#endif  // AAP_DB_ENGINE_FILE_SYSTEM_H_
