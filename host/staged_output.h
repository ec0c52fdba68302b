// staged_output.h - the files of one output, written under temporary names
// in their destination folder and put in place only when the whole import
// has succeeded.
//
// A failed or interrupted import leaves the previous output exactly as it
// was: the temporary files are removed (output_file.h: most of them never
// had a name), and a folder this output made is removed again.  On success
// every file is first written out and synced, and only then are they put in
// place one after another, replacing the files of the same names; nothing
// but a crash of the machine within those few renames can leave a mix.
//
// An output format names its files up front and adds each with create().

#ifndef AAP_HOST_STAGED_OUTPUT_H_
#define AAP_HOST_STAGED_OUTPUT_H_

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "output_file.h"

namespace aap::host {

class StagedOutput {
  public:
    // `names`: the files the output will put in `folder`.  Checks, before
    // anything is written, that they can be put in place: `folder` is no
    // file and none of the names is a folder.  Throws ImportError.
    StagedOutput(std::filesystem::path folder, std::vector<std::string> names);
    // Discards everything unless committed.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // The real paths of the files, in the order given.
    std::vector<std::filesystem::path> paths() const;
    const std::filesystem::path& folder() const { return folder_; }

    // A temporary file that becomes `name` (one of the names) on commit.
    // Makes the folder (and its parents) when missing.  Throws ImportError.
    OutputFile& create(const std::string& name);

    // Writes out and syncs every file, then puts them in place.
    void commit();

  private:
    void make_folder();
    void discard() noexcept;

    std::filesystem::path folder_;
    std::vector<std::string> names_;
    std::vector<std::filesystem::path> made_folders_;  // by this output, outermost first
    bool folder_ready_ = false;
    std::vector<std::unique_ptr<OutputFile>> files_;
    bool committed_ = false;
};

}  // namespace aap::host

#endif  // AAP_HOST_STAGED_OUTPUT_H_
