// The platform functions on Linux and other POSIX systems: the C library and POSIX calls as they
// are. There is no file dialog and every program has somewhere to write its messages.
#include "platform/platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void showMessagesWithoutConsole(const char*) {}

void printForUser(const char* text) { std::fputs(text, stdout); }

void useBinaryStandardStreams() {}

std::optional<std::string> askForLevelFile() { return std::nullopt; }

void retitleCurrentWindow(const char*) {}

const char kPathSeparators[] = "/";

std::FILE* openFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::FILE* createFileBeside(const std::string& target, std::string& name) {
    const size_t slash = target.find_last_of('/');
    std::string pattern = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                          ".vk-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return nullptr;
    // mkstemp makes the file private; a written file gets the usual permissions. The mask is read
    // once: reading it means setting it, which threads making files at once must not do.
    static const mode_t mask = [] {
        const mode_t current = umask(0);
        umask(current);
        return current;
    }();
    std::FILE* file = fchmod(fd, 0666 & ~mask) == 0 ? fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        const int error = errno;
        close(fd);
        unlink(pattern.c_str());
        errno = error;
        return nullptr;
    }
    name = pattern;
    return file;
}

bool flushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
    while (fsync(fileno(file)) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool isDeviceOrPipe(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return false;
    return S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) || S_ISFIFO(status.st_mode) ||
           S_ISSOCK(status.st_mode);
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first, second;
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {

void (*interruptionCleanup)() = nullptr;

void cleanUpAndEnd(int signal) {
    interruptionCleanup();
    std::signal(signal, SIG_DFL);
    raise(signal);
}

sigset_t interruptions() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

void callOnInterruption(void (*cleanup)()) {
    interruptionCleanup = cleanup;
    struct sigaction action {};
    action.sa_handler = cleanUpAndEnd;
    // While one interruption cleans up, a second one waits rather than ending the program first.
    action.sa_mask = interruptions();
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void holdInterruptions(bool hold) {
    const sigset_t set = interruptions();
    pthread_sigmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

void removeFileNow(const char* path) { unlink(path); }

std::FILE* openBytes(const void* data, size_t size) {
    // fmemopen refuses a buffer of no bytes on some C libraries; an empty stream reads the same.
    static uint8_t empty = 0;
    void* bytes = size == 0 ? &empty : const_cast<void*>(data);
    return fmemopen(bytes, size, "rb");
}
