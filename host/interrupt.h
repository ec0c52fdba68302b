// interrupt.h - stopping an import cleanly when the user or the system asks.
//
// While an InterruptWatch lives, SIGINT (Ctrl-C), SIGTERM and SIGHUP do not
// end the process at once: the first of them is noted, and the import stops
// at the next boundary between two calls into the module (ModuleSession
// checks after every call), unloads the company so that the module removes
// its scratch files, removes its temporary output and exits with 128 + the
// signal number.  The same signal again while it winds up ends the process
// at once.  On Windows the same holds for Ctrl+C, Ctrl+Break and the closing
// of the console (interrupt_windows.cpp tells their statuses).
//
// One file per platform: interrupt_posix.cpp, interrupt_windows.cpp.

#ifndef AAP_HOST_INTERRUPT_H_
#define AAP_HOST_INTERRUPT_H_

#include <string>

namespace aap::host {

class InterruptWatch {
  public:
    InterruptWatch();
    ~InterruptWatch();  // the default actions again
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;
};

// The signal noted, or 0.
int PendingInterrupt();

// "SIGTERM", ... ("Ctrl+C", ... on Windows)
std::string SignalName(int signal);

}  // namespace aap::host

#endif  // AAP_HOST_INTERRUPT_H_
