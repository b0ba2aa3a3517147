// Posing a moveable: rotation words of each generation, the Lara re-mapping, and the operations
// that place every mesh through the mesh tree, including references the level does not hold.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "viewer/posing.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;
using viewertest::addMoveableRecord;
using viewertest::frameWords;
using viewertest::meshOfRadius;

struct OneWordCase {
    uint16_t word;
    int32_t generation;
    double x, y, z;
};

// Names the case in test output.
void PrintTo(const OneWordCase& c, std::ostream* os) {
    *os << "word 0x" << std::hex << c.word << std::dec << " TR" << c.generation;
}

class OneWordRotation : public ::testing::TestWithParam<OneWordCase> {};

TEST_P(OneWordRotation, TurnsAboutTheAxisOfItsTopBits) {
    const OneWordCase c = GetParam();
    ASSERT_FALSE(isTwoWordRotation(c.word, c.generation));
    const MeshAngles a = decodeOneWordRotation(c.word, c.generation);
    EXPECT_EQ(a.x, c.x);
    EXPECT_EQ(a.y, c.y);
    EXPECT_EQ(a.z, c.z);
}

INSTANTIATE_TEST_SUITE_P(
    Words, OneWordRotation,
    ::testing::Values(OneWordCase{0x4100, 2, 90.0, 0, 0}, OneWordCase{0x4100, 3, 90.0, 0, 0},
                      OneWordCase{0x4100, 4, 22.5, 0, 0}, OneWordCase{0x8200, 2, 0, 180.0, 0},
                      OneWordCase{0xC3FF, 3, 0, 0, 1023 * 360.0 / 1024},
                      // The 10-bit angle ignores bits 10 and 11, the 12-bit one keeps them.
                      OneWordCase{0x4C00, 2, 0.0, 0, 0}, OneWordCase{0x4C00, 4, 270.0, 0, 0},
                      OneWordCase{0xCFFF, 4, 0, 0, 4095 * 360.0 / 4096},
                      OneWordCase{0x4C00, 5, 270.0, 0, 0}, OneWordCase{0x8100, 5, 0, 22.5, 0}));

struct TwoWordCase {
    uint16_t w, w2;
    double x, y, z;
};

// Names the case in test output.
void PrintTo(const TwoWordCase& c, std::ostream* os) {
    *os << "words 0x" << std::hex << c.w << " 0x" << c.w2 << std::dec;
}

class TwoWordRotation : public ::testing::TestWithParam<TwoWordCase> {};

TEST_P(TwoWordRotation, PacksThreeTenBitAngles) {
    const TwoWordCase c = GetParam();
    const MeshAngles a = decodeTwoWordRotation(c.w, c.w2);
    EXPECT_EQ(a.x, c.x);
    EXPECT_EQ(a.y, c.y);
    EXPECT_EQ(a.z, c.z);
}

INSTANTIATE_TEST_SUITE_P(
    Words, TwoWordRotation,
    ::testing::Values(TwoWordCase{0x0010, 0x0000, 0.3515625, 0, 0},
                      TwoWordCase{0x0001, 0x0400, 0, 22.8515625, 0},
                      TwoWordCase{0x0000, 0x0001, 0, 0, 0.3515625},
                      TwoWordCase{0x3FFF, 0xFFFF, 1023 * 0.3515625, 1023 * 0.3515625,
                                  1023 * 0.3515625}));

TEST(RotationForm, Tr1ReadsEveryRotationAsAPairOthersOnlyWhenTheTopBitsAreClear) {
    for (uint16_t w : {uint16_t(0x0000), uint16_t(0x4100), uint16_t(0x8000), uint16_t(0xC001)}) {
        EXPECT_TRUE(isTwoWordRotation(w, 1)) << std::hex << w;
    }
    for (int32_t generation : {2, 3, 4, 5}) {
        EXPECT_TRUE(isTwoWordRotation(0x3FFF, generation));
        EXPECT_FALSE(isTwoWordRotation(0x4000, generation));
        EXPECT_FALSE(isTwoWordRotation(0x8000, generation));
        EXPECT_FALSE(isTwoWordRotation(0xC000, generation));
    }
}

