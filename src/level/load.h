// Loading a level without ending the program: the entry behind loadLevel, used directly by the
// tests, the fuzzer, the benchmarks and the level writer's round trips. Relies on level.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "level/level.h"

struct LoadOutcome {
    enum class Status {
        loaded,       // level is set; the caller releases it with freeLevel
        couldNotOpen, // the file could not be opened; openError holds errno
        failed,       // message and exitCode say why; nothing is left allocated
    };
    Status status = Status::failed;
    Level* level = nullptr;
    std::string message;  // the line loadLevel prints on standard error, without its newline
    int exitCode = 0;     // 2 for a damaged or short file, 1 for memory
    int openError = 0;
};

// Reads the level at path; never prints, never exits.
LoadOutcome tryLoadLevel(const char* path);

// Reads a level held in memory through the same file reading as tryLoadLevel; name becomes the
// level's path.
LoadOutcome tryLoadLevelFromMemory(const uint8_t* data, size_t size, const char* name);
