// read_only_file.h - the one door between the Jet reader and the operating
// system: a file opened read-only, its size, and reads at an offset.
//
// The reader never writes, maps or locks the file and keeps no descriptor
// beyond the object's life.  Each platform has its own half of the seam
// (read_only_file_posix.cpp here); FromBytes serves files held in memory
// (tests, the fuzzer) on every platform.

#ifndef AAP_DB_ENGINE_JET_READ_ONLY_FILE_H_
#define AAP_DB_ENGINE_JET_READ_ONLY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace cdb::jet {

// A failure of the operating system, with its reason for a person ("No such
// file or directory").
class FileAccessError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ReadOnlyFile {
  public:
    // Opens the regular file at `path` (UTF-8) for reading only.  Throws
    // FileAccessError when it is missing, unreadable or not a regular file.
    static std::unique_ptr<ReadOnlyFile> Open(const std::string& path);
    // A file whose contents are `bytes`.
    static std::unique_ptr<ReadOnlyFile> FromBytes(std::string bytes);

    virtual ~ReadOnlyFile() = default;

    // The size in bytes when the file was opened.
    virtual std::uint64_t Size() const = 0;

    // Reads exactly `size` bytes at `offset` into `into`.  Throws
    // FileAccessError when the file cannot supply them.
    virtual void ReadAt(std::uint64_t offset, void* into, std::size_t size) = 0;
};

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_READ_ONLY_FILE_H_
