// The atomic file writer over POSIX calls: mkstemp beside the target under a short name, write,
// fsync, rename; the temporary file is removed on every failure and, once the cleanup is
// installed, on SIGINT and SIGTERM. Devices and FIFOs are opened and written as they are.
#include "export/file_output.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(const std::string& path, int error, std::string& message) {
    message = path + ": " + std::strerror(error);
    return false;
}

// ---- temporary files pending, for the signal handler --------------------------------------------
// A fixed table the handler can read without allocating: one slot per file being written at once
// (one per export thread). A slot's name is complete before it is marked in use.

constexpr int kPendingSlots = 64;
constexpr size_t kPendingName = 4096;
struct PendingSlot {
    volatile sig_atomic_t inUse;
    char name[kPendingName];
};
PendingSlot pendingSlots[kPendingSlots];
// Which thread owns a slot: claimed before its name is written, released after it is cleared.
std::atomic_flag slotClaimed[kPendingSlots] = {};

// Claims a slot for `name`; −1 when the name is too long or every slot is taken (the file is then
// written without the cleanup).
int notePending(const std::string& name) {
    if (name.size() >= kPendingName) return -1;
    for (int i = 0; i < kPendingSlots; ++i) {
        if (slotClaimed[i].test_and_set()) continue;
        std::memcpy(pendingSlots[i].name, name.c_str(), name.size() + 1);
        pendingSlots[i].inUse = 1;
        return i;
    }
    return -1;
}

void forgetPending(int slot) {
    if (slot < 0) return;
    pendingSlots[slot].inUse = 0;
    slotClaimed[slot].clear();
}

void removePendingAndExit(int signal) {
    for (PendingSlot& slot : pendingSlots)
        if (slot.inUse) unlink(slot.name);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

// A temporary name in the target's folder, short so that a target whose own name is as long as
// the system allows still has one: "FOLDER/.vk-XXXXXX".
std::string temporaryPattern(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + ".vk-XXXXXX";
}

bool writeAll(int fd, const std::vector<BytePiece>& pieces, int& error) {
    for (const BytePiece& piece : pieces) {
        const char* data = static_cast<const char*>(piece.data);
        size_t written = 0;
        while (written < piece.size) {
            const ssize_t n = write(fd, data + written, piece.size - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                return false;
            }
            written += size_t(n);
        }
    }
    return true;
}

// A device or FIFO, opened as it is and written without a temporary file.
bool writeSpecial(const std::string& path, const std::vector<BytePiece>& pieces,
                  std::string& message) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return fail(path, errno, message);
    int error = 0;
    const bool written = writeAll(fd, pieces, error);
    if (close(fd) != 0 && written) return fail(path, errno, message);
    return written ? true : fail(path, error, message);
}

}  // namespace

bool isSpecialOutput(const std::string& path) {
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

void removeTemporaryFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = removePendingAndExit;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool writeToDescriptor(int fd, const std::string& name, const std::vector<BytePiece>& pieces,
                       std::string& message) {
    int error = 0;
    return writeAll(fd, pieces, error) ? true : fail(name, error, message);
}

bool writeFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string& message) {
    return writeFileAtomically(path, std::vector<BytePiece>{{bytes, size}}, message);
}

bool writeFileAtomically(const std::string& path, const std::vector<BytePiece>& pieces,
                         std::string& message) {
    if (isSpecialOutput(path)) return writeSpecial(path, pieces, message);
    // The temporary name shares the target's folder, so that the rename never crosses devices.
    std::string pattern = temporaryPattern(path);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The file is made and noted for the signal handler with the signals held back, so that no
    // signal finds it made and not yet noted.
    sigset_t held, before;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &held, &before);
    const int fd = mkstemp(name.data());
    const int openError = errno;
    const int slot = fd >= 0 ? notePending(name.data()) : -1;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (fd < 0) return fail(path, openError, message);
    const std::string temporary(name.data());
    const auto abandon = [&](int error, bool open) {
        if (open) close(fd);
        unlink(temporary.c_str());
        forgetPending(slot);
        return fail(path, error, message);
    };
    // mkstemp makes the file private; a written file gets the usual permissions. The mask is read
    // once: reading it sets it, which threads writing at once must not do.
    static const mode_t mask = [] {
        const mode_t current = umask(0);
        umask(current);
        return current;
    }();
    if (fchmod(fd, 0666 & ~mask) != 0) return abandon(errno, true);
    int error = 0;
    if (!writeAll(fd, pieces, error)) return abandon(error, true);
    if (fsync(fd) != 0) return abandon(errno, true);
    if (close(fd) != 0) return abandon(errno, false);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return abandon(errno, false);
    forgetPending(slot);
    return true;
}
