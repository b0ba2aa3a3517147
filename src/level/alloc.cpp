// The zero-filling allocation behind every table of a Level, its unfilled twin for tables that a
// read fills whole, and the null-tolerant release. A failed allocation is fatal (exit code 1)
// through failLoad.
#include <cstdio>
#include <cstdlib>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/level.h"

namespace {

[[noreturn]] void failAllocation(size_t size) {
    char message[64];
    std::snprintf(message, sizeof message, "malloc(%zu) failed, exiting...", size);
    failLoad(1, message);
}

}  // namespace

void* allocZeroed(size_t size) {
    if (size == 0) return nullptr;
    // calloc hands back zeroed memory; for large blocks the pages come zeroed from the system,
    // which saves a pass over them.
    void* block = std::calloc(1, size);
    if (block == nullptr) failAllocation(size);
    return block;
}

void* allocForFullRead(size_t size) {
    if (size == 0) return nullptr;
    void* block = std::malloc(size);
    if (block == nullptr) failAllocation(size);
    return block;
}

void freeIfSet(void* pointer) {
    if (pointer != nullptr) std::free(pointer);
}
