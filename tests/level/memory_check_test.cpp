// The reader's memory check: what a level asks for against what the machine has, and a TR4 file
// whose small page chunk claims gigabytes refused before anything is allocated for it.
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "level/load.h"
#include "level/memory_check.h"

namespace {

TEST(MemoryCheck, RefusesOnlyWhatDoesNotFitAndSaysBothSizes) {
    const uint64_t mebibyte = 1024 * 1024;
    EXPECT_EQ(memoryRefusal("pages", 100 * mebibyte, 100 * mebibyte), "");
    EXPECT_EQ(memoryRefusal("pages", 4096 * mebibyte, 1024 * mebibyte),
              "pages: the level asks for 4096 MiB, more than the 1024 MiB of memory available");
    EXPECT_EQ(memoryRefusal("pages", 1, 0),
              "pages: the level asks for 1 MiB, more than the 0 MiB of memory available");
    // A level of 2000 pages (256 MiB of 16-bit texels) fits any machine that runs the tests.
    EXPECT_EQ(memoryRefusal("pages", 2000 * 131072ull, availableMemory()), "");
}

// The machine's memory is made small with an address-space limit, which is POSIX's.
#ifndef _WIN32
// The front of a TR4 file whose page chunk claims `pageBytes` and holds just enough compressed
// bytes that the chunk's own size check lets it pass.
std::vector<uint8_t> claimingTr4Front(uint32_t pageBytes) {
    std::vector<uint8_t> file = {'T', 'R', '4', 0, 0, 0, 0, 0, 0, 0};
    const auto put = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i) file.push_back(uint8_t(value >> (8 * i)));
    };
    put(0);  // chunk 1: nothing
    put(0);
    const uint32_t compressed = pageBytes / 1032 + 1;
    put(pageBytes);
    put(compressed);
    file.resize(file.size() + compressed, 0);
    return file;
}

TEST(MemoryCheck, AHugePageChunkIsRefusedBeforeItIsAllocated) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit and the sanitizer's shadow memory do not mix";
#endif
    const std::vector<uint8_t> file = claimingTr4Front(0x80000000u);  // 2 GiB of pages
    int results[2];
    ASSERT_EQ(pipe(results), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A machine with 512 MiB to spare.
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        FILE* status = std::fopen("/proc/self/status", "r");
        char line[256];
        unsigned long long mapped = 0;
        while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr)
            if (std::sscanf(line, "VmSize: %llu", &mapped) == 1) break;
        limit.rlim_cur = rlim_t(mapped * 1024 + 512ull * 1024 * 1024);
        setrlimit(RLIMIT_AS, &limit);
        const LoadOutcome outcome = tryLoadLevelFromMemory(file.data(), file.size(), "huge.tr4");
        const std::string report = std::to_string(outcome.exitCode) + " " + outcome.message;
        (void)!write(results[1], report.data(), report.size());
        _exit(0);
    }
    close(results[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(results[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(results[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(report.substr(0, 2), "1 ");
    EXPECT_NE(report.find("(TR4) chunk 2 (texture pages): the level asks for 2048 MiB, more than "
                          "the "),
              std::string::npos)
        << report;
}
#endif

}  // namespace
