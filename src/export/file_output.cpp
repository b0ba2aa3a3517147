// The atomic file writer over POSIX calls: mkstemp beside the target, write, fsync, rename; the
// temporary file is removed on every failure.
#include "export/file_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(const std::string& path, int error, std::string& message) {
    message = path + ": " + std::strerror(error);
    return false;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string& message) {
    return writeFileAtomically(path, std::vector<BytePiece>{{bytes, size}}, message);
}

bool writeFileAtomically(const std::string& path, const std::vector<BytePiece>& pieces,
                         std::string& message) {
    // The temporary name shares the target's folder, so that the rename never crosses devices.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return fail(path, errno, message);
    const std::string temporary(name.data());
    const auto abandon = [&](int error) {
        close(fd);
        unlink(temporary.c_str());
        return fail(path, error, message);
    };
    // mkstemp makes the file private; a written file gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) return abandon(errno);
    for (const BytePiece& piece : pieces) {
        const char* data = static_cast<const char*>(piece.data);
        size_t written = 0;
        while (written < piece.size) {
            const ssize_t n = write(fd, data + written, piece.size - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                return abandon(errno);
            }
            written += size_t(n);
        }
    }
    if (fsync(fd) != 0) return abandon(errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return fail(path, error, message);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return fail(path, error, message);
    }
    return true;
}
