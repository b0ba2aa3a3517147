// Writing a whole file so that a failure never leaves part of it behind: the bytes go to a
// temporary file in the target's folder, are flushed to the disk, and the temporary file is then
// renamed over the target.
#pragma once

#include <cstddef>
#include <string>

// False on failure, with `message` one line: the path and the system's reason.
bool writeFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string& message);
