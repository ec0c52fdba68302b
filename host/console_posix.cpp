// console_posix.cpp - standard streams and terminals on POSIX systems (see
// console.h): text is written as it is.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console.h"

namespace aap::host {
namespace {

bool ReopenIfClosed(int fd) {
    if (::fcntl(fd, F_GETFD) != -1) return false;
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
    }
    return true;
}

}  // namespace

StandardStreams OpenClosedStandardStreams() {
    StandardStreams streams;
    streams.inputClosed = ReopenIfClosed(STDIN_FILENO);
    streams.outputClosed = ReopenIfClosed(STDOUT_FILENO);
    streams.errorClosed = ReopenIfClosed(STDERR_FILENO);
    return streams;
}

struct ConsoleText::Streams {};

ConsoleText::ConsoleText() {
    // A closed output pipe shows as EPIPE on the write, which ends the
    // program quietly once everything is cleaned up.
    std::signal(SIGPIPE, SIG_IGN);
}

ConsoleText::~ConsoleText() = default;

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

bool IsTerminal(int fd) {
    return fd >= 0 && ::isatty(fd) == 1;
}

int TerminalColumns(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

bool WriteText(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace aap::host
