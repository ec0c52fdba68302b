// output_file.h - an output file written with plain writes from a large
// buffer: standard output, written as it goes, or a file made under a
// temporary name that takes its real name only when the output is complete.
//
// A temporary file has no name at all where the system allows it (Linux:
// O_TMPFILE), so that nothing of it is left whatever ends the process; it is
// given its name by PutInPlace().  Elsewhere it is a hidden file
// ".NAME.PID.aap-import-tmp", removed when the object goes without having
// been put in place (on Windows it is marked for deletion until then, so the
// system removes it however the process ends); one left by a process that
// was killed is removed by the next output there.  It is made in a staging
// folder: the folder it goes to, or, while that does not exist yet, the
// nearest folder above it that does (on the same file system), so that a
// killed import leaves no empty folder.
//
// A library that writes a file itself (SQLite, libxlsxwriter) gets a
// hidden name to write to, and the file is put in place the same way.
//
// One file per platform: output_file_posix.cpp, output_file_windows.cpp.

#ifndef AAP_HOST_OUTPUT_FILE_H_
#define AAP_HOST_OUTPUT_FILE_H_

#include <filesystem>
#include <memory>
#include <string>

#include "utf8_path.h"

namespace aap::host {

// Errors (disk full) throw ImportError naming the file; a closed pipe on
// standard output throws OutputPipeClosed.
class OutputFile {
  public:
    static std::unique_ptr<OutputFile> StandardOutput();
    // A new temporary file in `staging`, that PutInPlace() makes
    // `folder`/`name` (`folder` must exist by then).
    static std::unique_ptr<OutputFile> Temporary(const std::filesystem::path& staging,
                                                 const std::filesystem::path& folder,
                                                 const std::string& name);
    // A temporary file that a library writes itself through its path (a
    // SQLite database, a workbook): made empty under a hidden name in
    // `staging` (LibraryPath()), synced by FinishWriting() and put in
    // place like the others.  Nothing is written through Buffer().
    static std::unique_ptr<OutputFile> LibraryTemporary(const std::filesystem::path& staging,
                                                        const std::filesystem::path& folder,
                                                        const std::string& name);
    // A temporary file not put in place is removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The buffer that writers append to; call FlushIfFull() after a record.
    std::string& Buffer() { return buffer_; }
    void FlushIfFull() {
        if (buffer_.size() >= kFlushSize) WriteOut();
    }
    // Writes out everything; a temporary file is also made durable (synced)
    // and closed.
    void FinishWriting();
    // Gives a temporary file its real name, replacing a file of that name.
    // After FinishWriting().
    void PutInPlace();

    // "standard output", or the real path.
    const std::string& Name() const { return name_; }
    // Where a library writes a LibraryTemporary() file until it is put in place.
    std::filesystem::path LibraryPath() const { return staging_ / temporaryName_; }

  private:
    static constexpr std::size_t kFlushSize = 256 * 1024;
    OutputFile() { buffer_.reserve(kFlushSize + 64 * 1024); }
    // A temporary file, not created yet: named for the user as `folder`/`name`,
    // staged in `staging`.  Written by a library when `library`.
    OutputFile(const std::filesystem::path& staging, const std::filesystem::path& folder,
               const std::string& name, bool library)
        : OutputFile() {
        name_ = folder == "." ? name : Utf8Of(folder / PathFromUtf8(name));
        temporary_ = true;
        library_ = library;
        staging_ = staging;
        folder_ = folder;
        finalName_ = name;
    }
    void WriteOut();

    std::string name_;
    int fd_ = -1;
    bool temporary_ = false;
    std::filesystem::path staging_;
    std::filesystem::path folder_;
    std::string finalName_;
    std::string temporaryName_;  // the hidden name in staging_, while it has one
    bool inPlace_ = false;
    bool library_ = false;  // written by a library through LibraryPath()
    bool marked_ = false;   // Windows: marked for deletion until put in place
    std::string buffer_;
};

// Removes the hidden temporary files in `folder` whose processes have ended.
void RemoveAbandonedTemporaries(const std::filesystem::path& folder) noexcept;

// Makes the names in `folder` durable (the renames of PutInPlace).
void SyncFolder(const std::filesystem::path& folder) noexcept;

}  // namespace aap::host

#endif  // AAP_HOST_OUTPUT_FILE_H_
