// The wrapped allocation functions behind memory_count.h. They replace the C library's by symbol
// interposition in this executable only; counting is off unless a benchmark turns it on.
#include "memory_count.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>

extern "C" {
// The C library's own allocation functions, which the wrappers below call so that the counting
// malloc and free never call themselves.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

// Shared by every thread; the totals only change while this flag is on.
std::atomic<bool> counting{false};
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

void added(void* pointer) {
    if (!pointer || !counting.load(std::memory_order_relaxed)) return;
    // Counts the usable size of the block, which may be larger than the size asked for.
    const int64_t now = liveBytes += static_cast<int64_t>(malloc_usable_size(pointer));
    int64_t peak = peakBytes.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads peak, so the loop ends once this thread stores now
    // or another thread has stored a value at least as large.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void removed(void* pointer) {
    if (!pointer || !counting.load(std::memory_order_relaxed)) return;
    liveBytes -= static_cast<int64_t>(malloc_usable_size(pointer));
}

}  // namespace

namespace memorycount {

void start() {
    liveBytes = 0;
    peakBytes = 0;
    counting = true;
}
int64_t peak() { return peakBytes; }
int64_t live() { return liveBytes; }
void stop() { counting = false; }

}  // namespace memorycount

extern "C" {

void* malloc(size_t size) {
    void* pointer = __libc_malloc(size);
    added(pointer);
    return pointer;
}

void* calloc(size_t count, size_t size) {
    void* pointer = __libc_calloc(count, size);
    added(pointer);
    return pointer;
}

void* realloc(void* pointer, size_t size) {
    // The old block is subtracted before realloc, while its usable size can still be read; if
    // realloc fails with a nonzero size the old block is still held and is added back, and a zero
    // size that returns null adds nothing.
    removed(pointer);
    void* moved = __libc_realloc(pointer, size);
    added(moved ? moved : (size ? pointer : nullptr));
    return moved;
}

void free(void* pointer) {
    removed(pointer);
    __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size) {
    void* pointer = __libc_memalign(alignment, size);
    added(pointer);
    return pointer;
}

// Goes through memalign so the block is counted exactly once.
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** result, size_t alignment, size_t size) {
    void* pointer = memalign(alignment, size);
    if (!pointer) return 12;  // ENOMEM
    *result = pointer;
    return 0;
}

}  // extern "C"
