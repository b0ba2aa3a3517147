// Private Xvfb servers and the programs started on them: fork and exec, output into files of a
// temporary folder, exit codes collected without blocking; every wait gives up on a stop signal.
#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "stop_signals.h"

namespace xsession {

bool waitFor(const std::function<bool()>& condition, milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (true) {
        // The condition runs before the deadline check, so a zero timeout still tests it once. A
        // condition already true wins even after a stop signal.
        if (condition()) return true;
        if (Clock::now() > end || stopSignal() != 0) return false;
        // Between tests it sleeps 15 ms, so the true period is that plus the condition's own run
        // time.
        std::this_thread::sleep_for(milliseconds(15));
    }
}

namespace {

// Requests on windows that have just gone away (a viewer that ended) are no reason to stop.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XServer::XServer() {
    // Xlib's error handler is process-wide, so it covers every Display opened afterwards.
    XSetErrorHandler(ignoreXErrors);
    int fds[2];
    // If pipe fails, pid_ stays -1 and display_ null, so started() is false and the destructor
    // does nothing.
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // -displayfd makes Xvfb choose a free display number and write it to this descriptor,
        // which pipe leaves open across exec.
        const std::string fd = std::to_string(fds[1]);
        // -noreset: the server would otherwise reset whenever its last client leaves.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // This line runs only if exec failed; _exit keeps the child from running the parent's exit
        // handlers or flushing its copied stdio buffers.
        _exit(127);
    }
    // With the parent's write end closed, read returns 0 once Xvfb closes its end or dies, which
    // ends the loop below early.
    close(fds[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    const auto end = Clock::now() + kPatience;
    // The loop reads until a newline, the deadline or a stop signal: "42\n" makes name_ ":42".
    while (Clock::now() < end && number.find('\n') == std::string::npos && stopSignal() == 0) {
        // poll waits at most 100 ms, so the deadline and the stop flag are checked at least that
        // often; a signal interrupting poll also lands here.
        if (poll(&waiting, 1, 100) <= 0) continue;
        char buffer[32];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, size_t(got));
    }
    close(fds[0]);
    // Without a display number display_ stays null, but pid_ is set, so the destructor still ends
    // Xvfb.
    if (number.find('\n') == std::string::npos) return;
    name_ = ":" + number.substr(0, number.find('\n'));
    display_ = XOpenDisplay(name_.c_str());
}

XServer::XServer(const std::string& existing) : name_(existing) {
    XSetErrorHandler(ignoreXErrors);
    display_ = XOpenDisplay(name_.c_str());
}

XServer::~XServer() {
    // The connection is closed before the server is told to end; waitpid then reaps it.
    if (display_ != nullptr) XCloseDisplay(display_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

Process::Process(const XServer& server, const std::string& program,
                 const std::vector<std::string>& args) {
    char pattern[] = "/tmp/velkorin-run-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, giving a fresh folder name for this run.
    if (mkdtemp(pattern) != nullptr) directory_ = pattern;
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open((directory_ + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((directory_ + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // The child gets DISPLAY naming this server, and LIBGL_ALWAYS_SOFTWARE asks Mesa for its
        // software renderer.
        setenv("DISPLAY", server.name().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // execv takes `program` as a path with no PATH search, and that path also becomes argv[0].
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

Process::~Process() {
    // Only a program whose exit has not yet been collected is killed and reaped, so no zombie is
    // left behind.
    if (pid_ > 0 && !exitCode_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (!directory_.empty()) {
        // The two files go first because rmdir removes only an empty folder.
        std::remove((directory_ + "/stdout").c_str());
        std::remove((directory_ + "/stderr").c_str());
        rmdir(directory_.c_str());
    }
}

std::optional<int> Process::waitExit(milliseconds timeout) {
    // Once collected, the exit code is cached and waitpid is never called again for this pid.
    if (exitCode_) return exitCode_;
    waitFor(
        [&] {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
            status_ = status;
            // Any end other than a normal exit, a signal included, gives -1. status_ keeps the
            // full status for ending().
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        },
        timeout);
    return exitCode_;
}

// A zero timeout makes this one non-blocking check, and it also collects an exit that has just
// happened.
bool Process::running() { return !waitExit(milliseconds(0)).has_value(); }

std::string Process::ending() {
    // running() collects a fresh exit first, so status_ is filled in before it is read below.
    if (running()) return "";
    if (WIFSIGNALED(status_)) {
        const int signal = WTERMSIG(status_);
        return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "exit code " + std::to_string(*exitCode_);
}

namespace {

std::string fileText(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

std::string Process::standardOutput() const { return fileText(directory_ + "/stdout"); }
std::string Process::standardError() const { return fileText(directory_ + "/stderr"); }

}  // namespace xsession
