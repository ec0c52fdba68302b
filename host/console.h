// console.h - the standard streams, the terminal, and the program's
// arguments.
//
// aap-import's own text is UTF-8 on every platform.  On POSIX systems it is
// written as it is.  On Windows, text for a console is written as UTF-16
// (WriteConsoleW), so that it shows right whatever the console's code page
// (the module's Windows-1252 texts arrive converted, module_message_boxes.h);
// text for a file or a pipe is UTF-8, as on Linux.
//
// One file per platform: console_posix.cpp, console_windows.cpp.

#ifndef AAP_HOST_CONSOLE_H_
#define AAP_HOST_CONSOLE_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace aap::host {

// Which standard streams were closed when the program started.
struct StandardStreams {
    bool inputClosed = false;
    bool outputClosed = false;
    bool errorClosed = false;
};

// Opens every closed standard stream on the null device, so that no file the
// program opens later takes its number (and output meant for a file lands in
// it), and says which were closed.
StandardStreams OpenClosedStandardStreams();

// While it lives, std::cout and std::cerr write as described above, and a
// write to a pipe whose reader has gone fails (EPIPE) instead of ending the
// process.  One, for the program's life.
class ConsoleText {
  public:
    ConsoleText();
    ~ConsoleText();  // writes out what is held and puts the streams back
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

    struct Streams;

  private:
    std::unique_ptr<Streams> streams_;
};

// The program's arguments as UTF-8 (on Windows read from the UTF-16 command
// line, so that a file name arrives whole whatever the code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Whether `fd` is a terminal that the progress line can be drawn on (on
// Windows: a console that takes escape sequences).
bool IsTerminal(int fd);

// The width of the terminal on `fd` in columns; 0 when it is not known.
int TerminalColumns(int fd);

// Writes `text` (UTF-8) to `fd`, as above.  Best effort: false when a write
// failed.
bool WriteText(int fd, std::string_view text);

}  // namespace aap::host

#endif  // AAP_HOST_CONSOLE_H_
