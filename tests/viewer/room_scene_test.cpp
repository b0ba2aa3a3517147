// Room mode's scene as plain data: stepping and wrapping, the alternate rule in both views and
// states, bounds, centre and fit, static meshes and items placed and posed, every stored reference
// that cannot be followed skipped and counted, and rooms whose references point anywhere built,
// placed and described without a read outside a table. Levels come from the level writer.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "level/writer/level_writer.h"
#include "model/room_scene.h"
#include "render/room_render.h"
#include "viewer/room_overlay.h"
#include "viewer/viewer_state.h"

namespace {

// One stepRoom call: the current room, the step direction (+1 or -1), the room count, and the room
// it should land on.
struct StepCase {
    int32_t room;
    int direction;
    int32_t count;
    int32_t expected;
};

TEST(RoomStepping, StepsWrapRoundTheRooms) {
    // Stepping past the last room wraps to 0, and stepping below 0 wraps to the last room. With
    // one room both directions stay on 0, and with no rooms the result is 0.
    const StepCase cases[] = {{0, 1, 5, 1}, {4, 1, 5, 0},  {0, -1, 5, 4}, {3, -1, 5, 2},
                              {0, 1, 1, 0}, {0, -1, 1, 0}, {0, 1, 0, 0},  {0, -1, 0, 0}};
    for (const StepCase& c : cases) {
        EXPECT_EQ(stepRoom(c.room, c.direction, c.count), c.expected)
            << c.room << " " << c.direction << " of " << c.count;
    }
}

// A room at (x, z) with two vertices spanning the given box (room coordinates).
RoomDraft boxRoom(int32_t x, int32_t z, RoomVertex low, RoomVertex high, int16_t alternate = -1) {
    RoomDraft room;
    room.x = x;
    room.z = z;
    room.vertices = {low, high};
    room.alternateRoom = alternate;
    return room;
}

RoomDraft roomWithAlternate(int16_t alternate) {
    // Every room made here spans 1024 on each axis from its origin at (0, 0), so rooms differ only
    // in the alternate they name.
    return boxRoom(0, 0, {0, 0, 0, 0, 0, 0}, {1024, -1024, 1024, 0, 0, 0}, alternate);
}

// Loads as version 2 unless told otherwise; the OwnedLevel holds the level that loadDraft returns.
OwnedLevel levelOf(const LevelDraft& draft, LevelVersion version = 2) {
    return OwnedLevel(loadDraft(draft, version));
}

std::vector<int32_t> roomsDrawn(const Level* level, int32_t room, bool whole, bool swapped) {
    RoomSceneRequest request;
    request.room = room;
    request.wholeLevel = whole;
    request.alternatesSwapped = swapped;
    std::vector<int32_t> rooms;
    // sceneRooms fills the indices of the rooms the request draws, in drawing order.
    sceneRooms(level, request, rooms);
    return rooms;
}

struct AlternateCase {
    const char* name;
    std::vector<int16_t> alternates;  // alternateRoom of each room
    int32_t room;
    bool whole, swapped;
    std::vector<int32_t> drawn;
};

TEST(RoomAlternates, NormalStateHidesAlternatesAndTheSwapShowsThemInsteadOfTheirRooms) {
    // Room 1's alternate is 3; 2 names a room the level lacks; 4 names itself.
    const std::vector<int16_t> pair = {-1, 3, 99, -1, 4};
    // In the normal whole-level view only room 3 is hidden, because a real room names it. Swapping
    // puts 3 in room 1's slot. Room 2's 99 and room 4's self-reference hide nothing, and a room
    // past the table draws nothing. Two rooms naming each other both show, and swapping exchanges
    // them. When two rooms name the same alternate, the swapped level draws that alternate once.
    const AlternateCase cases[] = {
        {"whole level", pair, 0, true, false, {0, 1, 2, 4}},
        {"whole level swapped", pair, 0, true, true, {0, 3, 2, 4}},
        {"room with an alternate", pair, 1, false, false, {1}},
        {"room with an alternate swapped", pair, 1, false, true, {3}},
        {"an alternate itself swapped", pair, 3, false, true, {3}},
        {"out-of-range alternate swapped", pair, 2, false, true, {2}},
        {"room the level lacks", pair, 5, false, false, {}},
        {"rooms naming each other both show", {1, 0}, 0, true, false, {0, 1}},
        {"rooms naming each other swapped", {1, 0}, 0, true, true, {1, 0}},
        {"two rooms, one alternate", {2, 2, -1}, 0, true, true, {2}},
    };
    for (const AlternateCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDraft draft;
        for (int16_t alternate : c.alternates) draft.rooms.push_back(roomWithAlternate(alternate));
        const OwnedLevel level = levelOf(draft);
        EXPECT_EQ(roomsDrawn(level.get(), c.room, c.whole, c.swapped), c.drawn);
    }
    // A null level yields an empty list.
    EXPECT_EQ(roomsDrawn(nullptr, 0, true, false), std::vector<int32_t>{});
}

TEST(RoomAlternates, AlternatesNamingNoOtherRoomAreCountedInEveryView) {
    LevelDraft draft;
    // Among these, 99 (past the table), 4 (room 4 naming itself) and -5 name no other room, so
    // three are counted. The -1 entries mean "no alternate" and are not counted.
    for (int16_t alternate : {-1, 3, 99, -1, 4, -5})
        draft.rooms.push_back(roomWithAlternate(alternate));
    const OwnedLevel level = levelOf(draft);
    // alternateOf gives -1 both for a reference past the table and for a room naming itself.
    EXPECT_EQ(alternateOf(level.get(), 1), 3);
    EXPECT_EQ(alternateOf(level.get(), 2), -1);
    EXPECT_EQ(alternateOf(level.get(), 4), -1);
    for (bool whole : {false, true}) {
        RoomSceneRequest request;
        request.wholeLevel = whole;
        RoomScene scene;
        buildRoomScene(level.get(), request, scene);
        // The count covers every room of the level, whether or not the view draws it, so it is 3
        // in both the single-room and whole-level views.
        EXPECT_EQ(scene.skips.alternatesOutOfRange, 3) << whole;
    }
}

TEST(RoomBounds, BoxIsTheVerticesPlusTheRoomPositionAndTheFitFramesItsDiagonal) {
    LevelDraft draft;
    // Room 0 sits at x 1000, z -2000 with vertices (0, 0, 4096) and (2048, -1024, 0). Its box runs
    // from (1000, -1024, -2000) to (3048, 0, 2096), since the room's position is added to x and z
    // but not to y.
    draft.rooms.push_back(boxRoom(1000, -2000, {0, 0, 4096, 0, 0, 0}, {2048, -1024, 0, 0, 0, 0}));
    draft.rooms.push_back(boxRoom(-30000, 0, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0}));
    // Room 2 has a position but no vertices.
    draft.rooms.push_back(RoomDraft{});
    draft.rooms.back().x = 5000;
    draft.rooms.back().z = 7000;
    const OwnedLevel level = levelOf(draft);

