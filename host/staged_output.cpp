// staged_output.cpp - temporary files put in place on success (see
// staged_output.h).

#include "staged_output.h"

#include <system_error>

#include "file_identity.h"
#include "import_error.h"

namespace aap::host {

StagedOutput::StagedOutput(std::filesystem::path folder, std::vector<std::string> names)
    : folder_(folder.empty() ? std::filesystem::path(".") : std::move(folder)),
      names_(std::move(names)) {
    if (identity_of(folder_.string()) && !is_folder(folder_.string())) {
        throw ImportError("cannot write into " + folder_.string() + ": it is a file, not a folder");
    }
    for (const std::filesystem::path& path : paths()) {
        if (is_folder(path.string())) {
            throw ImportError("cannot write " + path.string() + ": it is a folder");
        }
    }
}

StagedOutput::~StagedOutput() {
    if (!committed_) discard();
}

std::vector<std::filesystem::path> StagedOutput::paths() const {
    std::vector<std::filesystem::path> paths;
    for (const std::string& name : names_) paths.push_back(folder_ / name);
    return paths;
}

void StagedOutput::make_folder() {
    if (folder_ready_) return;
    // The missing folders, outermost first, to remove again on failure.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = std::filesystem::absolute(folder_).lexically_normal();
         !at.empty() && !identity_of(at.string()); at = at.parent_path()) {
        missing.insert(missing.begin(), at);
        if (at == at.parent_path()) break;
    }
    for (const std::filesystem::path& folder : missing) {
        std::error_code error;
        if (!std::filesystem::create_directory(folder, error) && error) {
            throw ImportError("cannot create the folder " + folder_.string() + ": " +
                              error.message());
        }
        made_folders_.push_back(folder);
    }
    remove_abandoned_temporaries(folder_);
    folder_ready_ = true;
}

OutputFile& StagedOutput::create(const std::string& name) {
    make_folder();
    files_.push_back(OutputFile::temporary(folder_, name));
    return *files_.back();
}

void StagedOutput::commit() {
    for (const auto& file : files_) file->finish_writing();
    // Checked again right before the renames: a folder made meanwhile in
    // the place of a file would stop them half way.
    for (const auto& file : files_) {
        if (is_folder(file->name())) {
            throw ImportError("cannot write " + file->name() + ": it is a folder");
        }
    }
    for (const auto& file : files_) file->put_in_place();
    sync_folder(folder_);
    committed_ = true;
}

void StagedOutput::discard() noexcept {
    files_.clear();  // removes what has a name
    // Folders made for this output go again, when nothing else was put in.
    for (auto it = made_folders_.rbegin(); it != made_folders_.rend(); ++it) {
        std::error_code ignored;
        std::filesystem::remove(*it, ignored);  // only when empty
    }
    made_folders_.clear();
}

}  // namespace aap::host
