// check_program.h - aap-import --check hands over to aap-check, the program
// installed beside it that reads the company's tables through the module's
// own database engine and query and reader tables (the host itself reaches
// the module only through its ten functions).
//
// One file per platform: check_program_posix.cpp, check_program_windows.cpp.

#ifndef AAP_HOST_CHECK_PROGRAM_H_
#define AAP_HOST_CHECK_PROGRAM_H_

#include <filesystem>
#include <string>

namespace aap::host {

// aap-check in the folder of the running program, symbolic links resolved.
std::filesystem::path CheckProgramPath();

// Runs `program` on `companyFile` in place of this process: its output and
// exit status become aap-import's.  Returns only when it cannot be started;
// throws ImportError then.
void RunCheckProgram(const std::filesystem::path& program, const std::string& companyFile);

}  // namespace aap::host

#endif  // AAP_HOST_CHECK_PROGRAM_H_