    RoomScene scene;
    RoomSceneRequest request;
    // A default request shows room 0 alone.
    buildRoomScene(level.get(), request, scene);
    EXPECT_FALSE(scene.bounds.empty);
    EXPECT_EQ(std::vector<double>(scene.bounds.min, scene.bounds.min + 3),
              (std::vector<double>{1000, -1024, -2000}));
    EXPECT_EQ(std::vector<double>(scene.bounds.max, scene.bounds.max + 3),
              (std::vector<double>{3048, 0, 2096}));
    EXPECT_EQ(std::vector<double>(scene.centre, scene.centre + 3),
              (std::vector<double>{2024, -512, 48}));
    // The fit distance is 1.5 times the box diagonal, whose sides are 2048, 1024 and 4096.
    EXPECT_DOUBLE_EQ(scene.fitDistance, 1.5 * std::sqrt(2048.0 * 2048 + 1024 * 1024 + 4096 * 4096));

    // A tiny room is never fitted nearer than 15; a room without vertices is seen from 1536 round
    // its position.
    request.room = 1;
    buildRoomScene(level.get(), request, scene);
    // Room 1's diagonal is sqrt(3), about 1.73, and 1.5 times that is about 2.6, which is raised
    // to the floor of 15.
    EXPECT_DOUBLE_EQ(scene.fitDistance, 15.0);
    request.room = 2;
    buildRoomScene(level.get(), request, scene);
    EXPECT_TRUE(scene.bounds.empty);
    EXPECT_EQ(std::vector<double>(scene.centre, scene.centre + 3),
              (std::vector<double>{5000, 0, 7000}));
    EXPECT_DOUBLE_EQ(scene.fitDistance, 1536.0);

