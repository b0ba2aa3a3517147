// The atomic file writer over the platform's file functions (platform/platform.h): a new file
// beside the target, written in binary mode, put on the disk, and renamed over the target in one
// step; the temporary file is removed on every failure.
#include "export/file_output.h"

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

}  // namespace

bool writeFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string& message) {
    return writeFileAtomically(path, std::vector<BytePiece>{{bytes, size}}, message);
}

bool writeFileAtomically(const std::string& path, const std::vector<BytePiece>& pieces,
                         std::string& message) {
    // The temporary file shares the target's folder, so that the rename never crosses devices.
    std::string temporary;
    std::FILE* file = createFileBeside(path, temporary);
    if (file == nullptr) return fail(path, errno, message);
    const auto abandon = [&](int error) {
        removeFile(temporary);
        return fail(path, error, message);
    };
    for (const BytePiece& piece : pieces) {
        if (piece.size > 0 && std::fwrite(piece.data, 1, piece.size, file) != piece.size) {
            const int error = errno;
            std::fclose(file);
            return abandon(error);
        }
    }
    if (!flushToDisk(file)) {
        const int error = errno;
        std::fclose(file);
        return abandon(error);
    }
    if (std::fclose(file) != 0) return abandon(errno);
    if (!replaceFile(temporary, path)) return abandon(errno);
    return true;
}
