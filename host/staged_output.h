// staged_output.h - the files of one output, written under temporary names
// in their destination folder and put in place only when the whole import
// has succeeded.
//
// A failed or interrupted import leaves the previous output exactly as it
// was: the temporary files are removed (output_file.h: most of them never
// had a name), and a missing folder is only made when the output is put in
// place.  On success every file is first written out and synced, and only
// then are they put in place one after another, replacing the files of the
// same names; nothing but a crash of the machine within those few renames
// can leave a mix.
//
// An output format names its files up front and adds each with Create().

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
    std::vector<std::filesystem::path> Paths() const;

    // A temporary file that becomes `name` (one of the names) on commit.
    // Throws ImportError.
    OutputFile& Create(const std::string& name);
    // The same for a file that a library writes through its path
    // (OutputFile::LibraryPath()).
    OutputFile& CreateForLibrary(const std::string& name);

    // Writes out and syncs every file, makes the folder (and its parents)
    // when missing, then puts the files in place.
    void Commit();

  private:
    void MakeFolder();
    const std::filesystem::path& Staging();

    std::filesystem::path folder_;      // as given; empty: the working folder
    std::filesystem::path workFolder_;  // "." for an empty one
    std::filesystem::path staging_;     // where the temporary files are made
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<OutputFile>> files_;
};

}  // namespace aap::host

#endif  // AAP_HOST_STAGED_OUTPUT_H_