    // The whole level spans every room drawn.
    request.wholeLevel = true;
    buildRoomScene(level.get(), request, scene);
    // Room 1 gives the lowest x and room 0 the highest z. Room 2 lies at z 7000 but leaves max z
    // at 2096, so a room without vertices adds nothing to the box.
    EXPECT_EQ(scene.bounds.min[0], -30000);
    EXPECT_EQ(scene.bounds.max[2], 2096);
    // The midpoint of -30000 and 3048 is -13476.
    EXPECT_DOUBLE_EQ(scene.centre[0], (-30000 + 3048) / 2.0);
}

TEST(RoomBounds, HiddenAlternatesLeaveTheWholeLevelsBox) {
    LevelDraft draft;
    // Room 0 names room 1 as its alternate, and only room 1 reaches down to y -9000.
    draft.rooms.push_back(boxRoom(0, 0, {0, 0, 0, 0, 0, 0}, {1024, 0, 1024, 0, 0, 0}, 1));
    draft.rooms.push_back(boxRoom(0, 0, {0, -9000, 0, 0, 0, 0}, {1024, 0, 1024, 0, 0, 0}));
    const OwnedLevel level = levelOf(draft);
    RoomSceneRequest request;
    request.wholeLevel = true;
    RoomScene scene;
    buildRoomScene(level.get(), request, scene);
    // In the normal state room 1 is hidden, so the lowest y comes from room 0.
    EXPECT_EQ(scene.bounds.min[1], 0);
    request.alternatesSwapped = true;
    buildRoomScene(level.get(), request, scene);
    // Swapped, room 1 is drawn in room 0's place and its -9000 sets the lowest y.
    EXPECT_EQ(scene.bounds.min[1], -9000);
}

TEST(RoomScene, LevelWithoutRoomsIsAnEmptySceneAtTheOrigin) {
    LevelDraft draft;
    // The item names room 0, which does not exist, so it is counted as out of range and nothing is
    // placed.
    addItem(draft, 0, 0, 100, 0, 100);
    const OwnedLevel level = levelOf(draft);
    for (bool whole : {false, true}) {
        RoomSceneRequest request;
        request.wholeLevel = whole;
        RoomScene scene;
        buildRoomScene(level.get(), request, scene);
        EXPECT_TRUE(scene.rooms.empty());
        EXPECT_TRUE(scene.items.empty());
        EXPECT_EQ(scene.skips.itemRoomsOutOfRange, 1);
        // With nothing drawn, the centre falls back to the origin.
        EXPECT_EQ(std::vector<double>(scene.centre, scene.centre + 3),
                  (std::vector<double>{0, 0, 0}));
    }
}

// ---- placed static meshes and items
// ---------------------------------------------------------------

class Placing : public ::testing::Test {
protected:
    void SetUp() override {
        const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, 0);
        // firstStatic is the index of the first static mesh with id 7, the one the placed static
        // must use.
        firstStatic = addStaticMesh(draft, 7, box);
        addStaticMesh(draft, 7, box);                          // the same id again: never chosen
        // Id 9 points at mesh 999, which the level lacks; room 0's id-9 static is counted under
        // staticsWithoutMesh.
        draft.staticMeshes.push_back(StaticMesh{9, 999, {}});  // a mesh the level lacks

        // Moveable of id 5 with an animation whose first frame lifts it; id 65535 without one.
        walker = addMoveable(draft, 5, {box}, {});
        // The first frame's root offset (10, -300, 20) is what the item's pose translates by; the
        // second frame is never used for placing.
        addAnimation(draft, 2, walker,
                     {FrameDraft{{}, {10, -300, 20}, {{}}}, FrameDraft{{}, {0, 0, 0}, {{}}}});
        statue = addMoveable(draft, 65535, {box}, {});

