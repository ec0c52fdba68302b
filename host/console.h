// console.h - the standard streams and the terminal.
//
// One file per platform: console_posix.cpp.

#ifndef AAP_HOST_CONSOLE_H_
#define AAP_HOST_CONSOLE_H_

namespace aap::host {

// Which standard streams were closed when the program started.
struct StandardStreams {
    bool input_closed = false;
    bool output_closed = false;
    bool error_closed = false;
};

// Opens every closed standard stream on the null device, so that no file the
// program opens later takes its number (and output meant for a file lands in
// it), and says which were closed.
StandardStreams open_closed_standard_streams();

// Whether `fd` is a terminal.
bool is_terminal(int fd);

// The width of the terminal on `fd` in columns; 0 when it is not known.
int terminal_columns(int fd);

}  // namespace aap::host

#endif  // AAP_HOST_CONSOLE_H_
