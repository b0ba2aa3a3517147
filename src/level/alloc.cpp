// The zero-filling allocation behind every table of a Level, and its null-tolerant release.
// A failed allocation is fatal (exit code 1) through failLoad.
#include <cstdio>
#include <cstdlib>

#include "level/failure.h"
#include "level/level.h"

void* allocZeroed(size_t size) {
    if (size == 0) return nullptr;
    // calloc hands back zeroed memory; for large blocks the pages come zeroed from the system,
    // which saves a pass over them.
    void* block = std::calloc(1, size);
    if (block == nullptr) {
        char message[64];
        std::snprintf(message, sizeof message, "malloc(%zu) failed, exiting...", size);
        failLoad(1, message);
    }
    return block;
}

void freeIfSet(void* pointer) {
    if (pointer != nullptr) std::free(pointer);
}