        // Rooms 0, 1 and 2, where room 1 names room 2 as its alternate.
        for (int r = 0; r < 3; ++r) draft.rooms.push_back(roomWithAlternate(r == 1 ? 2 : -1));
        // Room 0's statics cover three cases: id 7 is placed, id 8 has no static mesh, and id 9
        // has a static mesh without a mesh. Angle 0x4000 is a quarter turn.
        draft.rooms[0].roomStaticMeshes = {RoomStaticMesh{100, -200, 300, 0x4000, 0, 0, 7},
                                           RoomStaticMesh{1, 2, 3, 0x2000, 0, 0, 8},
                                           RoomStaticMesh{4, 5, 6, 0, 0, 0, 9}};
        // Room 2's static turns 0xC000, which is 270 degrees.
        draft.rooms[2].roomStaticMeshes = {RoomStaticMesh{7, 8, 9, 0xC000, 0, 0, 7}};
        // Item 0 stands in room 0 turned 0x8000, which is 180 degrees.
        addItem(draft, 5, 0, 1000, -50, 2000, 0x8000);
        addItem(draft, -1, 0, 0, 0, 0);  // id 65535 read as a signed 16-bit value: no moveable
        addItem(draft, 5, 9, 0, 0, 0);   // a room the level lacks
        addItem(draft, 5, 2, 7, 7, 7);   // in the alternate room 2
        addItem(draft, 42, 1, 0, 0, 0);  // no moveable, in room 1
    }

    RoomScene sceneOf(int32_t room, bool whole, bool swapped = false) {
        // The level is loaded on the first call, after SetUp has finished the draft, and later
        // calls reuse it.
        if (!level) level = OwnedLevel(loadDraft(draft, 2));
        RoomSceneRequest request;
        request.room = room;
        request.wholeLevel = whole;
        request.alternatesSwapped = swapped;
        RoomScene scene;
        buildRoomScene(level.get(), request, scene);
        return scene;
    }

    LevelDraft draft;
    OwnedLevel level;
    uint16_t firstStatic = 0, walker = 0, statue = 0;
};

TEST_F(Placing, StaticsTakeTheFirstStaticMeshOfTheirIdAndStandTurnedAtTheirPlace) {
    const RoomScene scene = sceneOf(0, false);
    ASSERT_EQ(scene.statics.size(), 1u);
    const PlacedStatic& placed = scene.statics[0];
    EXPECT_EQ(placed.room, 0);
    // entry is the static's index within its room's list, so id 7 being first gives 0.
    EXPECT_EQ(placed.entry, 0);
    EXPECT_EQ(placed.staticMesh, firstStatic);
    EXPECT_EQ(placed.mesh, level->staticMeshes[firstStatic].mesh);
    EXPECT_EQ(std::vector<double>(placed.at.position, placed.at.position + 3),
              (std::vector<double>{100, -200, 300}));
    EXPECT_DOUBLE_EQ(placed.at.angle, 90.0);
    EXPECT_EQ(scene.skips.staticsWithoutStaticMesh, 1);
    EXPECT_EQ(scene.skips.staticsWithoutMesh, 1);
}

TEST(PlacedAngle, SixteenThousandThreeHundredEightyFourToAQuarterTurn) {
    EXPECT_DOUBLE_EQ(placedAngleDegrees(0), 0.0);
    EXPECT_DOUBLE_EQ(placedAngleDegrees(0x2000), 45.0);
    EXPECT_DOUBLE_EQ(placedAngleDegrees(0x4000), 90.0);
    EXPECT_DOUBLE_EQ(placedAngleDegrees(0xC000), 270.0);
    // 0xFFFF is not wrapped to a negative angle: 65535 × 90 / 16384 is just under 360.
    EXPECT_DOUBLE_EQ(placedAngleDegrees(0xFFFF), 65535 * 90.0 / 16384);
}

