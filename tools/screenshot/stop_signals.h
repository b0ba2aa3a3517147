// SIGTERM and SIGINT as a request to stop: the handler only notes the signal, and the waits of
// the X session library end early once one has come, so that the caller unwinds and the
// destructors stop its server and programs and remove their scratch folders. Relies on POSIX.
#pragma once

namespace xsession {

// Installs the handlers (programs that want this call it once, first; the tests do not).
void stopOnSignals();
// The signal that asked to stop, or 0.
int stopSignal();
// Ends the process by `signal` with its default action, so that the parent sees why it ended.
[[noreturn]] void endBySignal(int signal);

}  // namespace xsession
