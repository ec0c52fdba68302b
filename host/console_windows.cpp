// console_windows.cpp - standard streams and consoles on Windows (see
// console.h): UTF-8 text becomes UTF-16 for a console (WriteConsoleW) and
// stays UTF-8 for a file or a pipe.

// windows.h before shellapi.h, which builds on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

#include "console.h"
#include "windows_text.h"

namespace aap::host {
namespace {

// _get_osfhandle gives -1 for a descriptor that is not open, which is INVALID_HANDLE_VALUE here,
// and IsConsole turns it away.
HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// Files and pipes fail GetConsoleMode, so only a real console is true here; WriteText sends
// everything else through _write as plain bytes.
bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode);
}

// How many bytes at the start of `text` are whole UTF-8 characters: a
// character cut by the end of a buffer waits for its other bytes.
std::size_t WholeCharacters(std::string_view text) {
    // back counts the continuation bytes (10xxxxxx) at the end, at most 3, since no UTF-8
    // character has more; for text ending in E2 82, back is 1 and the lead byte is E2.
    std::size_t back = 0;
    while (back < 3 && back < text.size() &&
           (static_cast<unsigned char>(text[text.size() - 1 - back]) & 0xC0) == 0x80) {
        ++back;
    }
    // Nothing but continuation bytes (or empty text) leaves no lead byte to judge by, so
    // everything is passed on as it is.
    if (back == text.size()) return text.size();
    const auto lead = static_cast<unsigned char>(text[text.size() - 1 - back]);
    // A lead byte below 0xC0 is ASCII and counts as 1; with E2 the length is 3, more than back + 1
    // = 2, so the 2 bytes of the cut character are held back.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > back + 1 ? text.size() - 1 - back : text.size();
}

// All of the text is converted to UTF-16 first and then written in chunks of at most 8192 units; a
// write that takes 0 units counts as a failure, since otherwise left would never shrink and the
// loop would not end.
bool WriteConsole(HANDLE console, std::string_view text) {
    const std::wstring wide = WideFromUtf8(text);
    const wchar_t* at = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = left > 8192 ? 8192 : static_cast<DWORD>(left);
        if (!::WriteConsoleW(console, at, chunk, &written, nullptr) || written == 0) return false;
        at += written;
        left -= written;
    }
    return true;
}

// The stream buffer of std::cout or std::cerr on a console.
class ConsoleBuffer final : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

  protected:
    // Single characters collect in pending_ and are written once 4096 bytes have gathered; a
    // failed write returns eof, which tells the stream that output failed.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) pending_ += traits_type::to_char_type(c);
        if (pending_.size() >= 4096 && sync() != 0) return traits_type::eof();
        return traits_type::not_eof(c);
    }
    // Blocks are appended whole, and a failed write reports 0 characters taken, which puts the
    // stream in a failed state.
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        pending_.append(text, static_cast<std::size_t>(size));
        if (pending_.size() >= 4096 && sync() != 0) return 0;
        return size;
    }
    // Only whole characters go to the console: with 4096 bytes pending that end in E2 82, 4094 are
    // written and the 2 cut bytes stay in pending_ for the next call; they are dropped from
    // pending_ even when the write fails.
    int sync() override {
        const std::size_t whole = WholeCharacters(pending_);
        const bool written = WriteConsole(console_, std::string_view(pending_).substr(0, whole));
        pending_.erase(0, whole);
        return written ? 0 : -1;
    }

  private:
    HANDLE console_;
    std::string pending_;
};

// A stream counts as closed when either the Win32 standard handle or the C runtime descriptor is
// missing (_get_osfhandle gives -1 or -2); NUL is then opened in its place, and SetStdHandle makes
// the Win32 handle agree with the descriptor.
bool ReopenIfClosed(DWORD which, int fd) {
    const HANDLE handle = ::GetStdHandle(which);
    const intptr_t osf = ::_get_osfhandle(fd);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && osf != -1 && osf != -2) {
        return false;
    }
    const int opened = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (opened >= 0 && opened != fd) {
        ::_dup2(opened, fd);
        ::_close(opened);
    }
    ::SetStdHandle(which, HandleOf(fd));
    return true;
}

}  // namespace