TEST_F(Placing, ItemsStandInTheFirstFrameOfTheirMoveableLiftedByItsRootOffset) {
    const RoomScene scene = sceneOf(0, false);
    ASSERT_EQ(scene.items.size(), 1u);
    const PlacedItem& item = scene.items[0];
    EXPECT_EQ(item.item, 0);
    EXPECT_EQ(item.moveable, walker);
    EXPECT_EQ(std::vector<double>(item.at.position, item.at.position + 3),
              (std::vector<double>{1000, -50, 2000}));
    EXPECT_DOUBLE_EQ(item.at.angle, 180.0);
    // Push, the first frame's root offset taken from no reference, the mesh, pop.
    ASSERT_GE(item.pose.size(), 3u);
    EXPECT_EQ(item.pose[0].kind, PoseOp::Push);
    EXPECT_EQ(item.pose[1].kind, PoseOp::Translate);
    EXPECT_EQ(std::vector<double>({item.pose[1].x, item.pose[1].y, item.pose[1].z}),
              (std::vector<double>{10, -300, 20}));
    int draws = 0;
    for (const PoseOp& op : item.pose) {
        if (op.kind != PoseOp::Draw) continue;
        ++draws;
        // The walker has one mesh, so its only draw uses its starting mesh.
        EXPECT_EQ(op.mesh, level->moveables[walker].startingMesh);
    }
    EXPECT_EQ(draws, 1);
    // In room 0: an id that is no moveable's as a signed value; a room the level lacks anywhere.
    EXPECT_EQ(scene.skips.itemsWithoutMoveable, 1);
    EXPECT_EQ(scene.skips.itemRoomsOutOfRange, 1);
}

TEST_F(Placing, ScenesPlaceWhatStandsInTheRoomsTheyDraw) {
    // Normal state: room 2 is room 1's hidden alternate, so its static and item are left out.
    RoomScene scene = sceneOf(0, true);
    EXPECT_EQ(scene.rooms, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(scene.statics.size(), 1u);
    EXPECT_EQ(scene.items.size(), 1u);
    // Room 2's static and item 3 are left out with their room. Both items without a moveable are
    // counted because rooms 0 and 1 are drawn.
    EXPECT_EQ(scene.skips.itemsWithoutMoveable, 2);  // room 0's id 65535 and room 1's id 42

    // Swapped, room 2 takes room 1's place, so its static and item 3 appear and room 1's id-42
    // item drops from the count.
    scene = sceneOf(0, true, true);
    EXPECT_EQ(scene.rooms, (std::vector<int32_t>{0, 2}));
    ASSERT_EQ(scene.statics.size(), 2u);
    EXPECT_EQ(scene.statics[1].room, 2);
    EXPECT_DOUBLE_EQ(scene.statics[1].at.angle, 270.0);
    ASSERT_EQ(scene.items.size(), 2u);
    EXPECT_EQ(scene.items[1].item, 3);
    EXPECT_EQ(scene.skips.itemsWithoutMoveable, 1);

    // Asking for room 1 with alternates swapped draws room 2 alone, with its item.
    scene = sceneOf(1, false, true);
    EXPECT_EQ(scene.rooms, std::vector<int32_t>{2});
    EXPECT_EQ(scene.items.size(), 1u);
}

TEST(PlacedItems, MoveablesWithoutAnimationsStandInTheirOwnFrameAndLaraIsReMapped) {
    LevelDraft draft;
    const MeshDraft small = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, 0);
    const MeshDraft large = makeBoxMesh({-90, -90, -90}, {90, 90, 90}, 0);
    const uint16_t lara = addMoveable(draft, 0, {small}, {});
    addAnimation(draft, 4, lara, {FrameDraft{{}, {0, -77, 0}, {{}}}});
    const uint16_t model = addMoveable(draft, 8, {large}, {});
    // The model has no animation, but a frame offset of 0 points it at Lara's first frame. Both
    // items are therefore lifted by -77.
    draft.moveables[model].frameOffset = 0;  // the first frame, lifted 77
    draft.rooms.push_back(roomWithAlternate(-1));
    addItem(draft, 0, 0, 0, 0, 0);
    addItem(draft, 8, 0, 0, 0, 0);
    const OwnedLevel level(loadDraft(draft, 4));

    for (bool remap : {false, true}) {
        SCOPED_TRACE(remap);
        RoomSceneRequest request;
        // laraRemap changes only which mesh Lara's item draws; the item keeps Lara's moveable.
        request.laraRemap = remap;
        RoomScene scene;
        buildRoomScene(level.get(), request, scene);
        ASSERT_EQ(scene.items.size(), 2u);
        EXPECT_EQ(scene.items[0].moveable, lara);
        EXPECT_EQ(scene.items[1].moveable, model);
        for (const PlacedItem& item : scene.items) EXPECT_DOUBLE_EQ(item.pose[1].y, -77);
        const int32_t laraMesh =
            remap ? level->moveables[model].startingMesh : level->moveables[lara].startingMesh;
        bool drawn = false;
        for (const PoseOp& op : scene.items[0].pose)
            if (op.kind == PoseOp::Draw) drawn = op.mesh == laraMesh;
        EXPECT_TRUE(drawn);
    }
}

