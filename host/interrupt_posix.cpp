// interrupt_posix.cpp - noting SIGINT, SIGTERM and SIGHUP (see interrupt.h).

#include <csignal>
#include <cstring>
#include <iterator>

#include "interrupt.h"

namespace aap::host {
namespace {

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t notedSignal = 0;
struct sigaction previous[std::size(kWatched)];

void NoteSignal(int signal) {
    if (notedSignal == 0) notedSignal = signal;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    notedSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    // Calls under way go on (SA_RESTART); the handler is used once, so that a
    // second signal ends the process at once (SA_RESETHAND).
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kWatched); ++i) {
        ::sigaction(kWatched[i], &action, &previous[i]);
    }
}

InterruptWatch::~InterruptWatch() {
    for (std::size_t i = 0; i < std::size(kWatched); ++i) {
        ::sigaction(kWatched[i], &previous[i], nullptr);
    }
}

int PendingInterrupt() {
    return notedSignal;
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace aap::host
