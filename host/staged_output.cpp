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
      workFolder_(folder_.empty() ? std::filesystem::path(".") : folder_),
      names_(std::move(names)) {
    if (IdentityOf(Utf8Of(workFolder_)) && !IsFolder(Utf8Of(workFolder_))) {
        throw ImportError("cannot write into " + Utf8Of(folder_) + ": it is a file, not a folder");
    }
    for (const std::filesystem::path& path : Paths()) {
        if (IsFolder(Utf8Of(path))) {
            throw ImportError("cannot write " + Utf8Of(path) + ": it is a folder");
        }
    }
}

StagedOutput::~StagedOutput() = default;  // unput temporary files go with their objects

std::vector<std::filesystem::path> StagedOutput::Paths() const {
    std::vector<std::filesystem::path> paths;
    for (const std::string& name : names_) paths.push_back(folder_ / PathFromUtf8(name));
    return paths;
}

const std::filesystem::path& StagedOutput::Staging() {
    if (staging_.empty()) {
        // The folder, or while it is missing the nearest one above it.
        std::filesystem::path at = std::filesystem::absolute(workFolder_).lexically_normal();
        while (!IsFolder(Utf8Of(at)) && at != at.parent_path()) at = at.parent_path();
        staging_ = IsFolder(Utf8Of(workFolder_)) ? workFolder_ : at;
        RemoveAbandonedTemporaries(staging_);
    }
    return staging_;
}

OutputFile& StagedOutput::Create(const std::string& name) {
    files_.push_back(OutputFile::Temporary(Staging(), workFolder_, name));
    return *files_.back();
}

OutputFile& StagedOutput::CreateForLibrary(const std::string& name) {
    files_.push_back(OutputFile::LibraryTemporary(Staging(), workFolder_, name));
    return *files_.back();
}

void StagedOutput::MakeFolder() {
    std::error_code error;
    std::filesystem::create_directories(workFolder_, error);
    if (error) {
        throw ImportError("cannot create the folder " + Utf8Of(folder_) + ": " + error.message());
    }
}

void StagedOutput::Commit() {
    for (const auto& file : files_) file->FinishWriting();
    MakeFolder();
    // Checked again right before the renames: a folder made meanwhile in
    // the place of a file would stop them half way.
    for (const auto& file : files_) {
        if (IsFolder(file->Name())) {
            throw ImportError("cannot write " + file->Name() + ": it is a folder");
        }
    }
    for (const auto& file : files_) file->PutInPlace();
    SyncFolder(workFolder_);
}

}  // namespace aap::host