TEST(PlacedItems, PosesKeepWithinTheStackRoomOfTheRequest) {
    LevelDraft draft;
    const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, 0);
    // Three meshes with two push entries in the mesh tree would need two pushes beyond the root.
    addMoveable(draft, 3, {box, box, box}, {{kMeshTreePush, 0, 0, 0}, {kMeshTreePush, 0, 0, 0}});
    draft.rooms.push_back(roomWithAlternate(-1));
    addItem(draft, 3, 0, 0, 0, 0);
    const OwnedLevel level(loadDraft(draft, 2));
    RoomSceneRequest request;
    // With room for one stacked entry, the pose below keeps a single push.
    request.stackRoom = 1;
    RoomScene scene;
    buildRoomScene(level.get(), request, scene);
    ASSERT_EQ(scene.items.size(), 1u);
    int pushes = 0;
    for (const PoseOp& op : scene.items[0].pose) pushes += op.kind == PoseOp::Push;
    EXPECT_EQ(pushes, 1);
}

TEST(PlacedItems, ManyItemsOfTheLargestMoveableStopAtThePoseBudget) {
    // 65535 meshes, each a copy of one box: every item poses them all.
    LevelDraft draft;
    const uint16_t giant =
        addMoveable(draft, 3, {makeBoxMesh({-10, -10, -10}, {10, 10, 10}, 0)}, {});
    draft.moveables[giant].meshCount = 0xFFFF;
    // Four tree words per mesh, and every mesh pointer names the one box, so every item poses
    // 65535 copies of it.
    draft.meshTrees.resize(size_t(0xFFFF) * 4, 0);
    draft.meshPointers.assign(0xFFFF, 0);
    draft.rooms.push_back(roomWithAlternate(-1));
    for (int i = 0; i < 200; ++i) addItem(draft, 3, 0, 0, 0, 0);
    const OwnedLevel level(loadDraft(draft, 2));
    RoomScene scene;
    buildRoomScene(level.get(), RoomSceneRequest{}, scene);
    int64_t ops = 0;
    for (const PlacedItem& item : scene.items) ops += int64_t(item.pose.size());
    ASSERT_FALSE(scene.items.empty());
    // The ops kept stay below the budget plus one item's pose.
    EXPECT_LT(ops, kScenePoseBudget + int64_t(scene.items[0].pose.size()));
    // Each of the 200 items is either placed or counted as over the budget.
    EXPECT_EQ(int64_t(scene.items.size()) + scene.skips.itemsOverBudget, 200);
    EXPECT_GT(scene.skips.itemsOverBudget, 0);
}

// ---- rooms whose references point anywhere ------------------------------------------------------

GLuint noTexture(const RenderSettings&, uint32_t) { return 0; }
// Texture lookups that always return 0, so the render data is built without any real textures;
// they are installed below and the real ones are put back at the end.
GLuint noPage(const RenderSettings&, int32_t) { return 0; }

