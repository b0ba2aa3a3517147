// Levels whose references point anywhere, and the writer's damaged fixtures: exporting every
// object, with and without the re-mapping, never reads outside a table (the sanitizer build
// proves it), and what the level lacks comes back as counted warnings.
#include <gtest/gtest.h>

#include <random>

#include "export_fixture.h"
#include "viewer_fixture.h"

using namespace exporttest;

namespace {

// Exports every moveable twice (re-mapping off, then on), every static mesh, every mesh, every
// room, and then the whole level twice (alternates and re-mapping both off, then both on). The
// loops run on the level's own counts, so any read outside a table can only come from references
// held inside the level. One PageImages and one ObjectExport are shared by all the calls, and each
// export writes over the last one's output. A failed ASSERT leaves only this helper, so the caller
// must check for it.
void exportEverything(const Level& level) {
    PageImages pages;
    ObjectExport out;
    for (uint32_t m = 0; m < level.moveableCount; ++m) {
        for (bool remap : {false, true}) {
            ExportOptions options;
            options.laraRemap = remap;
            ASSERT_TRUE(exportObject(level, {ExportKind::Moveable, m}, options, out, &pages));
            // Every moveable export must give a non-empty GLB, even when most of its references
            // lead nowhere.
            ASSERT_FALSE(out.glb.empty());
        }
    }
    for (uint32_t s = 0; s < level.staticMeshCount; ++s)
        ASSERT_TRUE(exportObject(level, {ExportKind::StaticMesh, s}, {}, out, &pages));
    for (uint32_t m = 0; m < level.meshCount; ++m)
        ASSERT_TRUE(exportObject(level, {ExportKind::Mesh, m}, {}, out, &pages));
    for (int32_t r = 0; r < level.roomCount; ++r)
        ASSERT_TRUE(exportObject(level, {ExportKind::Room, r}, {}, out, &pages));
    for (bool swapped : {false, true}) {
        ExportOptions options;
        options.alternates = swapped;
        options.laraRemap = swapped;
        ASSERT_TRUE(exportObject(level, {ExportKind::Level, 0}, options, out, &pages));
    }
}

TEST(ExportHostileReferences, AreFollowedWithoutReadingOutsideAnyTable) {
    using namespace viewertest;
    // A fixed seed gives the same run of levels each time, so a failing round can be repeated.
    std::mt19937 random(20261213);
    // One time in three, pick returns one of the given extremes; otherwise it returns a value
    // below range. For example, pick({texture, 0xFFFF, 5}, 3) gives texture, 0xFFFF or 5 a third
    // of the time, and 0, 1 or 2 otherwise.
    const auto pick = [&](std::vector<uint32_t> extremes, uint32_t range) {
        if (random() % 3 == 0) return extremes[random() % extremes.size()];
        return uint32_t(random() % range);
    };
    // Fewer rounds than the viewer's test: every round exports every object twice over.
    for (int round = 0; round < 20; ++round) {
        LevelDraft draft;
        // Attribute 0, 1 or 2; 2 is the group TR3 draws at full brightness.
        const uint16_t texture = addWhiteTexture(draft, uint16_t(random() % 3));
        for (int i = 0; i < 4; ++i) {
            MeshDraft mesh = makeBoxMesh({-10, -10, -10}, {int16_t(10 + i), 10, 10},
                                         uint16_t(pick({texture, 0xFFFF, 5}, 3)));
            // Vertex 200 lies far past the box's vertices, so this quad is a faulty face.
            if (i == 1) mesh.texturedQuads.push_back(makeQuadFace(0, 1, 200, 3, texture));
            if (i == 2) litByLights(mesh, int16_t(random()));
            draft.meshes.push_back(mesh);
        }
        draft.meshTrees = {0, 1, 2, 3, 3, 4, 5, 6, 1};
        draft.frames = frameWords(1, 2, 3, {0x4100, 0x0010, 0x0000, 0xC123, 0x0001});
        // Pads the frame words out to a random 20 to 39 words.
        draft.frames.resize(20 + random() % 20, 0x8001);
        for (int a = 0; a < 5; ++a) {
            // Frame offsets include values at and near the top of the 32-bit range.
            addAnimationRecord(draft, pick({0, 0xFFFFFFFF, 0xFFFFFFFE, 0x7FFFFFFF}, 80),
                               uint8_t(pick({0, 255, 1}, 30)));
        }
        for (int m = 0; m < 4; ++m) {
            // More than 256 meshes takes the wide joint indices; the largest count has its own
            // test.
            addMoveableRecord(draft, pick({0, 8, 315, 0xFFFFFFFF}, 400),
                              uint16_t(pick({0, 300, 60, 1}, 8)),
                              uint16_t(pick({0, 0xFFFF, 767, 768}, 8)),
                              pick({0, 0xFFFFFFFF, 0xFFFFFFFC, 0x7FFFFFFF}, 12),
                              pick({0, 0xFFFFFFFF, 0xFFFFFFFE, 0x7FFFFFFF}, 80),
                              uint16_t(pick({0, 0xFFFF, 4, 5, 0xFFFE}, 6)));
        }
        // Static mesh id 1 points at mesh 0xFFFF, at mesh 4 (past the four meshes), or at a small
        // random mesh.
        draft.staticMeshes.push_back(StaticMesh{1, uint16_t(pick({0xFFFF, 4}, 6)), {}});
        // Rooms whose faces, alternates, placed statics and items point anywhere.
        for (int r = 0; r < 3; ++r) {
            RoomDraft room = makeFloorRoom(int32_t(r * 2048), 0, 2, 1, {texture});
            room.quads.push_back(
                Quad{{0, 1, uint16_t(pick({2, 999}, 8)), 3}, uint16_t(pick({texture, 0xFFFF}, 3))});
            room.triangles.push_back(Triangle{{0, 1, 2}, uint16_t(pick({texture, 0xFFFF}, 3))});
            // 0xFFFF becomes -1 and 0x8000 becomes -32768 as int16_t; 7 is past the three rooms.
            room.alternateRoom = int16_t(pick({0xFFFF, 2, 7, 0x8000}, 3));
            room.roomStaticMeshes.push_back(
                RoomStaticMesh{0, 0, 0, uint16_t(random()), 0, 0, uint16_t(pick({1, 9}, 3))});
            draft.rooms.push_back(room);
            addItem(draft, int16_t(pick({0, 8, 315, 0xFFFF}, 400)), int16_t(pick({0, 1, 40}, 3)), 0,
                    0, 0, uint16_t(random()));
        }
        // Writes the level as version 2, 3 or 4.
        OwnedLevel level(loadDraft(draft, LevelVersion(2 + random() % 3)));
        // The generation only steers the rules; a TR1 round is a level read as TR2 calling itself
        // TR1.
        level->generation = int32_t(1 + random() % 4);
        exportEverything(*level);
        // A fatal failure inside exportEverything returns only from that helper; the rounds stop
        // here.
        if (HasFatalFailure()) return;
    }
}

// The record's 0xFFFF meshes start at mesh 0, and the table holds one mesh, so 65534 joints have
// no mesh.
TEST(ExportHostileReferences, TheLargestMeshCountIsExportedWithinTheBudget) {
    using namespace viewertest;
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    draft.meshes.push_back(makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture));
    draft.frames = frameWords(1, 2, 3, {0x4100});
    addAnimationRecord(draft, 0, 10);
    addMoveableRecord(draft, 1, 0xFFFF, 0, 0, 0, 0);
    OwnedLevel level(loadDraft(draft, 4));
    const BuiltObject built = buildObject(*level, {ExportKind::Moveable, 0});
    EXPECT_EQ(built.result.summary.joints, 0xFFFF);
    EXPECT_EQ(built.result.faults.missingMeshes, 0xFFFF - 1);
    // 65535 joints cost more channels than one export may hold: the frame is left out.
    EXPECT_TRUE(built.document.animations.empty());
    EXPECT_EQ(built.result.faults.framesLeftOut, 1);
}

