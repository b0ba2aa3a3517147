// Tests of naming a TR5 file: a file that begins as TR5 levels do fails with the line it always
// gave and a second one saying what it is, and no damaged TR4 level is taken for one.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "level/load.h"
#include "level/writer/level_writer.h"
#include "level_bytes.h"

namespace leveltest {
namespace {

const std::string kNote = "level: this looks like a TR5 level, which Velkorin does not read";

LevelDraft smallDraft() {
    LevelDraft draft;
    addPage16(draft, std::vector<uint16_t>(kPagePixels, 0x8421));
    draft.rooms.push_back(makeFloorRoom(0, 0, 2, 2, {0}));
    return draft;
}

std::vector<uint8_t> tr4Level() { return writeLevel(smallDraft(), 4); }

struct Tr5Case {
    const char* name;
    std::vector<uint8_t> file;
    std::string message;  // the loader's line, as it was before TR5 files were named
    bool named;           // whether the second line names the file as TR5
};

std::vector<Tr5Case> cases() {
    std::vector<uint8_t> otherTr4Word = writeTr5LikeLevel(smallDraft());
    putU32(otherTr4Word, 0, 0xFFFFFFF0u);
    SectionOffsets at;
    std::vector<uint8_t> cutTr4 = writeLevel(smallDraft(), 4, at);
    cutTr4.resize(at.at("file.chunk4") + 60);
    std::vector<uint8_t> badTr4 = tr4Level();
    badTr4[at.at("file.chunk4") + 8 + 30] ^= 0xFF;  // inside the zlib stream
    std::vector<uint8_t> cutTr5 = writeTr5LikeLevel(smallDraft());
    cutTr5.resize(cutTr5.size() - 8);
    return {
        // TR5's usual Lara type and weather (0, 0) read as TR4 make an empty level-data chunk.
        {"TR5", writeTr5LikeLevel(smallDraft()), "(TR4) fread(buffer, 4, 1, fp) returned 4", true},
        {"TR5 with Lara type 3 and weather 1", writeTr5LikeLevel(smallDraft(), 3, 1),
         "(TR4) chunk 4 (level data) is short: 0 compressed bytes cannot hold 65539 bytes", true},
        {"TR5 front under TR4's other version word", otherTr4Word,
         "(TR4) fread(buffer, 4, 1, fp) returned 4", false},
        {"TR5 cut inside its level data", cutTr5, "(TR4) fread(buffer, 4, 1, fp) returned 4", false},
        {"TR4 cut inside chunk 4", cutTr4, "fread(buffer, ", false},
        {"TR4 with a damaged chunk 4", badTr4, "(TR4) chunk 4 (level data): uncompress failed: ",
         false},
    };
}

TEST(Tr5Front, NamedOnlyForFilesThatBeginAsTr5) {
    for (const Tr5Case& c : cases()) {
        SCOPED_TRACE(c.name);
        LoadOutcome outcome = tryLoadLevelFromMemory(c.file.data(), c.file.size(), "level");
        ASSERT_EQ(outcome.status, LoadOutcome::Status::failed);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.message.substr(0, c.message.size()), c.message);
        EXPECT_EQ(outcome.note, c.named ? kNote : "");
    }
}

TEST(Tr5FrontDeathTest, LoadLevelPrintsTheLoadersLineAndThenTheTr5Line) {
    const std::string path = testing::TempDir() + "velkorin_tr5.trc";
    const std::vector<uint8_t> bytes = writeTr5LikeLevel(smallDraft());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EXIT(loadLevel(path.c_str()), testing::ExitedWithCode(2),
                exactly("(TR4) fread(buffer, 4, 1, fp) returned 4\n" + path +
                        ": this looks like a TR5 level, which Velkorin does not read\n"));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace leveltest
