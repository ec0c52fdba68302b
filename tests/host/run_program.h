// run_program.h - running a built program from a test and collecting what it
// printed and how it ended.

#ifndef AAP_TESTS_HOST_RUN_PROGRAM_H_
#define AAP_TESTS_HOST_RUN_PROGRAM_H_

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace aap::host::test {

struct ProgramResult {
    int exitStatus = -1;  // -1: did not exit normally (killed by a signal)
    std::string out;      // standard output
    std::string err;      // standard error
};

// What standard output of the program is.
enum class StandardOutput {
    kFile,        // caught, as ProgramResult::out
    kClosedPipe,  // a pipe whose reader has gone away
    kClosed,      // no standard output at all
};

struct ProgramOptions {
    std::vector<std::pair<std::string, std::string>> environment;  // set for the program
    StandardOutput out = StandardOutput::kFile;
};

// Runs `program` with `arguments` in the folder `workingDir`, standard input
// empty, and waits for it.
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir,
                         const ProgramOptions& options = {});

// The whole content of a file ("" when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);

void WriteFile(const std::filesystem::path& path, const std::string& text);

// A fresh empty folder for one test, under the build tree; removed first when
// a previous run left it.
std::filesystem::path FreshFolder(const std::string& name);

}  // namespace aap::host::test

#endif  // AAP_TESTS_HOST_RUN_PROGRAM_H_
