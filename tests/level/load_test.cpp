// Tests of loading as a whole: each generation's path through an empty level, the version words,
// the messages and exit codes of loadLevel (in child processes), the non-exiting entries, and
// that a refused file leaves nothing allocated.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "level/load.h"
#include "level_bytes.h"

namespace leveltest {
namespace {

// TempDir is used with the name appended directly, with no separator added. The stream closes when
// `out` is destroyed at return, so the bytes are flushed before the caller opens the path. Write
// errors are not checked.
std::string writeTemporaryFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The parameter is a generation, 0 through 4 (see the instantiation below).
class EveryGeneration : public testing::TestWithParam<int> {};

// Every count-driven table stays null for an empty level, while the fixed-size light map and sound
// map are checked as allocated for every generation, including TR4, whose file holds no light map
// section.
TEST_P(EveryGeneration, EmptyLevelLoadsWithNullTablesAndTheFixedOnes) {
    int generation = GetParam();
    LoadedLevel level;
    load(levelFile(emptyLevel(generation)), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    EXPECT_EQ(level->generation, generation);
    EXPECT_EQ(level->versionWord, versionWordOf(generation));
    EXPECT_STREQ(level->path, "test.lvl");
    EXPECT_EQ(level->pageCount, 0);
    EXPECT_EQ(level->pages8, nullptr);
    EXPECT_EQ(level->pages16, nullptr);
    EXPECT_EQ(level->rooms, nullptr);
    EXPECT_EQ(level->meshes, nullptr);
    EXPECT_EQ(level->frames, nullptr);
    EXPECT_EQ(level->objectTextures, nullptr);
    EXPECT_EQ(level->items, nullptr);
    EXPECT_EQ(level->sampleIndices, nullptr);
    // The light map and the sound map exist in every level.
    ASSERT_NE(level->lightMap, nullptr);
    ASSERT_NE(level->soundMap, nullptr);
}

// Lengths run from 0 to size - 1, so every proper prefix is tried and the whole file never is.
// Each prefix must fail as a short read with exit code 2.
TEST_P(EveryGeneration, EveryCutOfALevelIsAShortReadWithExitCodeTwo) {
    int generation = GetParam();
    LevelSections sections = emptyLevel(generation);
    // Something in most sections, so that cuts fall inside records as well as counts.
    sections.rooms = roomsSection({roomRecord(emptyGeometry(), emptyRoomTail(generation))});
    // A camera count of 1 followed by one 16-byte record of 7s, so cuts land inside a record and
    // not only inside counts.
    sections.cameras = Bytes().i32(1).fill(16, 7);
    std::vector<uint8_t> file = levelFile(sections);
    std::vector<uint8_t> data = levelData(sections);
    if (generation == 4) {
        // Cutting the block itself: the level data is recompressed for every length.
        for (size_t length = 0; length < data.size(); ++length) {
            // chunk recomputes both sizes for the shortened data, so the chunk header stays
            // consistent and only the payload inside the block runs short, which must give the
            // "(TR4)" form of the message.
            sections.chunk4 = chunk(Bytes().add(std::vector<uint8_t>(data.begin(), data.begin() + length)));
            LoadedLevel level;
            load(levelFile(sections), level);
            ASSERT_EQ(level.outcome.status, LoadOutcome::Status::failed) << length;
            EXPECT_EQ(level.outcome.exitCode, 2);
            EXPECT_EQ(level.outcome.message.rfind("(TR4) fread(buffer, ", 0), 0u) << level.outcome.message;
        }
    }
    for (size_t length = 0; length < file.size(); ++length) {
        std::vector<uint8_t> cut(file.begin(), file.begin() + length);
        LoadedLevel level;
        load(cut, level);
        ASSERT_EQ(level.outcome.status, LoadOutcome::Status::failed) << length;
        EXPECT_EQ(level.outcome.exitCode, 2) << length;
        EXPECT_EQ(level.outcome.message.rfind("fread(buffer, ", 0), 0u)
            << length << ": " << level.outcome.message;
    }
}

// Generation 0 takes versionWordOf's unknown word and emptyLevel's layout with no palettes and a
// page count.
INSTANTIATE_TEST_SUITE_P(Level, EveryGeneration, testing::Values(0, 1, 2, 3, 4));

// layoutOf chooses the body, so one generation can accept several words. For example, 0xFFFFFFF0
// with the TR4 body loads as generation 4. The word itself is kept as given.
TEST(Load, VersionWordsGiveTheirGeneration) {
    struct Case {
        uint32_t word;
        int layoutOf;  // the generation whose empty layout the file has
        int generation;
    };
    const Case cases[] = {
        {0x00000020u, 1, 1}, {0x0000002Du, 2, 2}, {0xFF080038u, 3, 3},
        {0xFF180038u, 3, 3}, {0xFFFFFFF0u, 4, 4}, {0x00345254u, 4, 4},
        // An unknown word reads in the TR2 layout without palettes.
        {0x00000000u, 0, 0}, {0x00000021u, 0, 0},
    };
    for (const Case& c : cases) {
        LevelSections sections = emptyLevel(c.layoutOf);
        sections.versionWord = c.word;
        LoadedLevel level;
        load(levelFile(sections), level);
        ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded)
            << std::hex << c.word << ": " << level.outcome.message;
        EXPECT_EQ(level->generation, c.generation);
        EXPECT_EQ(level->versionWord, c.word);
    }
}

TEST(Load, TheTr4LetterWordIsTheBytesTR4AndZero) {
    LevelSections sections = emptyLevel(4);
    std::vector<uint8_t> file = levelFile(sections);
    ASSERT_EQ(std::string(file.begin(), file.begin() + 4), std::string("TR4\0", 4));
    LoadedLevel level;
    load(file, level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    EXPECT_EQ(level->generation, 4);
}

// The unknown word makes the reader take the first four palette bytes, all 1, as the page count
// 0x01010101 = 16843009. Multiplied by 131072 bytes per page, that is far beyond 2^32, so the file
// is refused before anything is read for the pages.
TEST(Load, AnUnknownWordDoesNotReadTheTr2Palettes) {
    // Generation 0 takes the first palette bytes for the page count.
    LevelSections sections = emptyLevel(2);
    sections.palettes = Bytes().fill(768 + 1024, 1);
    sections.versionWord = 0x99;
    LoadedLevel level;
    load(levelFile(sections), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::failed);
    EXPECT_EQ(level.outcome.exitCode, 2);
    EXPECT_EQ(level.outcome.message,
              "texture pages: 16843009 records of 131072 bytes do not fit in 32 bits");
}

// Here the chunk header's uncompressed size includes the 50 extra bytes, so the trailing bytes sit
// inside the decompressed block rather than after the file.
TEST(Load, BytesAfterTheLastSectionAreIgnored) {
    for (int generation : {1, 2, 3, 4}) {
        std::vector<uint8_t> file = levelFile(emptyLevel(generation));
        file.insert(file.end(), 100, 0xAB);
        LoadedLevel level;
        load(file, level);
        EXPECT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << generation;
    }
    LevelSections sections = emptyLevel(4);
    std::vector<uint8_t> data = levelData(sections);
    data.resize(data.size() + 50, 0xCD);  // inside the block too
    sections.chunk4 = chunk(Bytes().add(data));
    LoadedLevel level;
    load(levelFile(sections), level);
    EXPECT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
}

// A nonzero reserved word shows that the file entry carries the value through. Cutting 3 bytes
// leaves one byte of TR2's last section, the four-byte sample index count, so the read asks for 4
// bytes and gets 0 items. A failed load returns no level.
TEST(Load, FileAndMemoryEntriesReadTheSame) {
    LevelSections sections = emptyLevel(2);
    sections.rooms = roomsSection({roomRecord(emptyGeometry(), emptyRoomTail(2))}, 0xDEADBEEF);
    std::vector<uint8_t> file = levelFile(sections);
    std::string path = writeTemporaryFile("same.tr2", file);
    LoadOutcome fromFile = tryLoadLevel(path.c_str());
    ASSERT_EQ(fromFile.status, LoadOutcome::Status::loaded) << fromFile.message;
    EXPECT_STREQ(fromFile.level->path, path.c_str());
    EXPECT_EQ(fromFile.level->reserved, 0xDEADBEEFu);
    EXPECT_EQ(fromFile.level->roomCount, 1);
    freeLevel(fromFile.level);

    file.resize(file.size() - 3);
    std::string cutPath = writeTemporaryFile("cut.tr2", file);
    LoadOutcome cutFromFile = tryLoadLevel(cutPath.c_str());
    LoadOutcome cutFromMemory = tryLoadLevelFromMemory(file.data(), file.size(), "cut");
    EXPECT_EQ(cutFromFile.status, LoadOutcome::Status::failed);
    EXPECT_EQ(cutFromFile.message, cutFromMemory.message);
    EXPECT_EQ(cutFromFile.message, "fread(buffer, 4, 1, fp) returned 0");  // the sample index count
    EXPECT_EQ(cutFromFile.level, nullptr);
}

// The open failure's errno is reported in openError, and no level is returned.
TEST(Load, AMissingFileCannotBeOpened) {
    LoadOutcome outcome = tryLoadLevel("/nonexistent/level.phd");
    EXPECT_EQ(outcome.status, LoadOutcome::Status::couldNotOpen);
    EXPECT_EQ(outcome.openError, ENOENT);
    EXPECT_EQ(outcome.level, nullptr);
}

// The expectations differ by platform: on POSIX the directory opens and the first four-byte read,
// the version word, comes up empty.
TEST(Load, ADirectoryIsAnEmptyRead) {
    LoadOutcome outcome = tryLoadLevel(testing::TempDir().c_str());
#ifdef _WIN32
    // Windows opens no folder as a file.
    EXPECT_EQ(outcome.status, LoadOutcome::Status::couldNotOpen);
    EXPECT_EQ(outcome.openError, EACCES);
#else
    EXPECT_EQ(outcome.status, LoadOutcome::Status::failed);
    EXPECT_EQ(outcome.message, "fread(buffer, 4, 1, fp) returned 0");
#endif
}

// loadLevel writes the failure line to stderr and exits with code 2. Here it is the read of the
// version word from an empty file.
TEST(LoadLevelDeathTest, AnEmptyFileEndsWithTheShortReadOfTheVersionWord) {
    std::string path = writeTemporaryFile("empty.phd", {});
    EXPECT_EXIT(loadLevel(path.c_str()), testing::ExitedWithCode(2),
                exactly("fread(buffer, 4, 1, fp) returned 0\n"));
}

// The block holds 5 bytes: a zero reserved word and one byte of the 16-bit room count. Going by
// the test's name, the TR4 line ends with the bytes asked for, 2, rather than the items read.
TEST(LoadLevelDeathTest, AShortTr4BlockEndsWithTheTr4LineShowingTheBytesAskedFor) {
    LevelSections sections = emptyLevel(4);
    sections.chunk4 = chunk(Bytes().u32(0).u8(0));  // reserved, then one byte of the room count
    std::string path = writeTemporaryFile("short.tr4", levelFile(sections));
    EXPECT_EXIT(loadLevel(path.c_str()), testing::ExitedWithCode(2),
                exactly("(TR4) fread(buffer, 2, 1, fp) returned 2\n"));
}

// A negative page count is refused with its own line, still with exit code 2.
TEST(LoadLevelDeathTest, ARefusedFileEndsWithItsLineAndExitCodeTwo) {
    LevelSections sections = emptyLevel(1);
    sections.pages = Bytes().i32(-1);
    std::string path = writeTemporaryFile("negative.phd", levelFile(sections));
    EXPECT_EXIT(loadLevel(path.c_str()), testing::ExitedWithCode(2),
                exactly("texture pages: page count -1 is negative\n"));
}

// For a file that cannot be opened, loadLevel prints the perror-style line and returns null rather
// than exiting. The child exits 0 only when null came back, and 3 otherwise.
TEST(LoadLevelDeathTest, AMissingFilePrintsThePerrorLineAndReturnsNull) {
    EXPECT_EXIT(
        {
            Level* level = loadLevel("/nonexistent/level.phd");
            std::exit(level == nullptr ? 0 : 3);
        },
        testing::ExitedWithCode(0), exactly("/nonexistent/level.phd: No such file or directory\n"));
}

// The caller owns the returned level and frees it; freeLevel(nullptr) is also called and must not
// crash.
TEST(LoadLevel, ReturnsTheLevelOfAGoodFile) {
    std::string path = writeTemporaryFile("good.tr4", levelFile(emptyLevel(4)));
    Level* level = loadLevel(path.c_str());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->generation, 4);
    freeLevel(level);
    freeLevel(nullptr);
}

}  // namespace
}  // namespace leveltest
