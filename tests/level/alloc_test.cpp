// Tests of the version table, the zero-filling allocation and its release.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "level/level.h"

namespace {

TEST(GenerationOf, MapsEveryVersionWordOfTheTable) {
    struct Case {
        uint32_t word;
        int32_t generation;
    };
    const Case cases[] = {
        {0x00000020u, 1}, {0x0000002Du, 2}, {0xFF080038u, 3}, {0xFF180038u, 3},
        {0xFFFFFFF0u, 4}, {0x00345254u, 4},
        // Words outside the table, including neighbours of real ones and the end marker.
        {0x00000000u, 0}, {0x00000021u, 0}, {0xFF080039u, 0}, {0x34525400u, 0}, {0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(generationOf(c.word), c.generation) << std::hex << c.word;
}

TEST(AllocZeroed, ReturnsNullForSizeZeroAndZeroedBlocksOtherwise) {
    EXPECT_EQ(allocZeroed(0), nullptr);
    for (size_t size : {size_t{1}, size_t{7}, size_t{4096}, size_t{1} << 20}) {
        auto* bytes = static_cast<unsigned char*>(allocZeroed(size));
        ASSERT_NE(bytes, nullptr);
        size_t nonZero = 0;
        for (size_t i = 0; i < size; ++i) nonZero += bytes[i] != 0;
        EXPECT_EQ(nonZero, 0u) << size;
        freeIfSet(bytes);
    }
    freeIfSet(nullptr);  // must be harmless
}

TEST(AllocZeroedDeathTest, EndsWithExitCodeOneWhenMemoryRunsOut) {
    const size_t huge = std::numeric_limits<size_t>::max() / 2;
    // The last line (a sanitizer may warn before it).
    EXPECT_EXIT(allocZeroed(huge), testing::ExitedWithCode(1),
                "(^|\n)malloc\\(" + std::to_string(huge) + "\\) failed, exiting\\.\\.\\.\n$");
}

}  // namespace
