// Hostile counts in small files: the reader must end with the short read (or the refusal) before
// it allocates for a read that cannot be satisfied, or for meshes whose byte total does not fit
// in 32 bits. Each case runs in a child process whose address space is capped a little above
// what it uses, so an allocation for the count would fail with "malloc" and exit code 1 instead.
// (AddressSanitizer reserves far more address space than any cap allows, so these run in the
// plain build only.)
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "level_bytes.h"

namespace leveltest {
namespace {

constexpr uint64_t kHeadroom = uint64_t{384} << 20;

void capAddressSpace() {
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + kHeadroom;
    setrlimit(RLIMIT_AS, &limit);
}

// Loads in the capped child and ends it with the outcome's line and exit code.
[[noreturn]] void loadCapped(const std::vector<uint8_t>& file) {
    capAddressSpace();
    LoadOutcome outcome = tryLoadLevelFromMemory(file.data(), file.size(), "hostile");
    freeLevel(outcome.level);
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    std::_Exit(outcome.status == LoadOutcome::Status::loaded ? 0 : outcome.exitCode);
}

struct HostileCase {
    const char* name;
    std::vector<uint8_t> file;
    std::string message;
};

// A level of the generation that ends with the given section.
std::vector<uint8_t> withSection(int generation, Bytes LevelSections::*section, const Bytes& bytes) {
    LevelSections sections = emptyLevel(generation);
    sections.*section = bytes;
    return levelFileEndingWith(sections, section);
}

std::vector<HostileCase> hostileCases() {
    std::vector<HostileCase> cases;
    cases.push_back({"TR1 8-bit pages", withSection(1, &LevelSections::pages, Bytes().u32(16000)),
                     "fread(buffer, 65536, 16000, fp) returned 0"});
    cases.push_back({"TR2 pages", withSection(2, &LevelSections::pages, Bytes().u32(8000).fill(200000)),
                     "fread(buffer, 65536, 8000, fp) returned 3"});
    cases.push_back({"TR4 chunk 2",
                     withSection(4, &LevelSections::chunk2,
                                 Bytes().u32(32767u * 131072u).u32(4200000).fill(10)),
                     "fread(buffer, 4200000, 1, fp) returned 0"});
    {
        LevelSections sections = emptyLevel(4);
        sections.chunk4 = Bytes().u32(0xF0000000u).u32(4000000).fill(10);
        cases.push_back({"TR4 chunk 4", levelFile(sections), "fread(buffer, 4000000, 1, fp) returned 0"});
    }
    cases.push_back({"room geometry",
                     withSection(2, &LevelSections::rooms, Bytes().u32(0).u16(1).fill(16).u32(0x7FFFFFFF)),
                     "fread(buffer, 2, 2147483647, fp) returned 0"});
    cases.push_back({"rooms", withSection(3, &LevelSections::rooms, Bytes().u32(0).u16(0xFFFF)),
                     "fread(buffer, 16, 1, fp) returned 0"});
    cases.push_back({"mesh data", withSection(1, &LevelSections::meshes, Bytes().u32(0x7FFFFFFF)),
                     "fread(buffer, 2, 2147483647, fp) returned 0"});
    cases.push_back({"mesh pointers",
                     withSection(2, &LevelSections::meshes, Bytes().u32(0).u32(0x3FFFFFFF).u32(0)),
                     "fread(buffer, 4, 1073741823, fp) returned 1"});
    {
        // Every pointer gets its own copy of the one mesh there is, of every list at its longest:
        // some 2700 pointers of 4 bytes ask for more than 4 GiB.
        Bytes mesh = Bytes().fill(10);
        for (size_t recordSize : {6, 6, 10, 8, 10, 8}) mesh.i16(32767).fill(32767 * recordSize);
        const uint64_t tableBytes = 32767 * (6 + 6 + 10 + 8 + 10 + 8);
        const uint32_t pointers = 2731;
        cases.push_back({"one mesh many times over",
                         withSection(2, &LevelSections::meshes,
                                     meshSection(mesh, std::vector<uint32_t>(pointers, 0))),
                         "meshes: the 2731 meshes take " +
                             std::to_string(pointers * (tableBytes + sizeof(Mesh))) +
                             " bytes, which do not fit in 32 bits"});
    }
    cases.push_back({"TR4 animations",
                     withSection(4, &LevelSections::animations, Bytes().u32(0x07FFFFFF).fill(20)),
                     "(TR4) fread(buffer, 8, 1, fp) returned 8"});
    cases.push_back({"frames",
                     withSection(3, &LevelSections::animations,
                                 Bytes().u32(0).u32(0).u32(0).u32(0).u32(0).u32(0x7FFFFFFF)),
                     "fread(buffer, 2, 2147483647, fp) returned 0"});
    cases.push_back({"TR1 items", withSection(1, &LevelSections::items, Bytes().i32(0x0A000000)),
                     "fread(buffer, 22, 1, fp) returned 0"});
    cases.push_back({"TR1 boxes", withSection(1, &LevelSections::boxes, Bytes().i32(0x0C000000)),
                     "fread(buffer, 20, 201326592, fp) returned 0"});
    cases.push_back({"TR4 object textures",
                     withSection(4, &LevelSections::objectTexturesLate, Bytes().u32(0x06000000)),
                     "(TR4) fread(buffer, 38, 100663296, fp) returned 3825205248"});
    cases.push_back({"sprite textures",
                     withSection(2, &LevelSections::spriteTextures, Bytes().u32(0x0FFFFFFF)),
                     "fread(buffer, 16, 268435455, fp) returned 0"});
    return cases;
}

TEST(HostileCountsDeathTest, EndBeforeAllocatingForWhatTheFileCannotHold) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address space cannot be capped under AddressSanitizer";
#endif
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(loadCapped(c.file), testing::ExitedWithCode(2), exactly(c.message + "\n"));
    }
}

TEST(HostileCountsDeathTest, TheCapCatchesAnAllocationThatIsTooLarge) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address space cannot be capped under AddressSanitizer";
#endif
    // The cap is what makes the test above meaningful: a gigabyte must not fit under it.
    EXPECT_EXIT(
        {
            capAddressSpace();
            allocZeroed(size_t{1} << 30);
            std::_Exit(0);
        },
        testing::ExitedWithCode(1), "malloc\\(1073741824\\) failed");
}

}  // namespace
}  // namespace leveltest
