// The stop request: one flag written by the signal handler and read by the waits.
#include "stop_signals.h"

#include <signal.h>

#include <cstdlib>

namespace xsession {

namespace {

volatile sig_atomic_t requested = 0;

void noteSignal(int signal) { requested = signal; }

}  // namespace

void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in poll or read returns at once to look at the flag.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int stopSignal() { return requested; }

void endBySignal(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
    std::_Exit(128 + signal);  // if the signal's default action does not end the process
}

}  // namespace xsession
