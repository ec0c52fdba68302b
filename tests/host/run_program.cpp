// run_program.cpp - running built programs from tests (see run_program.h).

#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace aap::host::test {

// A file that cannot be opened gives a buffer with nothing to read, so the result is an empty
// string rather than an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream truncates any existing file and is closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

std::filesystem::path FreshFolder(const std::string& name) {
    // Removing before creating leaves the folder empty even when an earlier run left files in it;
    // both calls throw std::filesystem::filesystem_error on failure.
    const std::filesystem::path folder = std::filesystem::path(AAP_TEST_WORK_DIR) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDir, const ProgramOptions& options) {
    // Output goes to files, so that neither stream can block the other.
    const std::filesystem::path outPath = workingDir / ".program-stdout";
    const std::filesystem::path errPath = workingDir / ".program-stderr";

    std::vector<std::string> words = {program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers point into `words`, which has to stay alive until execv; execv needs the
    // non-const char pointers that data() gives.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // A pipe whose reader is gone before the program starts: every write fails.
    int pipeEnds[2] = {-1, -1};
    if (options.out == StandardOutput::kClosedPipe) {
        if (pipe(pipeEnds) != 0) return {};
        // Only the write end stays open, so a write by the child fails with EPIPE, and raises
        // SIGPIPE unless the program ignores it.
        close(pipeEnds[0]);
    }
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = options.out == StandardOutput::kClosedPipe
                            ? pipeEnds[1]
                            : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(workingDir.c_str()) != 0) {
            // If the descriptors or the folder cannot be set up, or execv returns, the child ends
            // with 127, and the caller sees that as exitStatus.
            _exit(127);
        }
        // Descriptor 1 is first pointed at the file and then closed, so the output file is still
        // created, and stays empty.
        if (options.out == StandardOutput::kClosed) close(1);
        for (const auto& [name, value] : options.environment)
            setenv(name.c_str(), value.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    ProgramResult result;
    int status = 0;
    // A failed fork, a failed wait or death by a signal leaves exitStatus at -1.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    }
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

}  // namespace aap::host::test
