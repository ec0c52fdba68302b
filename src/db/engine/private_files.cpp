// private_files.cpp - the private folder of this process and the names in
// it (see private_files.h).

#include "db/engine/private_files.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "db/engine/file_system.h"
#include "db/engine/private_folder.h"

namespace cdb {
namespace {

constexpr char kFolderPrefix[] = "aapvantrel-";

// The folder while any name in it is held.  A plain pointer, made on first
// use and freed once empty, like the engine's other registries: static
// destructors of a module (its converter state) may still release names
// after ours would have run.
struct Folder {
    std::string path;
    internal::FolderMark mark;
    int names = 0;
    unsigned long lastNumber = 0;
};
std::mutex g_mutex;  // constant-initialised, trivially destroyed on this platform
Folder* g_folder = nullptr;
bool g_exitHandlerRegistered = false;

void RemoveFolderLocked() noexcept {
    if (g_folder == nullptr) return;
    internal::RemoveFolder(g_folder->path);
    internal::ReleaseFolderMark(g_folder->mark);
    delete g_folder;
    g_folder = nullptr;
}

// At exit (or when a module is unloaded) the folder goes with whatever is in
// it.  Names still held belong to objects whose destructors run after this
// (a module's converter state); a file one of them still has open cannot be
// removed on every system (Windows), so the folder is then kept in the books
// and the last of those destructors removes it.
void RemoveFolderAtExit() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_folder == nullptr) return;
    if (g_folder->names == 0) {
        RemoveFolderLocked();
    } else {
        internal::RemoveFolder(g_folder->path);
    }
}

}  // namespace

std::shared_ptr<PrivateFile> PrivateFile::Reserve(const char* stem) {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_folder == nullptr) {
            auto folder = std::make_unique<Folder>();
            folder->path = internal::MakeMarkedFolder(internal::TemporaryFolder(), kFolderPrefix,
                                                      folder->mark);
            g_folder = folder.release();
            if (!g_exitHandlerRegistered) {
                std::atexit(RemoveFolderAtExit);
                g_exitHandlerRegistered = true;
            }
        }
        path = g_folder->path + "/" + stem + "-" + std::to_string(++g_folder->lastNumber) + ".db";
        ++g_folder->names;
    }
    return std::shared_ptr<PrivateFile>(new PrivateFile(std::move(path)));
}

PrivateFile::~PrivateFile() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        files::RemoveFile(path_ + suffix);
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_folder != nullptr && --g_folder->names == 0) RemoveFolderLocked();
}

bool IsPrivateFilePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_folder == nullptr) return false;
    const std::string& folder = g_folder->path;
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/' && path.find('/', folder.size() + 1) == std::string::npos;
}

void RemoveAbandonedPrivateFolders() noexcept {
    for (const std::string& folder :
         internal::AbandonedFolders(internal::TemporaryFolder(), kFolderPrefix)) {
        internal::RemoveFolder(folder);
    }
}

}  // namespace cdb
