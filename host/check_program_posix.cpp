// check_program_posix.cpp - aap-check found beside aap-import through
// /proc/self/exe and started with execv (see check_program.h).

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "check_program.h"
#include "import_error.h"

namespace aap::host {

std::filesystem::path CheckProgramPath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When /proc/self/exe cannot be read, the bare name is returned instead; execv does not search
    // PATH, so it is then taken relative to the current directory.
    if (error) return "aap-check";
    return program.parent_path() / "aap-check";
}

void RunCheckProgram(const std::filesystem::path& program, const std::string& companyFile) {
    const std::string path = program.string();
    char* const arguments[] = {const_cast<char*>(path.c_str()),
                               const_cast<char*>(companyFile.c_str()), nullptr};
    ::execv(path.c_str(), arguments);
    // execv returns only when it failed to replace this process, so reaching here means errno
    // still holds the reason.
    throw ImportError("cannot run " + path + ": " + std::strerror(errno));
}

}  // namespace aap::host
