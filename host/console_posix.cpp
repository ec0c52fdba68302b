// console_posix.cpp - standard streams and terminals on POSIX systems (see
// console.h).

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console.h"

namespace aap::host {
namespace {

bool reopen_if_closed(int fd) {
    if (::fcntl(fd, F_GETFD) != -1) return false;
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
    }
    return true;
}

}  // namespace

StandardStreams open_closed_standard_streams() {
    StandardStreams streams;
    streams.input_closed = reopen_if_closed(STDIN_FILENO);
    streams.output_closed = reopen_if_closed(STDOUT_FILENO);
    streams.error_closed = reopen_if_closed(STDERR_FILENO);
    return streams;
}

bool is_terminal(int fd) {
    return fd >= 0 && ::isatty(fd) == 1;
}

int terminal_columns(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

}  // namespace aap::host
