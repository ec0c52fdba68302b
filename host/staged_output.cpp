// staged_output.cpp - temporary files put in place on success (see
// staged_output.h).

#include "staged_output.h"

#include <system_error>

#include "file_identity.h"
#include "import_error.h"
#include "utf8_path.h"

namespace aap::host {

StagedOutput::StagedOutput(std::filesystem::path folder, std::vector<std::string> names)
    : folder_(std::move(folder)),
      work_folder_(folder_.empty() ? std::filesystem::path(".") : folder_),
      names_(std::move(names)) {
    if (identity_of(utf8_of(work_folder_)) && !is_folder(utf8_of(work_folder_))) {
        throw ImportError("cannot write into " + utf8_of(folder_) + ": it is a file, not a folder");
    }
    for (const std::filesystem::path& path : paths()) {
        if (is_folder(utf8_of(path))) {
            throw ImportError("cannot write " + utf8_of(path) + ": it is a folder");
        }
    }
}

StagedOutput::~StagedOutput() = default;  // unput temporary files go with their objects

std::vector<std::filesystem::path> StagedOutput::paths() const {
    std::vector<std::filesystem::path> paths;
    for (const std::string& name : names_) paths.push_back(folder_ / path_from_utf8(name));
    return paths;
}

const std::filesystem::path& StagedOutput::staging() {
    if (staging_.empty()) {
        // The folder, or while it is missing the nearest one above it.
        std::filesystem::path at = std::filesystem::absolute(work_folder_).lexically_normal();
        while (!is_folder(utf8_of(at)) && at != at.parent_path()) at = at.parent_path();
        staging_ = is_folder(utf8_of(work_folder_)) ? work_folder_ : at;
        remove_abandoned_temporaries(staging_);
    }
    return staging_;
}

OutputFile& StagedOutput::create(const std::string& name) {
    files_.push_back(OutputFile::temporary(staging(), work_folder_, name));
    return *files_.back();
}

OutputFile& StagedOutput::create_for_library(const std::string& name) {
    files_.push_back(OutputFile::library_temporary(staging(), work_folder_, name));
    return *files_.back();
}

void StagedOutput::make_folder() {
    std::error_code error;
    std::filesystem::create_directories(work_folder_, error);
    if (error) {
        throw ImportError("cannot create the folder " + utf8_of(folder_) + ": " + error.message());
    }
}

void StagedOutput::commit() {
    for (const auto& file : files_) file->finish_writing();
    make_folder();
    // Checked again right before the renames: a folder made meanwhile in
    // the place of a file would stop them half way.
    for (const auto& file : files_) {
        if (is_folder(file->name())) {
            throw ImportError("cannot write " + file->name() + ": it is a folder");
        }
    }
    for (const auto& file : files_) file->put_in_place();
    sync_folder(work_folder_);
}

}  // namespace aap::host
