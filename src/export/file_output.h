// Writing a whole file so that a failure never leaves part of it behind: the bytes go to a
// temporary file in the target's folder, are flushed to the disk, and the temporary file is then
// renamed over the target.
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
