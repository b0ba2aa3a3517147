// Tests of the animation and model tables: TR4 animations shortened, the counted tables in
// order, the TR1 frame sizes and frame rewrite, and the refusal of TR1 frames and animation
// offsets that run past the frame words.
#include <gtest/gtest.h>

#include "level_bytes.h"

namespace leveltest {
namespace {

// An animation record of the file: frameOffset, then the bytes 4.. from `fill` + index.
Bytes animationRecord(uint32_t frameOffset, size_t size, uint8_t frameSize = 0x55) {
    Bytes out;
    out.u32(frameOffset).u8(0xB4).u8(frameSize);
    // Each byte from offset 6 on holds its own offset, so a test can find any byte by its value: a
    // 32-byte record ends with 31, which is why rest[25] is 31 below and rest starts at byte 6.
    for (size_t i = 6; i < size; ++i) out.u8(static_cast<uint8_t>(i));
    return out;
}

// The count is written as given and never checked against the records, so a test can state a count
// that the bytes cannot back.
Bytes counted(uint32_t count, const Bytes& records) { return Bytes().u32(count).add(records); }

// The count is of 16-bit words, not bytes: three words give a frameCount of 3.
Bytes frameWords(const std::vector<uint16_t>& words) {
    Bytes out;
    out.u32(static_cast<uint32_t>(words.size()));
    for (uint16_t word : words) out.u16(word);
    return out;
}

// Only the animation and frame tables carry data; the other six of the eight tables get a count of
// zero, in the order the loader reads them.
LevelSections withTables(int generation, const Bytes& animations, const Bytes& frames) {
    LevelSections sections = emptyLevel(generation);
    sections.animations = animationTables(animations, Bytes().u32(0), Bytes().u32(0), Bytes().u32(0),
                                          Bytes().u32(0), frames, Bytes().u32(0), Bytes().u32(0));
    return sections;
}

// The checks are non-fatal, so the message comes back even when the level loads, and the caller
// can still compare it.
std::string refusalOf(const LevelSections& sections) {
    LoadedLevel level;
    load(levelFile(sections), level);
    EXPECT_EQ(level.outcome.status, LoadOutcome::Status::failed);
    EXPECT_EQ(level.outcome.exitCode, 2);
    return level.outcome.message;
}

TEST(Animations, EveryTableIsReadInOrder) {
    LevelSections sections = emptyLevel(3);
    // One table of each kind, each with its own fill, so a swapped read order would put the wrong
    // bytes in a table: 6-byte state changes, 8-byte dispatches, 16-bit commands, 32-bit mesh-tree
    // words, an 18-byte moveable (4+2+2+4+4+2) and a 32-byte static mesh (4+2+26).
    sections.animations = animationTables(
        counted(1, animationRecord(8, 32)), counted(1, Bytes().fill(6, 0x66)),
        counted(2, Bytes().fill(16, 0x88)), counted(3, Bytes().i16(-1).i16(2).i16(-3)),
        counted(4, Bytes().i32(2).i32(0).i32(-10).i32(20)), frameWords({1, 2, 3}),
        counted(1, Bytes().u32(0x12345678).u16(3).u16(4).u32(5).u32(6).u16(0xFFFF)),
        counted(1, Bytes().u32(90).u16(7).fill(26, 0x2A)));
    LoadedLevel level;
    load(levelFile(sections), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    ASSERT_EQ(level->animationCount, 1u);
    EXPECT_EQ(level->animations[0].frameOffset, 8u);
    EXPECT_EQ(level->animations[0].frameSize, 0x55);
    EXPECT_EQ(level->animations[0].rest[25], 31);
    ASSERT_EQ(level->stateChangeCount, 1u);
    EXPECT_EQ(level->stateChanges[0].bytes[5], 0x66);
    ASSERT_EQ(level->animDispatchCount, 2u);
    EXPECT_EQ(level->animDispatches[1].bytes[7], 0x88);
    ASSERT_EQ(level->animCommandCount, 3u);
    EXPECT_EQ(level->animCommands[2], -3);
    ASSERT_EQ(level->meshTreeCount, 4u);
    EXPECT_EQ(level->meshTrees[2], -10);
    ASSERT_EQ(level->frameCount, 3u);
    EXPECT_EQ(level->frames[2], 3);  // TR2 to TR4 frames stay as read
    ASSERT_EQ(level->moveableCount, 1u);
    EXPECT_EQ(level->moveables[0].objectId, 0x12345678u);
    EXPECT_EQ(level->moveables[0].meshCount, 3);
    EXPECT_EQ(level->moveables[0].startingMesh, 4);
    EXPECT_EQ(level->moveables[0].meshTreeIndex, 5u);
    EXPECT_EQ(level->moveables[0].frameOffset, 6u);
    // The moveable's last 16-bit field was written as 0xFFFF.
    EXPECT_EQ(level->moveables[0].animationIndex, kNoAnimation);
    ASSERT_EQ(level->staticMeshCount, 1u);
    EXPECT_EQ(level->staticMeshes[0].objectId, 90u);
    EXPECT_EQ(level->staticMeshes[0].mesh, 7);
    EXPECT_EQ(level->staticMeshes[0].rest[25], 0x2A);
}

TEST(Animations, Tr4AnimationsDropBytes16To23) {
    Bytes records;
    for (uint32_t i = 0; i < 2; ++i) {
        Bytes record = animationRecord(100 * i, 16);
        record.fill(8, 0xDD);  // dropped
        // File bytes 24..39 hold 0xC0 plus their file offset, so once the 8 bytes at 16..23 are
        // dropped, byte 16 of the loaded record should hold 0xC0 + 24 = 0xD8.
        for (int b = 24; b < 40; ++b) record.u8(static_cast<uint8_t>(0xC0 + b));
        records.add(record);
    }
    LoadedLevel level;
    load(levelFile(withTables(4, counted(2, records), Bytes().u32(0))), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    ASSERT_EQ(level->animationCount, 2u);
    const Animation& second = level->animations[1];
    EXPECT_EQ(second.frameOffset, 100u);
    EXPECT_EQ(second.byte4, 0xB4);
    EXPECT_EQ(second.frameSize, 0x55);
    // The loaded record is compared byte by byte with the layout of the file's 32-byte records.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&second);
    for (int b = 6; b < 16; ++b) EXPECT_EQ(bytes[b], b);
    for (int b = 16; b < 32; ++b) EXPECT_EQ(bytes[b], 0xC0 + b + 8) << b;
}

TEST(Animations, Tr1FramesAreRewrittenAndTheirSizesComputed) {
    // Frame A: two rotations (L0, H0), (L1, H1); frame B: no rotations; frame C: one rotation.
    std::vector<uint16_t> words = {
        1, 2, 3, 4, 5, 6, 70, 80, 90, 2, 0x1000, 0x2000, 0x1001, 0x2001,  // A, words 0..13
        11, 12, 13, 14, 15, 16, 17, 18, 19, 0,                            // B, words 14..23
        21, 22, 23, 24, 25, 26, 27, 28, 29, 1, 0x3000, 0x4000,            // C, words 24..35
    };
    // frameOffset is in bytes: 28 and 48 halve to words 14 and 24, the starts of frames B and C.
    Bytes animations = counted(3, Bytes()
                                      .add(animationRecord(0, 32))
                                      .add(animationRecord(28, 32))
                                      .add(animationRecord(48, 32)));
    LoadedLevel level;
    load(levelFile(withTables(1, animations, frameWords(words))), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    // In each frame the count word is overwritten: the rotation pairs move down one word with high
    // and low swapped, so A's words 9..12 become H0, L0, H1, L1 while word 13 keeps H1; B, with no
    // rotations, is unchanged.
    std::vector<uint16_t> expected = {
        1, 2, 3, 4, 5, 6, 70, 80, 90, 0x2000, 0x1000, 0x2001, 0x1001, 0x2001,
        11, 12, 13, 14, 15, 16, 17, 18, 19, 0,
        21, 22, 23, 24, 25, 26, 27, 28, 29, 0x4000, 0x3000, 0x4000,
    };
    ASSERT_EQ(level->frameCount, expected.size());
    EXPECT_EQ(std::vector<uint16_t>(level->frames, level->frames + level->frameCount), expected);
    // The frame size is (rotations + 5) * 2, which is the frame's length in words: A gives (2 + 5)
    // * 2 = 14, B gives (0 + 5) * 2 = 10, C gives (1 + 5) * 2 = 12.
    EXPECT_EQ(level->animations[0].frameSize, 14);
    EXPECT_EQ(level->animations[1].frameSize, 10);
    EXPECT_EQ(level->animations[2].frameSize, 12);
}

TEST(Animations, Tr1FrameSizeIsKeptIn8Bits) {
    // 123 rotations: (123 + 5) * 2 = 256, stored as 0. The size takes the count word's low byte.
    std::vector<uint16_t> words(10 + 2 * 123, 0);
    words[9] = 123;
    std::vector<uint16_t> second(10, 0);
    second[9] = 0x0100;  // low byte 0: frame size 10 from the low byte...
    LoadedLevel level;
    // One animation at frame word 0 serves both halves of the test.
    Bytes animations = counted(1, animationRecord(0, 32));
    load(levelFile(withTables(1, animations, frameWords(words))), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    EXPECT_EQ(level->animations[0].frameSize, 0);

    // ...while the rewrite takes all 16 bits of it and so needs 10 + 512 words.
    LevelSections sections = withTables(1, animations, frameWords(second));
    EXPECT_EQ(refusalOf(sections),
              "frames: the frame at word 0 with 256 rotations runs past the 10 frame words");
}

TEST(Animations, Tr1WithoutFramesKeepsTheFrameSizesAsRead) {
    // With no frame words, the offset of 5000 is neither checked nor used to recompute the size,
    // so the load succeeds.
    LoadedLevel level;
    load(levelFile(withTables(1, counted(1, animationRecord(5000, 32, 0x33)), Bytes().u32(0))),
         level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    EXPECT_EQ(level->animations[0].frameSize, 0x33);
}

TEST(Animations, Tr2ToTr4FramesAndSizesStayAsRead) {
    for (int generation : {2, 3, 4}) {
        std::vector<uint16_t> words = {1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 0x1000, 0x2000, 0x1001, 0x2001};
        // TR4 records are 40 bytes in the file and the others 32; the words are shaped like a TR1
        // frame, so any rewrite would show.
        Bytes record = animationRecord(0, generation == 4 ? 40 : 32, 0x21);
        LoadedLevel level;
        load(levelFile(withTables(generation, counted(1, record), frameWords(words))), level);
        ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
        EXPECT_EQ(std::vector<uint16_t>(level->frames, level->frames + 14), words) << generation;
        EXPECT_EQ(level->animations[0].frameSize, 0x21) << generation;
    }
}

TEST(Animations, Tr1FramesThatRunPastTheFrameWordsAreRefused) {
    struct Case {
        const char* name;
        uint32_t animationOffset;
        std::vector<uint16_t> words;
        std::string message;
    };
    // A single TR1 frame: nine words, a count of 1 and one rotation pair, 12 words in all.
    std::vector<uint16_t> oneFrame = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 6};
    std::vector<uint16_t> cutLast = oneFrame;
    cutLast.insert(cutLast.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 3});
    std::vector<uint16_t> tail = oneFrame;
    tail.insert(tail.end(), {0, 0, 0});
    // Offsets halve to words: 24 gives word 12, the end of 12 words, and 6 gives word 3, whose
    // count word at 3 + 9 = 12 is past the end. In cutLast the frame at word 12 needs 10 + 2 * 2 =
    // 14 words, ending at 26 of 25, and tail leaves 3 words, too few for a header and count.
    const Case cases[] = {
        {"animation past the frames", 24, oneFrame,
         "frames: animation 0 starts at frame word 12, past the 12 frame words"},
        {"animation whose count word is past the frames", 6, oneFrame,
         "frames: animation 0 starts at frame word 3, past the 12 frame words"},
        {"last frame cut short", 0, cutLast,
         "frames: the frame at word 12 with 2 rotations runs past the 25 frame words"},
        {"words after the last frame", 0, tail,
         "frames: the frame at word 12 is cut short by the end of the 15 frame words"},
    };
    // The frames are walked from word 0 to the end, so cutLast and tail are refused even though
    // the animation's own frame is whole.
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf(withTables(1, counted(1, animationRecord(c.animationOffset, 32)),
                                       frameWords(c.words))),
                  c.message)
            << c.name;
}

TEST(Animations, CountsBeyond32BitsOfBytesAreRefused) {
    // 0x08000000 records of 32 bytes make 2^32 bytes, one past the largest 32-bit value; TR4 also
    // names 32 bytes, the loaded size rather than its 40-byte file record.
    LevelSections sections = withTables(2, Bytes().u32(0x08000000u), Bytes().u32(0));
    EXPECT_EQ(refusalOf(sections), "animations: 134217728 records of 32 bytes do not fit in 32 bits");
    sections = withTables(4, Bytes().u32(0x08000000u), Bytes().u32(0));
    EXPECT_EQ(refusalOf(sections), "animations: 134217728 records of 32 bytes do not fit in 32 bits");
}

}  // namespace
}  // namespace leveltest