class Posing : public ViewerTest {
protected:
    std::string ops(int32_t stackRoom = kAmpleStackRoom) {
        std::vector<PoseOp> list;
        poseMoveableOps(list, stackRoom);
        std::ostringstream text;
        for (const PoseOp& op : list) {
            switch (op.kind) {
                case PoseOp::Push: text << "push;"; break;
                case PoseOp::Pop: text << "pop;"; break;
                case PoseOp::Translate:
                    text << "move " << op.x << ' ' << op.y << ' ' << op.z << ';';
                    break;
                case PoseOp::Rotate:
                    text << "turn " << op.angle << ' ' << op.x << op.y << op.z << ';';
                    break;
                case PoseOp::Draw: text << "draw " << op.mesh << ';'; break;
            }
        }
        return text.str();
    }

    // Three meshes (5, 6, 7): mesh 1 hangs off mesh 0, mesh 2 pops back to the root and pushes.
    LevelDraft threeMeshMoveable(std::vector<uint16_t> frame) {
        LevelDraft draft;
        for (int i = 0; i < 8; ++i) draft.meshes.push_back(meshOfRadius(10));
        draft.meshTrees = {0, 0, -300, 0, 3, 50, 0, 0};
        draft.frames = frame;
        addMoveableRecord(draft, 7, 3, 5, 0, 0, kNoAnimation);
        return draft;
    }
};

TEST_F(Posing, PlacesEachMeshThroughTheTreeInYXZOrder) {
    useLevel(threeMeshMoveable(frameWords(10, 20, 30, {0x0010, 0x0000, 0x4100, 0x8100})), 2);
    viewer.referenceOffset[0] = 1;
    viewer.referenceOffset[1] = 2;
    viewer.referenceOffset[2] = 3;
    EXPECT_EQ(ops(),
              "push;move 9 18 27;move 0 0 0;turn 0.351562 100;draw 5;"
              "move 0 -300 0;turn 90 100;draw 6;"
              "pop;push;move 50 0 0;turn 90 010;draw 7;pop;");
    EXPECT_EQ(viewer.currentMesh, 5);
}

TEST_F(Posing, AppliesYThenXThenZAndSkipsZeroAngles) {
    // Two-word rotation with all three angles: Y first, then X, then Z.
    LevelDraft draft = threeMeshMoveable(frameWords(0, 0, 0, {0x0101, 0x0402, 0x0000, 0x0000}));
    draft.moveables[0].meshCount = 2;
    useLevel(draft, 3);
    EXPECT_EQ(ops(),
              "push;move 0 0 0;move 0 0 0;turn 22.8516 010;turn 5.625 100;turn 0.703125 001;"
              "draw 5;move 0 -300 0;draw 6;pop;");
}

TEST_F(Posing, ReadsTheRootOffsetAsSignedWords) {
    useLevel(threeMeshMoveable(frameWords(-5, -32768, 32767, {0, 0, 0, 0, 0, 0})), 2);
    viewer.referenceOffset[1] = 1;
    viewer.referenceOffset[2] = -1;
    const std::string text = ops();
    EXPECT_EQ(text.substr(0, text.find(";move 0 0 0")), "push;move -5 -32769 32768");
}

struct RemapCase {
    const char* name;
    int32_t generation;
    int32_t selected;
    int32_t laraRemap;
    int32_t expectedFirstMesh;
};

// Names the case in test output.
void PrintTo(const RemapCase& c, std::ostream* os) { *os << c.name; }

class LaraRemap : public Posing, public ::testing::WithParamInterface<RemapCase> {};

