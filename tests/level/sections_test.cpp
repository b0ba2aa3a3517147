// Tests of the sections after the static meshes: where each generation's object textures come
// from, the TR4 skips and shortened object textures, negative counts, TR1 boxes, zones and items,
// the light map, the cinematic count, demo data, the sound map and the sample indices.
#include <cstring>

#include <gtest/gtest.h>

#include "level_bytes.h"

namespace leveltest {
namespace {

// Loads the built file and stops the helper if the loader refused, printing the refusal message.
void loadSections(const LevelSections& sections, LoadedLevel& level) {
    load(levelFile(sections), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
}

// An object texture record of 20 bytes with the given page word.
Bytes objectTexture(uint16_t attribute, uint16_t page) {
    // Attribute word, page word, then 16 corner bytes 0x30 to 0x3F, 20 bytes in all.
    // corners[3].yPixel is the last of them.
    Bytes out;
    out.u16(attribute).u16(page);
    for (int i = 0; i < 16; ++i) out.u8(0x30 + i);
    return out;
}

TEST(Sections, ObjectTexturesComeFromTheirGenerationsSection) {
    for (int generation : {0, 1, 2, 3}) {
        // Generations 0 to 2 take the table from the earlier position in the file and generation 3
        // from the later one. The other position stays as emptyLevel built it.
        LevelSections sections = emptyLevel(generation);
        Bytes table = Bytes().u32(2).add(objectTexture(2, 0x8001)).add(objectTexture(1, 3));
        if (generation < 3) {
            sections.objectTexturesEarly = table;
        } else {
            sections.objectTexturesLate = table;
        }
        LoadedLevel level;
        loadSections(sections, level);
        ASSERT_EQ(level->objectTextureCount, 2u) << generation;
        EXPECT_EQ(level->objectTextures[0].attribute, 2);
        EXPECT_EQ(level->objectTextures[0].page, 0x8001);  // bit 15 kept before TR4
        EXPECT_EQ(level->objectTextures[1].corners[3].yPixel, 0x3F);
    }
}

TEST(Sections, Tr4ObjectTexturesAreShortenedAndLoseBit15OfThePage) {
    LevelSections sections = emptyLevel(4);
    Bytes table;
    table.u32(3);
    for (int i = 0; i < 3; ++i) {
        // Each 38-byte record sets bit 15 of the page, and the kept page must come out as i. So
        // TR4 clears the bit, where earlier generations keep it.
        table.u16(10 + i).u16(0x8000 | i).u16(0xDDDD);           // bytes 4-5 dropped
        for (int b = 0; b < 16; ++b) table.u8(16 * i + b);         // corners
        table.fill(16, 0xEE);                                      // bytes 22-37 dropped
    }
    sections.objectTexturesLate = table;
    LoadedLevel level;
    loadSections(sections, level);
    ASSERT_EQ(level->objectTextureCount, 3u);
    for (int i = 0; i < 3; ++i) {
        const ObjectTexture& texture = level->objectTextures[i];
        EXPECT_EQ(texture.attribute, 10 + i);
        EXPECT_EQ(texture.page, i);
        const uint8_t* corners = reinterpret_cast<const uint8_t*>(texture.corners);
        for (int b = 0; b < 16; ++b) EXPECT_EQ(corners[b], 16 * i + b) << i << " " << b;
    }
}

TEST(Sections, Tr4SkippedBytesAreReadPastWhateverTheyHold) {
    LevelSections sections = emptyLevel(4);
    // tr4Skip3 is three bytes, and the skipped records are a u32 count of 16-byte records, 32
    // bytes here. tr4Skip4 is a u32 whose value 0xFFFFFFFF is not used as a count. The sprite
    // textures, boxes and zones after these only line up if each skip advances by its size.
    sections.tr4Skip3 = Bytes().u8(1).u8(2).u8(3);
    sections.tr4SkippedRecords = Bytes().u32(2).fill(32, 0x77);
    sections.tr4Skip4 = Bytes().u32(0xFFFFFFFFu);
    sections.spriteTextures = Bytes().u32(1).fill(16, 0x16);
    // A box outside TR1 is 8 bytes, four u8 extents then two i16 words, and its zone record is 20
    // bytes.
    sections.boxes = Bytes().i32(1).u8(1).u8(2).u8(3).u8(4).i16(-5).i16(6);
    sections.zones = Bytes().fill(20, 0x20);
    sections.objectTexturesLate = Bytes().u32(0);
    LoadedLevel level;
    loadSections(sections, level);
    ASSERT_EQ(level->spriteTextureCount, 1u);
    EXPECT_EQ(level->spriteTextures[0].bytes[15], 0x16);
    ASSERT_EQ(level->boxCount, 1);
    EXPECT_EQ(level->boxes[0].extent[3], 4);
    EXPECT_EQ(level->boxes[0].words[0], -5);
    EXPECT_EQ(level->zones[19], 0x20);
    EXPECT_EQ(level->objectTextureCount, 0u);
}

TEST(Sections, TablesBetweenTheTexturesAndTheItemsAreKeptAsRead) {
    for (int generation : {1, 2, 3, 4}) {
        SCOPED_TRACE(generation);
        LevelSections sections = emptyLevel(generation);
        // Sound sources are 40 bytes in TR4 and 16 earlier. The last byte differs from the rest,
        // so a wrong record size would show.
        int sourceSize = generation == 4 ? 40 : 16;
        // Sprite sequences are 8 bytes, cameras 16 bytes (two of them here), and overlaps and
        // animated textures one u16 each; overlap 0x8001 keeps its top bit.
        sections.spriteSequences = Bytes().u32(1).fill(8, 0x08);
        sections.cameras = Bytes().i32(2).fill(32, 0xCA);
        sections.soundSources = Bytes().i32(1).fill(sourceSize - 1, 0x55).u8(0x56);
        sections.overlaps = Bytes().i32(2).u16(0x8001).u16(2);
        sections.animatedTextures = Bytes().i32(1).u16(0xA7A7);
        LoadedLevel level;
        loadSections(sections, level);
        ASSERT_EQ(level->spriteSequenceCount, 1u);
        EXPECT_EQ(level->spriteSequences[0].bytes[7], 0x08);
        ASSERT_EQ(level->cameraCount, 2);
        EXPECT_EQ(level->cameras[1].bytes[15], 0xCA);
        ASSERT_EQ(level->soundSourceCount, 1);
        EXPECT_EQ(level->soundSources[sourceSize - 1], 0x56);
        ASSERT_EQ(level->overlapCount, 2);
        EXPECT_EQ(level->overlaps[0], 0x8001);
        ASSERT_EQ(level->animatedTextureCount, 1);
        EXPECT_EQ(level->animatedTextures[0], 0xA7A7);
    }
}

TEST(Sections, NegativeCountsAreKeptAndReadNothing) {
    // Each signed count in turn is -3, and the level still reads to its end.
    struct Case {
        const char* name;
        Bytes LevelSections::*section;
        int32_t Level::*count;
    };
    // Member pointers let one loop put -3 into each signed count section in turn and read the
    // matching Level field.
    const Case cases[] = {
        {"cameras", &LevelSections::cameras, &Level::cameraCount},
        {"sound sources", &LevelSections::soundSources, &Level::soundSourceCount},
        {"boxes", &LevelSections::boxes, &Level::boxCount},
        {"overlaps", &LevelSections::overlaps, &Level::overlapCount},
        {"animated textures", &LevelSections::animatedTextures, &Level::animatedTextureCount},
        {"items", &LevelSections::items, &Level::itemCount},
        {"sound details", &LevelSections::soundDetails, &Level::soundDetailCount},
        {"sample indices", &LevelSections::sampleIndices, &Level::sampleIndexCount},
    };
    for (int generation : {1, 2, 4}) {
        for (const Case& c : cases) {
            // TR1 has no sample index section, so that case is left out for it.
            if (generation == 1 && c.count == &Level::sampleIndexCount) continue;
            LevelSections sections = emptyLevel(generation);
            sections.*c.section = Bytes().i32(-3);
            LoadedLevel level;
            loadSections(sections, level);
            // The count is stored as read, but no table is allocated and the later sections still
            // line up, so every table checked here stays null.
            EXPECT_EQ((*level).*c.count, -3) << c.name << " " << generation;
            EXPECT_EQ(level->cameras, nullptr);
            EXPECT_EQ(level->boxes, nullptr);
            EXPECT_EQ(level->zones, nullptr);
            EXPECT_EQ(level->items, nullptr);
            EXPECT_EQ(level->sampleIndices, nullptr);
        }
    }
}

TEST(Sections, Tr1BoxesAreDividedBy1024KeepingTheLow8Bits) {
    struct Case {
        int32_t value;
        uint8_t stored;
    };
    // TR1 extents are i32 values divided by 1024 with truncation toward zero, then cut to their
    // low 8 bits. So -1 gives 0, -1024 and -2047 give -1 = 0xFF, and -2048 gives -2 = 0xFE. 300 ×
    // 1024 gives 300 & 0xFF = 44, and INT32_MIN gives -2097152, whose low byte is 0.
    const Case cases[] = {
        {5 * 1024, 5}, {1023, 0}, {-1, 0}, {-1024, 0xFF}, {-2047, 0xFF}, {-2048, 0xFE},
        {255 * 1024 + 1023, 255}, {256 * 1024, 0}, {300 * 1024, 44}, {INT32_MIN, 0},
    };
    LevelSections sections = emptyLevel(1);
    // Ten cases fill three 20-byte TR1 boxes, with the last two extents padded with zero.
    size_t boxes = (std::size(cases) + 3) / 4;
    sections.boxes = Bytes().i32(static_cast<int32_t>(boxes));
    for (size_t i = 0; i < boxes * 4; ++i) {
        sections.boxes.i32(i < std::size(cases) ? cases[i].value : 0);
        // The box's two i16 words come after each fourth extent. Word 0 is -300 - i, so box 1's (i
        // = 7) is -307.
        if (i % 4 == 3) sections.boxes.i16(-300 - static_cast<int>(i)).i16(7);
    }
    // TR1 zones are 12 bytes per box.
    sections.zones = Bytes().fill(12 * boxes, 0x12);
    LoadedLevel level;
    loadSections(sections, level);
    ASSERT_EQ(level->boxCount, static_cast<int32_t>(boxes));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(level->boxes[i / 4].extent[i % 4], cases[i].stored) << cases[i].value;
    EXPECT_EQ(level->boxes[1].words[0], -307);
    EXPECT_EQ(level->boxes[1].words[1], 7);
}

TEST(Sections, ZonesAreOneRecordPerBoxBackToBack) {
    for (int generation : {1, 2, 3, 4}) {
        int zoneSize = generation == 1 ? 12 : 20;
        LevelSections sections = emptyLevel(generation);
        // Two boxes: 20 bytes each in TR1, 8 bytes each later.
        sections.boxes = Bytes().i32(2).fill(generation == 1 ? 40 : 16);
        sections.zones = Bytes();
        for (int i = 0; i < 2 * zoneSize; ++i) sections.zones.u8(i);
        // Animated textures follow the zones, so reading 0xBEEF shows the zone bytes consumed were
        // exactly 2 × zoneSize.
        sections.animatedTextures = Bytes().i32(1).u16(0xBEEF);
        LoadedLevel level;
        loadSections(sections, level);
        ASSERT_NE(level->zones, nullptr);
        for (int i = 0; i < 2 * zoneSize; ++i) EXPECT_EQ(level->zones[i], i) << generation;
        // The table has room for 20-byte records; what TR1's shorter ones leave is zero.
        for (int i = 2 * zoneSize; i < 2 * 20; ++i) EXPECT_EQ(level->zones[i], 0) << generation;
        EXPECT_EQ(level->animatedTextures[0], 0xBEEF);
    }
}

TEST(Sections, Tr1ItemsAreWidenedWithTheLightInBothFields) {
    LevelSections sections = emptyLevel(1);
    // A TR1 item is 22 bytes: object id, room, three i32 coordinates, angle, one light word and
    // flags. The loader widens it to Item with that light in both light1 and light2.
    sections.items = Bytes().i32(2);
    for (int i = 0; i < 2; ++i)
        sections.items.i16(100 + i).i16(3).i32(-1000).i32(2000).i32(-3000).u16(49152).i16(4000 + i).i16(0x0F00 + i);
    LoadedLevel level;
    loadSections(sections, level);
    ASSERT_EQ(level->itemCount, 2);
    const Item& item = level->items[1];
    EXPECT_EQ(item.objectId, 101);
    EXPECT_EQ(item.room, 3);
    EXPECT_EQ(item.x, -1000);
    EXPECT_EQ(item.y, 2000);
    EXPECT_EQ(item.z, -3000);
    EXPECT_EQ(item.angle, 49152);
    EXPECT_EQ(item.light1, 4001);
    EXPECT_EQ(item.light2, 4001);
    EXPECT_EQ(item.flags, 0x0F01);
}

TEST(Sections, Tr2ItemsAreKeptAsRead) {
    LevelSections sections = emptyLevel(2);
    // A TR2 item is 24 bytes with two light words, both kept as read.
    sections.items = Bytes().i32(1).i16(7).i16(1).i32(1).i32(2).i32(3).u16(5).i16(-1).i16(-2).i16(0x3E00);
    LoadedLevel level;
    loadSections(sections, level);
    EXPECT_EQ(level->items[0].light1, -1);
    EXPECT_EQ(level->items[0].light2, -2);
    EXPECT_EQ(level->items[0].flags, 0x3E00);
}

TEST(Sections, TheLightMapIsReadBeforeTr4AndZeroInTr4) {
    for (int generation : {1, 2, 3}) {
        LevelSections sections = emptyLevel(generation);
        // 8192 bytes, the last one different, so the check covers the whole map being read.
        sections.lightMap = Bytes().fill(8191, 0x11).u8(0x99);
        LoadedLevel level;
        loadSections(sections, level);
        EXPECT_EQ(level->lightMap[0], 0x11);
        EXPECT_EQ(level->lightMap[8191], 0x99);
    }
    LoadedLevel level;
    // TR4 writes no light map here, and every entry of the table must stay zero.
    loadSections(emptyLevel(4), level);
    int nonZero = 0;
    for (int i = 0; i < kLightMapSize; ++i) nonZero += level->lightMap[i] != 0;
    EXPECT_EQ(nonZero, 0);
}

TEST(Sections, CinematicFramesDemoDataSoundsAndSamples) {
    for (int generation : {2, 3, 4}) {
        SCOPED_TRACE(generation);
        LevelSections sections = emptyLevel(generation);
        if (generation == 4) {
            // Only the low 16 bits of the count count, also for what is read.
            sections.cinematicFrames = Bytes().u32(0x00030002).fill(47, 0xC1).u8(0xC2);
        } else {
            sections.cinematicFrames = Bytes().u16(2).fill(31, 0xC1).u8(0xC2);
        }
        sections.demoData = Bytes().i16(3).u8(1).u8(2).u8(3);
        sections.soundMap = Bytes();
        // 370 i16 sound map entries, entry i holding i - 1, so the first is -1 and the last 368.
        for (int i = 0; i < 370; ++i) sections.soundMap.i16(i - 1);
        sections.soundDetails = Bytes().i32(1).fill(8, 0xD8);
        // Sample indices are u32, and 0xFFFFFFFF is kept as is.
        sections.sampleIndices = Bytes().i32(2).u32(0xFFFFFFFFu).u32(12);
        LoadedLevel level;
        loadSections(sections, level);
        ASSERT_EQ(level->cinematicFrameCount, 2);
        // Cinematic frames are 24 bytes in TR4 and 16 earlier, so two frames end at byte 47 or 31.
        EXPECT_EQ(level->cinematicFrames[(generation == 4 ? 48 : 32) - 1], 0xC2);
        ASSERT_EQ(level->demoDataCount, 3);
        EXPECT_EQ(level->demoData[2], 3);
        EXPECT_EQ(level->soundMap[0], -1);
        EXPECT_EQ(level->soundMap[369], 368);
        ASSERT_EQ(level->soundDetailCount, 1);
        EXPECT_EQ(level->soundDetails[0].bytes[7], 0xD8);
        ASSERT_EQ(level->sampleIndexCount, 2);
        EXPECT_EQ(level->sampleIndices[0], 0xFFFFFFFFu);
        EXPECT_EQ(level->sampleIndices[1], 12u);
    }
}

TEST(Sections, Tr1HasAZeroSoundMapAndNoSampleIndices) {
    LevelSections sections = emptyLevel(1);
    // 512 bytes of 0x7F are written for the sound map. Yet the map stays zero, and the sound
    // detail count after it still reads as 1.
    sections.soundMap = Bytes().fill(512, 0x7F);
    sections.soundDetails = Bytes().i32(1).fill(8, 1);
    sections.sampleIndices = Bytes().i32(5);  // past the end of a TR1 level: not read
    LoadedLevel level;
    loadSections(sections, level);
    int nonZero = 0;
    for (int i = 0; i < kSoundMapEntries; ++i) nonZero += level->soundMap[i] != 0;
    EXPECT_EQ(nonZero, 0);
    EXPECT_EQ(level->soundDetailCount, 1);
    EXPECT_EQ(level->sampleIndexCount, 0);
    EXPECT_EQ(level->sampleIndices, nullptr);
}

TEST(Sections, ANegativeDemoCountReadsNothing) {
    LevelSections sections = emptyLevel(3);
    // A negative i16 demo count is kept, and no demo bytes are read or allocated.
    sections.demoData = Bytes().i16(-4);
    LoadedLevel level;
    loadSections(sections, level);
    EXPECT_EQ(level->demoDataCount, -4);
    EXPECT_EQ(level->demoData, nullptr);
}

TEST(Sections, ShortReadsOfRecordsReadOneByOneShowTheReadThatFails) {
    struct Case {
        const char* name;
        int generation;
        Bytes LevelSections::*section;
        Bytes bytes;
        std::string message;
    };
    // Each table holds fewer bytes than its count asks for, and the message names the fread call
    // that fell short, so it shows the read shape. TR1 items are read 22 bytes per call, and the
    // second call gets only 21. TR2 items are read in one call for all three, which gets 43 / 24 =
    // 1 record.
    const Case cases[] = {
        // TR1 items are read 22 bytes at a time: the second is cut.
        {"TR1 items", 1, &LevelSections::items, Bytes().i32(3).fill(22 + 21),
         "fread(buffer, 22, 1, fp) returned 0"},
        {"TR2 items", 2, &LevelSections::items, Bytes().i32(3).fill(22 + 21),
         "fread(buffer, 24, 3, fp) returned 1"},
        {"TR4 skipped records", 4, &LevelSections::tr4SkippedRecords, Bytes().u32(2).fill(20),
         "(TR4) fread(buffer, 1, 16, fp) returned 16"},
        {"TR4 cinematic frames", 4, &LevelSections::cinematicFrames, Bytes().u32(0x10002).fill(30),
         "(TR4) fread(buffer, 24, 2, fp) returned 48"},
    };
    for (const Case& c : cases) {
        LevelSections sections = emptyLevel(c.generation);
        sections.*c.section = c.bytes;
        LoadedLevel level;
        load(levelFileEndingWith(sections, c.section), level);
        EXPECT_EQ(level.outcome.exitCode, 2) << c.name;
        EXPECT_EQ(level.outcome.message, c.message) << c.name;
    }
}

TEST(Sections, ByteTotalsBeyond32BitsAreRefused) {
    struct Case {
        int generation;
        Bytes LevelSections::*section;
        Bytes bytes;
        std::string message;
    };
    // 0x10000000 × 20 is 5368709120 bytes, past 2^32. TR4 object textures are measured at their
    // 38-byte file size, but TR1 items are measured at 24 bytes, the widened size, not the 22 read
    // from the file.
    const Case cases[] = {
        {2, &LevelSections::objectTexturesEarly, Bytes().u32(0x10000000u),
         "object textures: 268435456 records of 20 bytes do not fit in 32 bits"},
        {4, &LevelSections::objectTexturesLate, Bytes().u32(0x08000000u),
         "object textures: 134217728 records of 38 bytes do not fit in 32 bits"},
        {1, &LevelSections::boxes, Bytes().i32(0x10000000),
         "boxes: 268435456 records of 20 bytes do not fit in 32 bits"},
        {2, &LevelSections::items, Bytes().i32(0x10000000),
         "items: 268435456 records of 24 bytes do not fit in 32 bits"},
        {1, &LevelSections::items, Bytes().i32(0x10000000),
         "items: 268435456 records of 24 bytes do not fit in 32 bits"},
        {4, &LevelSections::soundSources, Bytes().i32(0x08000000),
         "sound sources: 134217728 records of 40 bytes do not fit in 32 bits"},
    };
    for (const Case& c : cases) {
        LevelSections sections = emptyLevel(c.generation);
        sections.*c.section = c.bytes;
        LoadedLevel level;
        load(levelFile(sections), level);
        EXPECT_EQ(level.outcome.exitCode, 2);
        EXPECT_EQ(level.outcome.message, c.message);
    }
}

}  // namespace
}  // namespace leveltest
