// private_files.h - the files of this process that must keep a name.
//
// SQLite reaches its files by name, so a Jet company's working copy (with
// its -wal and -shm) and the budget's scratch database cannot be anonymous.
// All such files of one process live in one private folder,
// "aapvantrel-<process>-XXXXXX" in the system's temporary folder
// (private_folder.h), that only its user can enter.  The
// folder is made when the first name is asked for and removed with the last
// file, and at process exit.
//
// A process that ends without cleaning up (killed, crashed, the machine
// stopped) leaves its folder behind.  The folder is marked as in use for as
// long as its process lives (private_folder.h), and the first database that
// a later process opens removes every folder whose maker has ended.

#ifndef AAP_DB_ENGINE_PRIVATE_FILES_H_
#define AAP_DB_ENGINE_PRIVATE_FILES_H_

#include <memory>
#include <string>

namespace cdb {

// A name in the private folder, for one SQLite database file.  The file
// does not exist yet: whoever holds the name creates it.  When the last
// owner lets go, the file is removed with its -wal, -shm and -journal.
class PrivateFile {
  public:
    // A fresh name that starts with `stem` ("jet-copy" gives
    // ".../jet-copy-1.db").  Throws CdbException when the private folder
    // cannot be made.
    static std::shared_ptr<PrivateFile> Reserve(const char* stem);
    ~PrivateFile();
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    const std::string& Path() const { return path_; }

  private:
    explicit PrivateFile(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// True when `path` names a file in this process's private folder (as
// Reserve gave it): a file that never outlives the process.
bool IsPrivateFilePath(const std::string& path);

// Removes the private folders of processes that have ended.  The engine
// sweeps once per process, when it opens or creates its first database.
void RemoveAbandonedPrivateFolders() noexcept;

}  // namespace cdb

#endif  // AAP_DB_ENGINE_PRIVATE_FILES_H_