// Moveable 0 (object 0, mesh 0), moveable 1 (object 8, mesh 1), moveable 2 (object 315, mesh 2),
// moveable 3 (object 315, mesh 3): the first match after moveable 0 stands in for it.
TEST_P(LaraRemap, DrawsTheTargetsMeshesWithMoveable0sFrame) {
    const RemapCase c = GetParam();
    LevelDraft draft;
    for (int i = 0; i < 4; ++i) draft.meshes.push_back(meshOfRadius(10));
    draft.frames = frameWords(0, 0, 0, {0x4100});
    addMoveableRecord(draft, 0, 1, 0, 0, 0, kNoAnimation);
    addMoveableRecord(draft, 8, 1, 1, 0, 0, kNoAnimation);
    addMoveableRecord(draft, 315, 1, 2, 0, 0, kNoAnimation);
    addMoveableRecord(draft, 315, 1, 3, 0, 0, kNoAnimation);
    useLevel(draft, c.generation == 1 ? 2 : c.generation);
    level->generation = c.generation;
    viewer.selectedObject = c.selected;
    viewer.laraRemap = c.laraRemap;
    EXPECT_EQ(laraRemapTarget(level.get(), c.selected, c.laraRemap != 0), c.expectedFirstMesh);
    std::vector<PoseOp> list;
    poseMoveableOps(list);
    EXPECT_EQ(viewer.currentMesh, c.expectedFirstMesh);
}

INSTANTIATE_TEST_SUITE_P(
    Generations, LaraRemap,
    ::testing::Values(RemapCase{"Tr3Moveable0", 3, 0, 1, 2}, RemapCase{"Tr4Moveable0", 4, 0, 1, 1},
                      RemapCase{"Tr5Moveable0", 5, 0, 1, 1}, RemapCase{"Tr5RemapOff", 5, 0, 0, 0},
                      RemapCase{"Tr3RemapOff", 3, 0, 0, 0},
                      RemapCase{"Tr3OtherMoveable", 3, 3, 1, 3},
                      RemapCase{"Tr2NeverRemaps", 2, 0, 1, 0},
                      RemapCase{"Tr1NeverRemaps", 1, 0, 1, 0}),
    [](const ::testing::TestParamInfo<RemapCase>& info) { return info.param.name; });

TEST_F(Posing, Tr4WithoutATargetDrawsMoveable0Itself) {
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(10));
    draft.meshes.push_back(meshOfRadius(10));
    draft.frames = frameWords(0, 0, 0, {0});
    addMoveableRecord(draft, 8, 1, 0, 0, 0, kNoAnimation);  // object 8 at index 0 does not count
    addMoveableRecord(draft, 9, 1, 1, 0, 0, kNoAnimation);
    useLevel(draft, 4);
    EXPECT_EQ(laraRemapTarget(level.get(), 0, true), 0);
}

TEST_F(Posing, PosesEveryMeshOfAMoveableOfMoreThanFiftyMeshes) {
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(10));
    std::vector<uint16_t> rotations(60, 0x4000);
    rotations[55] = 0x4100;
    draft.frames = frameWords(0, 0, 0, rotations);
    draft.meshTrees.assign(59 * 4, 0);
    addMoveableRecord(draft, 0, 60, 0, 0, 0, kNoAnimation);
    useLevel(draft, 2);
    std::vector<PoseOp> list;
    poseMoveableOps(list);
    int turns = 0;
    for (const PoseOp& op : list) {
        if (op.kind == PoseOp::Rotate) {
            ++turns;
            EXPECT_EQ(op.angle, 90.0);
        }
    }
    EXPECT_EQ(turns, 1);  // mesh 55's rotation was read
}

TEST_F(Posing, MeshesAndTreeNodesTheLevelLacksAreNotDrawnOrApplied) {
    LevelDraft draft = threeMeshMoveable(frameWords(0, 0, 0, {0, 0, 0, 0, 0, 0}));
    draft.meshes.resize(7);     // mesh 7 is missing
    draft.meshTrees.resize(6);  // the second node is cut short
    useLevel(draft, 2);
    EXPECT_EQ(ops(), "push;move 0 0 0;move 0 0 0;draw 5;move 0 -300 0;draw 6;move 0 0 0;pop;");
}

