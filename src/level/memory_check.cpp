// The memory check of the level reader: on Linux MemAvailable from /proc/meminfo, capped by
// RLIMIT_AS less what the process already maps; on Windows what the process can still commit;
// compared with what a section asks for.
#include "level/memory_check.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "level/failure.h"

#if defined(__linux__)
#include <sys/resource.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace {

constexpr uint64_t kUnknown = UINT64_MAX;

#if defined(__linux__)
// A "Name:  N kB" line of a /proc file, in bytes; kUnknown when absent.
uint64_t procValue(const char* file, const char* name) {
    std::FILE* stream = std::fopen(file, "r");
    if (stream == nullptr) return kUnknown;
    char line[256];
    uint64_t value = kUnknown;
    const size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, stream) != nullptr) {
        unsigned long long kilobytes = 0;
        if (std::strncmp(line, name, length) == 0 &&
            std::sscanf(line + length, " %llu", &kilobytes) == 1) {
            value = uint64_t(kilobytes) * 1024;
            break;
        }
    }
    std::fclose(stream);
    return value;
}
#endif

}  // namespace

uint64_t availableMemory() {
#if defined(__linux__)
    uint64_t available = procValue("/proc/meminfo", "MemAvailable:");
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const uint64_t mapped = procValue("/proc/self/status", "VmSize:");
        const uint64_t cap = uint64_t(limit.rlim_cur);
        const uint64_t left = mapped == kUnknown ? cap : mapped < cap ? cap - mapped : 0;
        if (left < available) available = left;
    }
    return available;
#elif defined(_WIN32)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return kUnknown;
    const uint64_t commit = status.ullAvailPageFile;
    const uint64_t addresses = status.ullAvailVirtual;
    return commit < addresses ? commit : addresses;
#else
    return kUnknown;
#endif
}

std::string memoryRefusal(const char* what, uint64_t asked, uint64_t available) {
    if (asked <= available) return std::string();
    const uint64_t mebibyte = 1024 * 1024;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s: the level asks for %" PRIu64 " MiB, more than the %" PRIu64
                  " MiB of memory available",
                  what, (asked + mebibyte - 1) / mebibyte, available / mebibyte);
    return line;
}

void requireMemoryFor(const char* what, uint64_t asked) {
    const std::string refusal = memoryRefusal(what, asked, availableMemory());
    if (!refusal.empty()) failLoad(1, refusal);
}
