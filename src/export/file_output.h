// Writing a whole file so that a failure never leaves part of it behind: the bytes go to a
// temporary file in the target's folder, are flushed to the disk, and the temporary file is then
// renamed over the target. Devices and pipes (/dev/null, a FIFO, NUL on Windows) are written
// straight, since renaming over them would replace them with a regular file. A program that
// installs the cleanup removes the temporary files it is writing when the user interrupts it.
#pragma once

#include <cstddef>
#include <cstdio>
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

// Writes the pieces to an open stream and flushes it (standard output for "-o -"); false with
// `message` "NAME: reason" when a write fails.
bool writeToStream(std::FILE* stream, const std::string& name,
                   const std::vector<BytePiece>& pieces, std::string& message);

// Has the temporary files being written removed when SIGINT or SIGTERM (Ctrl+C on Windows)
// ends the program.
void removeTemporaryFilesOnInterruption();
