// Round trips: a draft written in each generation and read back by the reader gives the draft with
// the documented conversions applied, section by section, for full, empty and ready-made levels.
#include <gtest/gtest.h>

#include "writer_fixtures.h"

namespace writertest {
namespace {

// The parameter is the generation number; 0 stands for a level with an unknown version word, which
// the tests give the draft through versionWord.
class EveryGeneration : public testing::TestWithParam<LevelVersion> {};

INSTANTIATE_TEST_SUITE_P(Writer, EveryGeneration, testing::Values(0, 1, 2, 3, 4, 5),
                         [](const testing::TestParamInfo<LevelVersion>& info) {
                             // Test names end in TR1 to TR5, or UnknownVersion for 0, so a failure
                             // shows its generation in the test's name.
                             return info.param == 0 ? std::string("UnknownVersion")
                                                    : "TR" + std::to_string(info.param);
                         });

TEST_P(EveryGeneration, FullLevelReadsBackAsWrittenWithTheConversionsApplied) {
    const LevelVersion version = GetParam();
    const LevelDraft draft = richDraft(version);
    OwnedLevel level = roundTrip(draft, version);
    EXPECT_EQ(level->generation, version);
    // draftAsRead applies to the draft the conversions the reader makes for this generation, so an
    // empty string means every section came back as expected; anything else is the message that
    // names the place that differs.
    EXPECT_EQ(draftDifference(draftAsRead(draft, version), draftFromLevel(*level)), "");
}

TEST_P(EveryGeneration, EmptyLevelReadsBackEmpty) {
    const LevelVersion version = GetParam();
    LevelDraft draft;
    // Only the unknown generation sets a version word of its own; the others keep the draft's
    // default.
    if (version == 0) draft.versionWord = 0xABCD0001;
    OwnedLevel level = roundTrip(draft, version);
    EXPECT_EQ(level->pageCount, 0);
    EXPECT_EQ(level->roomCount, 0);
    EXPECT_EQ(level->meshCount, 0u);
    EXPECT_EQ(draftDifference(draftAsRead(draft, version), draftFromLevel(*level)), "");
}

TEST_P(EveryGeneration, CountsAndTablesOfTheLevelMatchTheDraft) {
    // The comparison above goes through draftFromLevel; these are the counts it relies on.
    const LevelVersion version = GetParam();
    const LevelDraft draft = richDraft(version);
    OwnedLevel level = roundTrip(draft, version);
    // These numbers follow richDraft: one indexed and one 16-bit page, two rooms of which the
    // second is an empty RoomDraft, three animations on two moveables, two items and five demo
    // bytes.
    EXPECT_EQ(level->pageCount, 2);
    EXPECT_EQ(level->roomCount, 2);
    EXPECT_EQ(level->rooms[0].vertexCount, 4);
    EXPECT_EQ(level->rooms[0].lightCount, 2);
    // The second room is a default RoomDraft, so the reader leaves its vertex table null rather
    // than allocating an empty one.
    EXPECT_EQ(level->rooms[1].vertices, nullptr);
    EXPECT_EQ(level->meshCount, draft.meshes.size());
    EXPECT_EQ(level->animationCount, 3u);
    EXPECT_EQ(level->frameCount, draft.frames.size());
    EXPECT_EQ(level->moveableCount, 2u);
    EXPECT_EQ(level->staticMeshCount, 2u);
    EXPECT_EQ(level->objectTextureCount, 3u);
    EXPECT_EQ(level->soundSourceCount, 2);
    EXPECT_EQ(level->boxCount, 3);
    EXPECT_EQ(level->itemCount, 2);
    EXPECT_EQ(level->cinematicFrameCount, 2);
    EXPECT_EQ(level->demoDataCount, 5);
    EXPECT_EQ(level->soundDetailCount, 2);
    // TR1 reads back no sample indices although the draft holds three; every other generation
    // keeps all three.
    EXPECT_EQ(level->sampleIndexCount, version == 1 ? 0 : 3);
}

TEST_P(EveryGeneration, DemoLevelReadsBack) {
    // Parameter 0 runs the demo level of generation 2 instead.
    const LevelVersion version = GetParam() == 0 ? 2 : GetParam();
    const LevelDraft draft = makeDemoLevel(version);
    OwnedLevel level = roundTrip(draft, version);
    EXPECT_EQ(draftDifference(draftAsRead(draft, version), draftFromLevel(*level)), "");
}

TEST(WriterRoundTrip, LargeLevelsReadBack) {
    for (LevelVersion version : {2, 4, 5}) {
        SCOPED_TRACE(version);
        const LevelDraft draft = makeLargeLevel(version);
        OwnedLevel level = roundTrip(draft, version);
        // Lower bounds only: the exact sizes come from makeLargeLevel, and the section-by-section
        // comparison below checks the content.
        EXPECT_GE(level->pageCount, 48);
        EXPECT_GE(level->meshCount, 2000u);
        EXPECT_GE(level->roomCount, 100);
        EXPECT_EQ(draftDifference(draftAsRead(draft, version), draftFromLevel(*level)), "");
    }
}

TEST(WriterRoundTrip, DifferenceNamesThePlaceThatDiffers) {
    LevelDraft a = richDraft(2);
    LevelDraft b = a;
    EXPECT_EQ(draftDifference(a, b), "");
    // Changing lighting2 of one vertex from 0 to 12 must give the path of that vertex and both
    // records in full, in the field order x, y, z, lighting1, attributes, lighting2.
    b.rooms[0].vertices[3].lighting2 = 12;
    EXPECT_EQ(draftDifference(a, b),
              "rooms[0].vertices[3]: {x 0, y 0, z 1024, lighting1 8191, attributes 0, lighting2 0}"
              " != {x 0, y 0, z 1024, lighting1 8191, attributes 0, lighting2 12}");
    b = a;
    // With one frame fewer the message compares the entry counts instead of listing elements.
    b.frames.pop_back();
    EXPECT_EQ(draftDifference(a, b), "frames: " + std::to_string(a.frames.size()) +
                                         " entries != " + std::to_string(b.frames.size()));
}

}  // namespace
}  // namespace writertest
