// check_program_posix.cpp - aap-check found beside aap-import through
// /proc/self/exe and started with execv (see check_program.h).

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "check_program.h"
#include "import_error.h"

namespace aap::host {

std::filesystem::path check_program_path() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "aap-check";
    return program.parent_path() / "aap-check";
}

void run_check_program(const std::filesystem::path& program, const std::string& company_file) {
    const std::string path = program.string();
    char* const arguments[] = {const_cast<char*>(path.c_str()),
                               const_cast<char*>(company_file.c_str()), nullptr};
    ::execv(path.c_str(), arguments);
    throw ImportError("cannot run " + path + ": " + std::strerror(errno));
}

}  // namespace aap::host