TEST(HostileRooms, ReferencesPointingAnywhereAreSkippedWithoutAReadOutsideATable) {
    // A fixed seed makes every round repeat the same way.
    std::mt19937 random(20261213);
    // One time in three pick returns one of the given extremes, and otherwise a value below range,
    // so references both stay in range and point far past their tables.
    const auto pick = [&](std::vector<uint32_t> extremes, uint32_t range) {
        return random() % 3 == 0 ? extremes[random() % extremes.size()]
                                 : uint32_t(random() % range);
    };
    faceTextureLookup = noTexture;
    pageTextureLookup = noPage;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        LevelDraft draft;
        addPage16(draft, {});
        addObjectTexture(draft, 0, 0, 0, 8, 8);
        addSpriteTexture(draft, uint16_t(pick({0xFFFF, 1}, 1)), 250, 250, 256, 256, -1, -1, 1, 1);
        const MeshDraft box = makeBoxMesh({-1, -1, -1}, {1, 1, 1}, 0);
        addStaticMesh(draft, pick({0, 0xFFFF}, 3), box);
        draft.staticMeshes.push_back(StaticMesh{2, uint16_t(pick({0xFFFF, 0}, 9)), {}});
        const uint16_t moveable =
            addMoveable(draft, pick({0, 8, 0xFFFF}, 3), {box, box}, {{3, 0, 0, 0}});
        // The frame offset is either near the frame table or at its largest 32-bit values.
        draft.moveables[moveable].frameOffset = pick({0xFFFFFFFF, 0x7FFFFFFF}, 40);
        draft.moveables[moveable].animationIndex = uint16_t(pick({0xFFFF, 0xFFFE}, 3));
        const int rooms = int(random() % 4);
        for (int r = 0; r < rooms; ++r) {
            RoomDraft room = makeFloorRoom(int32_t(pick({0x7FFFFFFF, 0x80000000}, 9000)), 0, 1, 1,
                                           {uint16_t(pick({0xFFFF, 0x7FFF}, 3))});
            room.quads.push_back(makeQuadFace(uint16_t(pick({0xFFFF}, 6)), 0, 1, 2, 0));
            room.triangles.push_back(makeTriangleFace(0, 1, uint16_t(pick({0xFFFF, 4}, 5)), 0));
            room.sprites.push_back(
                {uint16_t(pick({0xFFFF, 4}, 5)), uint16_t(pick({0xFFFF, 0x7FFF}, 3))});
            // Alternates include -1, the largest positive and the most negative 16-bit values.
            room.alternateRoom = int16_t(pick({0xFFFF, 0x7FFF, 0x8000}, 5));
            room.roomStaticMeshes.push_back(
                RoomStaticMesh{0, 0, 0, uint16_t(random()), 0, 0, uint16_t(pick({0xFFFF}, 4))});
            draft.rooms.push_back(room);
        }
        for (int i = 0; i < 3; ++i) {
            addItem(draft, int16_t(pick({0xFFFF, 8}, 3)),
                    int16_t(pick({0xFFFF, 0x7FFF, 0x8000}, 5)), 0, 0, 0);
        }
        // The version is 2, 3 or 4. The generation is then set on its own to 1 to 4, so it need
        // not match the version.
        const OwnedLevel level(loadDraft(draft, LevelVersion(2 + random() % 3)));
        level->generation = int32_t(1 + random() % 4);

        // buildRoomRenderData works on the viewer's level, so it is set here and cleared after the
        // render data is released.
        viewer.level = level.get();
        buildRoomRenderData(viewerRenderSettings());
        // Rooms run from -1 up to the count itself, one past each end of the table.
        for (int32_t r = -1; r <= rooms; ++r) {
            for (int view = 0; view < 4; ++view) {
                RoomSceneRequest request;
                request.room = r;
                // Bit 0 picks the whole level and bit 1 the swapped alternates, covering all four
                // views.
                request.wholeLevel = view & 1;
                request.alternatesSwapped = view & 2;
                request.laraRemap = true;
                request.stackRoom = 4;
                RoomScene scene;
                buildRoomScene(level.get(), request, scene);
                // Every room, static mesh and drawn mesh index that the scene hands out must lie
                // inside its table.
                for (int32_t shown : scene.rooms) {
                    ASSERT_LT(shown, level->roomCount);
                }
                for (const PlacedStatic& placed : scene.statics) {
                    ASSERT_LT(uint32_t(placed.mesh), level->meshCount);
                }
                for (const PlacedItem& item : scene.items) {
                    for (const PoseOp& op : item.pose) {
                        if (op.kind == PoseOp::Draw) {
                            ASSERT_LT(uint32_t(op.mesh), level->meshCount);
                        }
                    }
                }
                // Title and detail lines are built only to exercise their reads on these levels;
                // their text is not checked.
                roomSceneTitle(level.get(), scene);
                roomSceneDetailLines(level.get(), scene, true);
            }
        }
        releaseRoomRenderData();
        viewer.level = nullptr;
    }
    // The real lookups are restored so later tests draw textures again.
    faceTextureLookup = textureForObjectTexture;
    pageTextureLookup = textureForPage;
}

}  // namespace
