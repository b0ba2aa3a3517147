// The atomic file writer over the platform's file functions (platform/platform.h): a new file
// beside the target under a short name, written in binary mode, put on the disk, and renamed over
// the target in one step; the temporary file is removed on every failure and, once the cleanup is
// installed, when the user interrupts the program. Devices and pipes are written as they are.
#include "export/file_output.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace {

bool fail(const std::string& path, int error, std::string& message) {
    message = path + ": " + std::strerror(error);
    return false;
}

// ---- temporary files pending, for the cleanup on interruption ----------------------------------
// A fixed table the cleanup can read without allocating: one slot per file being written at once
// (one per export thread). A slot's name is complete before it is marked in use.

constexpr int kPendingSlots = 64;
constexpr size_t kPendingName = 4096;
struct PendingSlot {
    std::atomic<bool> inUse;
    char name[kPendingName];
};
PendingSlot pendingSlots[kPendingSlots];
// Which thread owns a slot: claimed before its name is written, released after it is cleared.
std::atomic_flag slotClaimed[kPendingSlots] = {};
// Threads between making a temporary file and noting it. The cleanup waits for them: an
// interruption is handled on any thread, and a file made on another one must not slip past it.
std::atomic<int> filesBeingMade{0};
// Set by the cleanup: no file is made after it has looked at the table.
std::atomic<bool> ending{false};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the cleanup reads these from a signal handler");

// Claims a slot for `name`; −1 when the name is too long or every slot is taken (the file is then
// written without the cleanup).
int notePending(const std::string& name) {
    if (name.size() >= kPendingName) return -1;
    for (int i = 0; i < kPendingSlots; ++i) {
        if (slotClaimed[i].test_and_set()) continue;
        std::memcpy(pendingSlots[i].name, name.c_str(), name.size() + 1);
        pendingSlots[i].inUse = true;
        return i;
    }
    return -1;
}

void forgetPending(int slot) {
    if (slot < 0) return;
    pendingSlots[slot].inUse = false;
    slotClaimed[slot].clear();
}

void removePendingFiles() {
    ending = true;
    // A thread noting its file is a few instructions from done, and cannot be this one: it holds
    // interruptions back meanwhile.
    while (filesBeingMade.load() != 0) {
    }
    for (PendingSlot& slot : pendingSlots)
        if (slot.inUse) removeFileNow(slot.name);
}

// A new temporary file beside `path`, noted for the cleanup in `slot`; null with errno set.
std::FILE* createPendingFile(const std::string& path, std::string& temporary, int& slot) {
    holdInterruptions(true);
    ++filesBeingMade;
    std::FILE* file = nullptr;
    int error = EINTR;  // the program is ending
    if (!ending) {
        file = createFileBeside(path, temporary);
        error = errno;
    }
    slot = file != nullptr ? notePending(temporary) : -1;
    --filesBeingMade;
    holdInterruptions(false);
    errno = error;
    return file;
}

bool writePieces(std::FILE* file, const std::vector<BytePiece>& pieces) {
    for (const BytePiece& piece : pieces) {
        if (piece.size > 0 && std::fwrite(piece.data, 1, piece.size, file) != piece.size)
            return false;
    }
    return true;
}

// A device or pipe, opened as it is and written without a temporary file.
bool writeDeviceOrPipe(const std::string& path, const std::vector<BytePiece>& pieces,
                       std::string& message) {
    std::FILE* file = openFile(path, "wb");
    if (file == nullptr) return fail(path, errno, message);
    const bool written = writeToStream(file, path, pieces, message);
    if (std::fclose(file) != 0 && written) return fail(path, errno, message);
    return written;
}

}  // namespace

void removeTemporaryFilesOnInterruption() { callOnInterruption(removePendingFiles); }

bool writeToStream(std::FILE* stream, const std::string& name,
                   const std::vector<BytePiece>& pieces, std::string& message) {
    errno = 0;
    if (!writePieces(stream, pieces) || std::fflush(stream) != 0) {
        // A stream whose writes fail without a reason (none of the C library's own) says EIO.
        return fail(name, errno != 0 ? errno : EIO, message);
    }
    return true;
}

bool writeFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string& message) {
    return writeFileAtomically(path, std::vector<BytePiece>{{bytes, size}}, message);
}

bool writeFileAtomically(const std::string& path, const std::vector<BytePiece>& pieces,
                         std::string& message) {
    if (isDeviceOrPipe(path)) return writeDeviceOrPipe(path, pieces, message);
    // The temporary file shares the target's folder, so that the rename never crosses devices.
    std::string temporary;
    int slot = -1;
    std::FILE* file = createPendingFile(path, temporary, slot);
    if (file == nullptr) return fail(path, errno, message);
    const auto abandon = [&](int error) {
        removeFile(temporary);
        forgetPending(slot);
        return fail(path, error, message);
    };
    if (!writePieces(file, pieces) || !flushToDisk(file)) {
        const int error = errno;
        std::fclose(file);
        return abandon(error);
    }
    if (std::fclose(file) != 0) return abandon(errno);
    if (!replaceFile(temporary, path)) return abandon(errno);
    forgetPending(slot);
    return true;
}
