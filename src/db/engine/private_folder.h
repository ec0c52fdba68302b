// private_folder.h - the platform's part of the private folders
// (private_files.h): making a folder that only this user can enter, marking
// it as in use by this process for as long as the process lives, and telling
// whether the maker of such a folder is gone.
//
// One file per platform.  private_folder_posix.cpp: the mark is an
// exclusive lock (flock) on a file "owner" inside the folder, which the
// system drops when the process ends, however it ends.
// private_folder_windows.cpp: the folder's name carries its process's id and
// start time, which tell whether that very process still runs.

#ifndef AAP_DB_ENGINE_PRIVATE_FOLDER_H_
#define AAP_DB_ENGINE_PRIVATE_FOLDER_H_

#include <string>
#include <vector>

namespace cdb::internal {

// The system's temporary folder: on POSIX $TMPDIR when it names a folder,
// else /tmp; on Windows the user's temporary folder (GetTempPath).
std::string TemporaryFolder();

// What keeps a folder marked as in use; released by ReleaseFolderMark.
struct FolderMark {
    int handle = -1;
};

// Makes a new folder `base`/`prefix`NNN-XXXXXX (NNN: this process), that
// only this user can enter, marked as in use by this process.  Throws
// CdbException when it cannot.
std::string MakeMarkedFolder(const std::string& base, const char* prefix, FolderMark& mark);

// Drops the mark; the folder should be gone by then.
void ReleaseFolderMark(FolderMark& mark) noexcept;

// The folders `base`/`prefix`* of this user whose mark is no longer held:
// their makers have ended.
std::vector<std::string> AbandonedFolders(const std::string& base, const char* prefix) noexcept;

// Removes a folder with everything in it; failures are ignored.  (A file
// is removed through the files seam: files::RemoveFile.)
void RemoveFolder(const std::string& path) noexcept;

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_PRIVATE_FOLDER_H_
