// The platform functions on Linux and other POSIX systems: the C library and POSIX calls as they
// are. There is no file dialog and every program has somewhere to write its messages.
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    std::string pattern = target + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return nullptr;
    // mkstemp makes the file private; a written file gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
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

std::FILE* openBytes(const void* data, size_t size) {
    // fmemopen refuses a buffer of no bytes on some C libraries; an empty stream reads the same.
    static uint8_t empty = 0;
    void* bytes = size == 0 ? &empty : const_cast<void*>(data);
    return fmemopen(bytes, size, "rb");
}
