// interrupt_windows.cpp - noting Ctrl+C, Ctrl+Break and the closing of the
// console (see interrupt.h), through SetConsoleCtrlHandler.
//
// The handler runs on a thread of its own.  The first event is noted and
// the import goes on to its next call boundary, as after a signal on
// Linux, with the exit status of the matching signal: 130 for Ctrl+C (as
// SIGINT), 149 for Ctrl+Break (128 + SIGBREAK, 21), 129 for a console that
// is closed, a user who logs off or a system that shuts down (as SIGHUP).
// A second Ctrl+C or Ctrl+Break goes on to the system's own handler, which
// ends the process at once.  For the closing events the system ends the
// process as soon as the handler returns (or after a few seconds): the
// handler waits, so that the import winds up first.

#include <windows.h>

#include <csignal>

#include "interrupt.h"

namespace aap::host {
namespace {

constexpr int kCtrlC = SIGINT;
constexpr int kCtrlBreak = SIGBREAK;
constexpr int kConsoleGone = 1;  // SIGHUP's number

volatile LONG notedEvent = 0;

BOOL WINAPI NoteConsoleEvent(DWORD event) {
    int code = 0;
    switch (event) {
        case CTRL_C_EVENT:
            code = kCtrlC;
            break;
        case CTRL_BREAK_EVENT:
            code = kCtrlBreak;
            break;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            code = kConsoleGone;
            break;
        default:
            return FALSE;
    }
    const bool first = ::InterlockedCompareExchange(&notedEvent, code, 0) == 0;
    if (code == kConsoleGone) {
        // The main thread's exit ends the process, this thread with it.
        ::Sleep(INFINITE);
    }
    return first ? TRUE : FALSE;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    notedEvent = 0;
    ::SetConsoleCtrlHandler(NoteConsoleEvent, TRUE);
}

InterruptWatch::~InterruptWatch() {
    ::SetConsoleCtrlHandler(NoteConsoleEvent, FALSE);
}

int PendingInterrupt() {
    return static_cast<int>(notedEvent);
}

std::string SignalName(int signal) {
    switch (signal) {
        case kCtrlC:
            return "Ctrl+C";
        case kCtrlBreak:
            return "Ctrl+Break";
        case kConsoleGone:
            return "the closing of the console";
        default:
            return "event " + std::to_string(signal);
    }
}

}  // namespace aap::host