StandardStreams OpenClosedStandardStreams() {
    StandardStreams streams;
    streams.inputClosed = ReopenIfClosed(STD_INPUT_HANDLE, 0);
    streams.outputClosed = ReopenIfClosed(STD_OUTPUT_HANDLE, 1);
    streams.errorClosed = ReopenIfClosed(STD_ERROR_HANDLE, 2);
    // Bytes as they are: the program writes UTF-8 and CR LF where it means it.
    ::_setmode(1, _O_BINARY);
    ::_setmode(2, _O_BINARY);
    return streams;
}

// The console buffers put into std::cout and std::cerr, and the buffers they replaced, which the
// destructor puts back.
struct ConsoleText::Streams {
    std::unique_ptr<ConsoleBuffer> out;
    std::unique_ptr<ConsoleBuffer> err;
    std::streambuf* previousOut = nullptr;
    std::streambuf* previousErr = nullptr;
    DWORD errorMode = 0;  // the console's mode, which IsTerminal() may change
    bool errorIsConsole = false;
};

ConsoleText::ConsoleText() : streams_(std::make_unique<Streams>()) {
    // The mode is saved before IsTerminal can turn on virtual terminal processing, so that the
    // destructor can restore it; this is done for standard error only.
    streams_->errorIsConsole = ::GetConsoleMode(HandleOf(2), &streams_->errorMode);
    if (const HANDLE out = HandleOf(1); IsConsole(out)) {
        // The old buffer is flushed before it is swapped out, so that text already queued reaches
        // the output ahead of anything written through the new buffer.
        std::cout.flush();
        streams_->out = std::make_unique<ConsoleBuffer>(out);
        streams_->previousOut = std::cout.rdbuf(streams_->out.get());
    }
    if (const HANDLE err = HandleOf(2); IsConsole(err)) {
        streams_->err = std::make_unique<ConsoleBuffer>(err);
        streams_->previousErr = std::cerr.rdbuf(streams_->err.get());
    }
}

// Text still pending in the console buffers is flushed before the old buffers return, because the
// ConsoleBuffers are destroyed with streams_ right after this.
ConsoleText::~ConsoleText() {
    if (streams_->out) {
        std::cout.flush();
        std::cout.rdbuf(streams_->previousOut);
    }
    if (streams_->err) {
        std::cerr.flush();
        std::cerr.rdbuf(streams_->previousErr);
    }
    if (streams_->errorIsConsole) ::SetConsoleMode(HandleOf(2), streams_->errorMode);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    // Arguments are taken from the UTF-16 command line and converted to UTF-8, and argv is
    // ignored; argv is used only when CommandLineToArgvW fails.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

bool IsTerminal(int fd) {
    const HANDLE console = HandleOf(fd);
    DWORD mode = 0;
    // A file or a pipe is never a terminal; a console counts as one only when virtual terminal
    // processing is on already or can be turned on.
    if (!::GetConsoleMode(console, &mode)) return false;
    // The progress line is redrawn with "\r" and erased with ESC [ K.
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
           ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

int TerminalColumns(int fd) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(HandleOf(fd), &info)) return 0;
    // The width of the visible window, not of the screen buffer; Left and Right are both
    // inclusive, so Left 0 and Right 119 give 120 columns.
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    return columns > 0 ? columns : 0;
}

bool WriteText(int fd, std::string_view text) {
    const HANDLE handle = HandleOf(fd);
    // A console gets UTF-16 through WriteConsoleW; anything else gets the UTF-8 bytes in chunks of
    // at most 2^30, because _write takes an unsigned count and returns an int.
    if (IsConsole(handle)) return WriteConsole(handle, text);
    while (!text.empty()) {
        const unsigned chunk =
            text.size() > 0x40000000 ? 0x40000000u : static_cast<unsigned>(text.size());
        const int written = ::_write(fd, text.data(), chunk);
        // A write of 0 bytes or an error ends the whole write as a failure.
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace aap::host
