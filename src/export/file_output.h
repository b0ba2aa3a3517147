// Writing a whole file so that a failure never leaves part of it behind: the bytes go to a
// temporary file in the target's folder, are flushed to the disk, and the temporary file is then
// renamed over the target. Devices and FIFOs (/dev/null, a pipe) are written straight, since
// renaming over them would replace them with a regular file. A process that installs the cleanup
// removes the temporary file it is writing when SIGINT or SIGTERM ends it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// False on failure, with `message` one line: the path and the system's reason.
bool writeFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string& message);

// The same for a file made of several pieces, written one after another.
struct BytePiece {
    const void* data;
    size_t size;
};
bool writeFileAtomically(const std::string& path, const std::vector<BytePiece>& pieces,
                         std::string& message);

// Writes the pieces to an open descriptor (standard output for "-o -"); false with `message`
// "NAME: reason" when a write fails.
bool writeToDescriptor(int fd, const std::string& name, const std::vector<BytePiece>& pieces,
                       std::string& message);

// True when `path` names an existing device or FIFO, which is written straight.
bool isSpecialOutput(const std::string& path);

// Installs handlers for SIGINT and SIGTERM that remove the temporary files being written and then
// end the process as the signal would have.
void removeTemporaryFilesOnSignals();

// True when `a` and `b` name the same existing file, through any path or link.
bool sameFile(const std::string& a, const std::string& b);