TEST_F(Posing, AFrameThatRunsPastTheFramesPosesWhatItHoldsAndNothingElse) {
    // Root offset present, the rotation of mesh 0 present, mesh 1's second word missing.
    LevelDraft draft = threeMeshMoveable(frameWords(4, 5, 6, {0x4100, 0x0010}));
    useLevel(draft, 2);
    EXPECT_EQ(ops(),
              "push;move 4 5 6;move 0 0 0;turn 90 100;draw 5;move 0 -300 0;draw 6;"
              "pop;push;move 50 0 0;draw 7;pop;");

    // A frame that starts past the end moves nothing and turns nothing.
    viewer.frameWord = 1000;
    EXPECT_EQ(ops(),
              "push;move 0 0 0;move 0 0 0;draw 5;move 0 -300 0;draw 6;"
              "pop;push;move 50 0 0;draw 7;pop;");
}

struct TreeCase {
    const char* name;
    std::vector<int32_t> flags;  // of the nodes of meshes 1 and 2
    int32_t stackRoom;
    const char* expected;
};

// Names the case in test output.
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class MeshTreeStack : public Posing, public ::testing::WithParamInterface<TreeCase> {};

// Pushes and pops go to the stack as the tree says, but never below the level posing started on
// nor past the room the stack has, and whatever is left pushed is popped at the end.
TEST_P(MeshTreeStack, EndsOnTheLevelItStartedOn) {
    const TreeCase& c = GetParam();
    LevelDraft draft = threeMeshMoveable(frameWords(0, 0, 0, {0, 0, 0, 0, 0, 0}));
    draft.meshTrees = {c.flags[0], 0, 0, 0, c.flags[1], 0, 0, 0};
    useLevel(draft, 2);
    std::string shape;
    std::vector<PoseOp> list;
    poseMoveableOps(list, c.stackRoom);
    for (const PoseOp& op : list) {
        if (op.kind == PoseOp::Push) shape += '+';
        if (op.kind == PoseOp::Pop) shape += '-';
        if (op.kind == PoseOp::Draw) shape += char('0' + op.mesh - 5);
    }
    EXPECT_EQ(shape, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, MeshTreeStack,
    ::testing::Values(TreeCase{"Balanced", {2, 1}, kAmpleStackRoom, "+0+1-2-"},
                      TreeCase{"PopAndPush", {2, 3}, kAmpleStackRoom, "+0+1-+2--"},
                      TreeCase{"MorePushesArePoppedAtTheEnd", {2, 2}, kAmpleStackRoom, "+0+1+2---"},
                      // The first pop takes posing's own push; one more would take the caller's.
                      TreeCase{"MorePopsStopAtTheStartLevel", {1, 1}, kAmpleStackRoom, "+0-12"},
                      TreeCase{"PushesBeyondTheRoomAreLeftOut", {2, 2}, 2, "+0+12--"},
                      TreeCase{"NoRoomNoPushes", {2, 3}, 0, "012"}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

TEST_F(Posing, NothingForAMoveableTheLevelLacks) {
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(10));
    useLevel(draft, 2);
    viewer.currentMesh = 0;
    EXPECT_EQ(ops(), "");
    EXPECT_EQ(viewer.currentMesh, 0);
}

TEST_F(Posing, Tr1ReadsPairsEvenWhenTheTopBitsAreSet) {
    LevelDraft draft = threeMeshMoveable(frameWords(0, 0, 0, {0x4010, 0x0000}));
    draft.moveables[0].meshCount = 1;
    useLevel(draft, 2);
    level->generation = 1;
    // (0x4010 >> 4) & 0x3FF = 0x401 & 0x3FF = 1: X 0.3515625; Y from bits 0..3 and w2: 0.
    EXPECT_EQ(ops(), "push;move 0 0 0;move 0 0 0;turn 0.351562 100;draw 5;pop;");
}

}  // namespace
