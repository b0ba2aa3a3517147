// Whether the machine can hold what a level asks for, checked before the reader allocates it: a
// small compressed chunk may claim gigabytes, which the reader would otherwise fill in full.
// Relies on the system's memory figures (Linux: /proc/meminfo and the address-space limit).
#pragma once

#include <cstdint>
#include <string>

// Bytes the process can still take: the system's available memory, or less when an address-space
// limit is set; UINT64_MAX when neither is known.
uint64_t availableMemory();

// The line that refuses `asked` bytes for `what` when they exceed `available`; empty when they
// fit. "texture pages: the level asks for 4096 MiB, more than the 1024 MiB of memory available".
std::string memoryRefusal(const char* what, uint64_t asked, uint64_t available);

// Ends the load (exit code 1, as for memory that runs out) when `asked` bytes for `what` do not
// fit in the memory available.
void requireMemoryFor(const char* what, uint64_t asked);