TEST(ExportHostileReferences, MissingMeshesKeepTheirJointsAndAreWarned) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture);
    // Three box meshes joined by two tree entries.
    addMoveable(draft, 7, {box, box, box}, {{0, 0, -100, 0}, {0, 0, -100, 0}});
    // The moveable claims two more meshes than the table has.
    draft.moveables[0].meshCount = 5;
    // Zero words pad the tree table to 16, so the two extra joints still find entries inside it.
    draft.meshTrees.resize(16, 0);
    // Mesh 999 is past the three meshes, so the static exports no mesh and counts one missing.
    draft.staticMeshes.push_back(StaticMesh{1, 999, {}});
    OwnedLevel level(loadDraft(draft, 3));
    const BuiltObject moveable = buildObject(*level, {ExportKind::Moveable, 0});
    EXPECT_EQ(moveable.result.summary.joints, 5);
    // Joints stay at five, while only three meshes are drawn.
    EXPECT_EQ(moveable.result.summary.meshes, 3);
    EXPECT_EQ(moveable.document.skins.at(0).joints.size(), 5u);
    EXPECT_EQ(formatExportFaults(moveable.result.faults),
              "warning: 2 mesh indices point outside the level's mesh table; nothing is drawn for "
              "them\n");
    const BuiltObject staticMesh = buildObject(*level, {ExportKind::StaticMesh, 0});
    EXPECT_TRUE(staticMesh.document.meshes.empty());
    EXPECT_EQ(staticMesh.result.faults.missingMeshes, 1);
}

// Animation 0's frames run up to animation 1's start near the top of the range, far past the frame
// table. The export holds it to the table's length and counts the frames left out.
TEST(ExportHostileReferences, FramesAnAnimationClaimsPastTheTableAreBounded) {
    using namespace viewertest;
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(10));
    draft.frames = frameWords(1, 2, 3, {0x4100});
    // Animation 0 runs to where animation 1 claims to start: near the top of the word range.
    addAnimationRecord(draft, 0, 1);
    addAnimationRecord(draft, 0xFFFFFFF0, 1);
    addMoveableRecord(draft, 1, 1, 0, 0, 0, 0);
    OwnedLevel level(loadDraft(draft, 2));
    const BuiltObject built = buildObject(*level, {ExportKind::Moveable, 0});
    ASSERT_EQ(built.result.summary.animations.size(), 2u);
    EXPECT_EQ(built.result.summary.animations[0].frames, int32_t(level->frameCount));
    EXPECT_GT(built.result.faults.framesLeftOut, 1000000);
    EXPECT_NE(formatExportFaults(built.result.faults).find("they are left out"), std::string::npos);
}

}  // namespace
