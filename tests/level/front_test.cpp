// Tests of the file front: TR2/TR3 palettes and pages, the TR1 page conversion through the
// palette near the end of the file, TR4's chunks (pages from chunk 2, chunks 1 and 3 skipped),
// and the refusal of damaged chunks and impossible page counts.
#include <gtest/gtest.h>

#include "level_bytes.h"

namespace leveltest {
namespace {

// One 16-bit page: 65536 pixels of 2 bytes each, while an 8-bit page is 65536 bytes.
constexpr size_t kPage16Bytes = 131072;

Bytes pages16Bytes(size_t pixels) {
    Bytes out;
    // Pixel i holds i * 7 + 3 cut to 16 bits, so a value shows which pixel landed where.
    for (size_t i = 0; i < pixels; ++i) out.u16(static_cast<uint16_t>(i * 7 + 3));
    return out;
}

// A chunk with the given stated sizes in front of the given bytes.
Bytes rawChunk(uint32_t uncompressed, uint32_t compressed, const std::vector<uint8_t>& bytes) {
    // The sizes are written as given and never checked against the bytes, so a test can state
    // sizes that the data does not match.
    return Bytes().u32(uncompressed).u32(compressed).add(bytes);
}

TEST(Front, Tr2AndTr3PalettesAndPagesAreReadAsTheyAre) {
    for (int generation : {2, 3}) {
        LevelSections sections = emptyLevel(generation);
        // The first 768 bytes form the 8-bit palette and the next 1024 the 32-bit one:
        // palette[255][2] is byte 767, and 767 % 64 = 63; palette32[1][0] is byte 4, and 255 - 4 =
        // 251.
        sections.palettes = Bytes();
        for (int i = 0; i < 768; ++i) sections.palettes.u8(i % 64);
        for (int i = 0; i < 1024; ++i) sections.palettes.u8(255 - i % 256);
        // A page count, then that many 8-bit pages, then the same number of 16-bit pages.
        sections.pages = Bytes().u32(2);
        for (int i = 0; i < 2 * 65536; ++i) sections.pages.u8(i * 13 % 256);
        sections.pages.add(pages16Bytes(2 * 65536));
        LoadedLevel level;
        load(levelFile(sections), level);
        ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
        EXPECT_EQ(level->palette[255][2], 767 % 64);
        EXPECT_EQ(level->palette32[1][0], 255 - 4);
        ASSERT_EQ(level->pageCount, 2);
        EXPECT_EQ(level->pages8[65536 + 5], (65536 + 5) * 13 % 256);
        EXPECT_EQ(level->pages16[65536 + 9], static_cast<uint16_t>((65536 + 9) * 7 + 3));
        EXPECT_EQ(level->pages16[2 * 65536 - 1], static_cast<uint16_t>((2 * 65536 - 1) * 7 + 3));
    }
}

TEST(Front, Tr1PagesAreConvertedThroughThePaletteNearTheEnd) {
    struct Case {
        uint8_t index, red, green, blue;
        uint16_t pixel;
    };
    // The 16-bit pixel is the opaque bit 0x8000 with red, green and blue at bits 10, 5 and 0, each
    // scaled by v * 31 / 63. Index 4 gives 2 to 0, 3 to 93 / 63 = 1 and 32 to 992 / 63 = 15; index
    // 5 gives 62 to 30, and its blue 0x41 keeps the low 6 bits, 1, which scales to 0.
    const Case cases[] = {
        {1, 63, 63, 63, 0xFFFF},
        {2, 0, 0, 0, 0x8000},                           // black, opaque
        {0, 63, 0, 0, 0x7C00},                          // index 0 is transparent whatever it holds
        {3, 0xFF, 0xFF, 0xFF, 0xFFFF},                  // the two high bits are ignored
        {4, 2, 3, 32, 0x8000 | 0 << 10 | 1 << 5 | 15},  // 31/63 truncated
        {5, 62, 63, 0x41, 0x8000 | 30 << 10 | 31 << 5 | 0},
    };
    LevelSections sections = emptyLevel(1);
    // 256 entries of 3 bytes, all zero until the cases fill theirs.
    sections.tr1Palette = Bytes().fill(768);
    for (const Case& c : cases) {
        sections.tr1Palette.data[c.index * 3] = c.red;
        sections.tr1Palette.data[c.index * 3 + 1] = c.green;
        sections.tr1Palette.data[c.index * 3 + 2] = c.blue;
    }
    // Page 1 holds the indices from pixel 100 on; page 0 is index 1 throughout.
    sections.pages = Bytes().u32(2).fill(65536, 1).fill(100, 2);
    for (const Case& c : cases) sections.pages.u8(c.index);
    // The rest of page 1 is index 2, so it holds exactly 65536 pixels and pages16[65536] converts
    // index 2 to 0x8000.
    sections.pages.fill(65536 - 100 - std::size(cases), 2);
    LoadedLevel level;
    load(levelFile(sections), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    ASSERT_EQ(level->pageCount, 2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(level->pages16[65536 + 100 + i], cases[i].pixel) << int{cases[i].index};
        EXPECT_EQ(level->pages8[65536 + 100 + i], cases[i].index);  // the 8-bit pages stay
    }
    EXPECT_EQ(level->pages16[0], 0xFFFF);
    EXPECT_EQ(level->pages16[65535], 0xFFFF);
    EXPECT_EQ(level->pages16[65536], 0x8000);
    EXPECT_EQ(level->palette[3][0], 0xFF);  // the palette is kept as read
}

TEST(Front, EverySixBitValueScalesToFiveBitsRoundedDown) {
    for (int v = 0; v < 64; ++v) {
        LevelSections sections = emptyLevel(1);
        // Index 0 stays zero and index 1 holds red v alone; the page is all index 1, so, for
        // example, v = 32 gives 0x8000 | 15 << 10.
        sections.tr1Palette = Bytes().fill(3).u8(v).u8(0).u8(0).fill(762);
        sections.pages = Bytes().u32(1).fill(65536, 1);
        LoadedLevel level;
        load(levelFile(sections), level);
        ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
        EXPECT_EQ(level->pages16[0], 0x8000 | (v * 31 / 63) << 10) << v;
    }
}

TEST(Front, Tr4PagesComeFromChunkTwoAndTheOtherTablesStayEmpty) {
    LevelSections sections = emptyLevel(4);
    // Only chunk 2 supplies pages for TR4, so pages8 stays null and both palettes stay zero.
    sections.chunk2 = chunk(pages16Bytes(2 * 65536));
    LoadedLevel level;
    load(levelFile(sections), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    ASSERT_EQ(level->pageCount, 2);
    EXPECT_EQ(level->pages16[65536 + 9], static_cast<uint16_t>((65536 + 9) * 7 + 3));
    EXPECT_EQ(level->pages16[2 * 65536 - 1], static_cast<uint16_t>((2 * 65536 - 1) * 7 + 3));
    EXPECT_EQ(level->pages8, nullptr);
    int nonZero = 0;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) nonZero += level->palette[i][c] != 0;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c) nonZero += level->palette32[i][c] != 0;
    EXPECT_EQ(nonZero, 0);
}

TEST(Front, Tr4PixelsPastTheLastWholePageAreDropped) {
    struct Case {
        size_t pixels;
        int pageCount;
    };
    // The page count is the pixel count divided by 65536, rounded down: 98304 pixels give 1 page,
    // 65535 or 1 give none, and with none pages16 is left null.
    for (Case c : {Case{65536 + 32768, 1}, Case{65535, 0}, Case{1, 0}}) {
        LevelSections sections = emptyLevel(4);
        sections.chunk2 = chunk(pages16Bytes(c.pixels));
        LoadedLevel level;
        load(levelFile(sections), level);
        ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
        EXPECT_EQ(level->pageCount, c.pageCount) << c.pixels;
        if (c.pageCount == 0) {
            EXPECT_EQ(level->pages16, nullptr);
        } else {
            EXPECT_EQ(level->pages16[65535], static_cast<uint16_t>(65535 * 7 + 3));
        }
    }
}

TEST(Front, Tr4ChunksOneAndThreeAreSkippedUnread) {
    LevelSections sections = emptyLevel(4);
    // Chunks 1 and 3 are passed over by their compressed size alone: chunk 1's bytes are never
    // inflated, and chunk 3's stated 0xFFFFFFFF is never used.
    sections.tr4Header = Bytes().u16(0xFFFF).u16(1).u16(2);
    sections.chunk1 = rawChunk(5, 7, {1, 2, 3, 4, 5, 6, 7});  // not zlib data at all
    sections.chunk3 = rawChunk(0xFFFFFFFFu, 3, {9, 9, 9});
    LoadedLevel level;
    load(levelFile(sections), level);
    EXPECT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
}

TEST(Front, DamagedTr4ChunksAreRefused) {
    std::vector<uint8_t> junk(10, 0x5A);
    std::vector<uint8_t> moreJunk(200, 0x5A);
    std::vector<uint8_t> onePage = deflateBytes(pages16Bytes(65536).data);
    std::vector<uint8_t> twoPages = deflateBytes(pages16Bytes(2 * 65536).data);
    std::vector<uint8_t> data = levelData(emptyLevel(4));
    std::vector<uint8_t> packedData = deflateBytes(data);
    std::vector<uint8_t> cutData(packedData.begin(), packedData.begin() + packedData.size() / 2);
    uint32_t dataSize = static_cast<uint32_t>(data.size());
    auto size = [](const std::vector<uint8_t>& bytes) { return static_cast<uint32_t>(bytes.size()); };

    struct Case {
        const char* name;
        int which;  // chunk number
        Bytes chunkBytes;
        std::string message;
    };
    // A stated size beyond what the compressed bytes could hold is refused before uncompress runs,
    // since the same junk otherwise gives a data error: 200 * 131072 = 26214400. Reads past the
    // end of the file give the plain fread line without the (TR4) prefix.
    const Case cases[] = {
        {"chunk 2 not zlib data", 2, rawChunk(kPage16Bytes, 200, moreJunk),
         "(TR4) chunk 2 (texture pages): uncompress failed: data error"},
        {"chunk 2 shorter than stated", 2, rawChunk(2 * kPage16Bytes, size(onePage), onePage),
         "(TR4) chunk 2 (texture pages) is short: it decompresses to 131072 of its 262144 bytes"},
        {"chunk 2 longer than stated", 2, rawChunk(kPage16Bytes, size(twoPages), twoPages),
         "(TR4) chunk 2 (texture pages): uncompress failed: buffer error"},
        {"chunk 2 size beyond what deflate can give", 2, rawChunk(200 * kPage16Bytes, 10, junk),
         "(TR4) chunk 2 (texture pages) is short: 10 compressed bytes cannot hold 26214400 bytes"},
        {"chunk 2 past the end of the file", 2, rawChunk(kPage16Bytes, 100000, junk),
         "fread(buffer, 100000, 1, fp) returned 0"},
        {"chunk 4 not zlib data", 4, rawChunk(dataSize, 10, junk),
         "(TR4) chunk 4 (level data): uncompress failed: data error"},
        {"chunk 4 cut inside its stream", 4, rawChunk(dataSize, size(cutData), cutData),
         "(TR4) chunk 4 (level data): uncompress failed: data error"},
        {"chunk 4 shorter than stated", 4, rawChunk(dataSize + 1, size(packedData), packedData),
         "(TR4) chunk 4 (level data) is short: it decompresses to " + std::to_string(dataSize) +
             " of its " + std::to_string(dataSize + 1) + " bytes"},
        {"chunk 4 longer than stated", 4, rawChunk(dataSize - 1, size(packedData), packedData),
         "(TR4) chunk 4 (level data): uncompress failed: buffer error"},
        {"chunk 4 size beyond what deflate can give", 4, rawChunk(0x7FFFFFFF, 10, junk),
         "(TR4) chunk 4 (level data) is short: 10 compressed bytes cannot hold 2147483647 bytes"},
        {"chunk 4 past the end of the file", 4, rawChunk(dataSize, 70000, junk),
         "fread(buffer, 70000, 1, fp) returned 0"},
        {"chunk 1 past the end of the file", 1, rawChunk(0, 0x7FFFFFFF, {}),
         "fread(buffer, 4, 1, fp) returned 0"},
        {"chunk 3 cut inside its sizes", 3, Bytes().u32(1).u8(0),
         "fread(buffer, 4, 1, fp) returned 0"},
    };
    for (const Case& c : cases) {
        LevelSections sections = emptyLevel(4);
        // Chunk 1's size of 0x7FFFFFFF is skipped rather than read, so the failure comes at the
        // next 4-byte size read.
        switch (c.which) {
        case 1: sections.chunk1 = c.chunkBytes; break;
        case 2: sections.chunk2 = c.chunkBytes; break;
        case 3: sections.chunk3 = c.chunkBytes; break;
        default: sections.chunk4 = c.chunkBytes; break;
        }
        // Chunk 3 holds one size and one byte; with chunk 4 empty the file ends there, and the
        // second 4-byte size read finds only 1 byte.
        if (c.which == 3) sections.chunk4 = Bytes();  // the file ends inside chunk 3
        LoadedLevel level;
        load(levelFile(sections), level);
        EXPECT_EQ(level.outcome.status, LoadOutcome::Status::failed) << c.name;
        EXPECT_EQ(level.outcome.exitCode, 2) << c.name;
        EXPECT_EQ(level.outcome.message, c.message) << c.name;
    }
}

TEST(Front, PageCountsThatCannotBeReadAreRefused) {
    struct Case {
        int generation;
        Bytes pages;
        std::string message;
    };
    // 32768 * 131072 = 2^32, and TR1 is measured against the 131072-byte page. A short read
    // reports how many whole pages fread got: 2 of 3 8-bit pages, or for TR3 the one 8-bit page
    // and then 0 of the 16-bit one when only 131071 bytes remain.
    const Case cases[] = {
        {1, Bytes().i32(-1), "texture pages: page count -1 is negative"},
        {2, Bytes().i32(INT32_MIN), "texture pages: page count -2147483648 is negative"},
        {1, Bytes().u32(32768), "texture pages: 32768 records of 131072 bytes do not fit in 32 bits"},
        {1, Bytes().u32(100), "fread(buffer, 65536, 100, fp) returned 0"},
        // fread gives the whole pages that are there.
        {2, Bytes().u32(3).fill(65536 * 2 + 10), "fread(buffer, 65536, 3, fp) returned 2"},
        {3, Bytes().u32(1).fill(65536 + 131071), "fread(buffer, 131072, 1, fp) returned 0"},
    };
    for (const Case& c : cases) {
        LevelSections sections = emptyLevel(c.generation);
        sections.pages = c.pages;
        std::vector<uint8_t> file = levelFile(sections);
        // The file ends right after the pages, so it is the page reads that run out rather than a
        // later section.
        file.resize(4 + sections.palettes.size() + c.pages.size());  // nothing after the pages
        LoadedLevel level;
        load(file, level);
        // Only the exit code and the message are compared; the first three cases fail before any
        // page is read.
        EXPECT_EQ(level.outcome.exitCode, 2);
        EXPECT_EQ(level.outcome.message, c.message);
    }
}

}  // namespace
}  // namespace leveltest
