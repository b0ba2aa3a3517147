// A private X server (Xvfb) and programs run on it, with their output kept in files; and the
// polling wait that everything driving such a program uses instead of fixed sleeps.
// Relies on Xlib and POSIX processes.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace xsession {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Long enough for a loaded machine with a software renderer; only a failure waits this long.
constexpr milliseconds kPatience{30000};

// Polls `condition` every few milliseconds until it holds or `timeout` passes; true if it held.
// Gives up at once when a stop signal has come (stop_signals.h).
bool waitFor(const std::function<bool()>& condition, milliseconds timeout = kPatience);

// An Xvfb server of its own (1280 x 1024, 24 bits) and a connection to it; or a connection to a
// server that runs already, which is left running.
class XServer {
public:
    XServer();
    // The server named `existing` (":N"): for programs that must all share one server, as Wine's
    // programs share the desktop of their prefix.
    explicit XServer(const std::string& existing);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool started() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    const std::string& name() const { return name_; }  // ":N"

private:
    pid_t pid_ = -1;
    Display* display_ = nullptr;
    std::string name_;
};

// A program run on a server with Mesa's software renderer, its standard output and error kept in
// files.
class Process {
public:
    Process(const XServer& server, const std::string& program,
            const std::vector<std::string>& args);
    ~Process();  // ends the program if it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit code once the program has ended within `timeout`; -1 for a signal.
    std::optional<int> waitExit(milliseconds timeout = kPatience);
    bool running();
    // How the program ended, for a report: "exit code N" or "signal N (NAME)"; empty while it runs.
    std::string ending();
    std::string standardOutput() const;
    std::string standardError() const;

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    int status_ = 0;  // the wait status, once it has ended
    std::string directory_;
};

}  // namespace xsession
