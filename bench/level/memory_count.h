// Counting heap use of the whole process: malloc, calloc, realloc, the aligned allocations and
// free are wrapped (glibc's __libc_* functions do the work) so a benchmark can ask for the peak of
// live bytes between two points. Usable sizes are counted, which is what the process really holds.
#pragma once

#include <cstdint>

namespace memorycount {

// Starts counting from zero live bytes.
void start();
// The most bytes that were live at once since start(), and the bytes live now.
int64_t peak();
int64_t live();
void stop();

}  // namespace memorycount
