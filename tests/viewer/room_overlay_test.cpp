// Room mode's overlay lines: the title of a room, of its alternate and of the level, the detail
// lines of one room and of the whole level, what was skipped, and the lights of TR2 and TR4 rooms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "level/writer/level_writer.h"
#include "model/room_scene.h"
#include "viewer/room_overlay.h"

namespace {

using Lines = std::vector<std::string>;

// Builds one level draft that every test here shares. Each linesOf call loads it afresh, so a test
// may edit draft between calls.
class RoomOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, 0);
        addStaticMesh(draft, 10, box);
        addMoveable(draft, 4, {box}, {});
        // The expectations read this 2 by 1 floor as 6 vertices and 2 quads, placed at X 2048, Z
        // -1024.
        RoomDraft hall = makeFloorRoom(2048, -1024, 2, 1, {});
        // info3 and info4 show up as the "Y 0/-3072" pair of the position line.
        hall.info3 = 0;
        hall.info4 = -3072;
        hall.triangles = {makeTriangleFace(0, 1, 2, 0)};
        hall.sprites = {{0, 0}, {1, 0}};
        // Only id 10 has a static mesh (added above), so id 11 is the one static that the overlay
        // reports as skipped.
        hall.roomStaticMeshes = {RoomStaticMesh{0, 0, 0, 0, 0, 0, 10},
                                 RoomStaticMesh{0, 0, 0, 0, 0, 0, 11}};
        hall.alternateRoom = 1;
        // Printed as four hex digits, "Flags 0x0021".
        hall.flags = 0x21;
        hall.ambient1 = 4096;
        hall.lights = {RoomLight{100, -200, 300, 5000, 5000, 4096, 4096}};
        Tr4RoomLight tr4{};
        // The first 12 bytes hold the light's position as three 32-bit integers in host byte
        // order. Bytes 12 to 15 come out as "Colour 255 128 0 Type 2" in the TR4 light line.
        const int32_t position[3] = {-1, 2, 3};
        std::memcpy(tr4.bytes, position, sizeof position);
        tr4.bytes[12] = 255;
        tr4.bytes[13] = 128;
        tr4.bytes[14] = 0;
        tr4.bytes[15] = 2;
        hall.tr4Lights = {tr4};
        draft.rooms = {hall, makeFloorRoom(0, 0, 1, 1, {})};
        // Nine items of id 4, which has a moveable, and one of id 77, which has none. The room
        // line lists eight ids and then "...", and the id-77 item is the one skipped.
        for (int i = 0; i < 10; ++i) addItem(draft, int16_t(i < 9 ? 4 : 77), 0, 0, 0, 0);
        // The only item in room 1, which is hall's alternate; the swapped view lists it in place
        // of hall's ten.
        addItem(draft, 4, 1, 0, 0, 0);
    }

    Lines linesOf(LevelVersion version, int32_t room, bool whole, bool swapped, bool lights,
                  std::string* title = nullptr) {
        // Reloading on every call makes edits to draft take effect, such as the cleared rooms in
        // the title test.
        level.reset(loadDraft(draft, version));
        RoomSceneRequest request;
        request.room = room;
        request.wholeLevel = whole;
        request.alternatesSwapped = swapped;
        RoomScene scene;
        buildRoomScene(level.get(), request, scene);
        // The title is built only when the caller asks for it; the detail lines are always
        // returned.
        if (title != nullptr) *title = roomSceneTitle(level.get(), scene);
        return roomSceneDetailLines(level.get(), scene, lights);
    }

    LevelDraft draft;
    OwnedLevel level;
};

TEST_F(RoomOverlay, TitleNamesTheRoomItsAlternateOrTheLevel) {
    std::string title;
    linesOf(2, 0, false, false, false, &title);
    EXPECT_EQ(title, "Room 0 of 2");
    linesOf(2, 0, false, true, false, &title);
    EXPECT_EQ(title, "Room 0 of 2 (alternate 1)");
    linesOf(2, 1, false, true, false, &title);
    EXPECT_EQ(title, "Room 1 of 2");
    linesOf(2, 0, true, false, false, &title);
    EXPECT_EQ(title, "Level: 2 rooms");
    linesOf(2, 0, true, true, false, &title);
    EXPECT_EQ(title, "Level: 2 rooms (alternates)");
    // With no rooms, a request for room 0 falls back to the level title, which counts 0 rooms.
    draft.rooms.clear();
    linesOf(2, 0, false, false, false, &title);
    EXPECT_EQ(title, "Level: 0 rooms");
}

TEST_F(RoomOverlay, RoomLinesGivePositionCountsPlacedObjectsAlternateFlagsAndSkips) {
    EXPECT_EQ(
        linesOf(2, 0, false, false, false),
        (Lines{"Position: X 2048 Z -1024  Y 0/-3072", "Vertices 6  Quads 2  Triangles 1  Sprites 2",
               "Statics 2: 10 11", "Items 10: 4 4 4 4 4 4 4 4 ...", "Alternate 1  Flags 0x0021",
               "Skipped: 1 static without a static mesh, 1 item without a moveable"}));
    // The alternate shown in its room's place.
    EXPECT_EQ(linesOf(2, 0, false, true, false)[3], "Items 1: 4");
}

TEST_F(RoomOverlay, LightsFollowTheDetailLinesInTheGenerationsRecords) {
    const Lines tr2 = linesOf(2, 0, false, false, true);
    // Guards the two-element slice below against a result with fewer lines.
    ASSERT_GE(tr2.size(), 2u);
    EXPECT_EQ(
        Lines(tr2.end() - 2, tr2.end()),
        (Lines{"Lights 1  Ambient 4096", "Light 0: (100, -200, 300) Intensity 5000 Fade 4096"}));
    const Lines tr4 = linesOf(4, 0, false, false, true);
    EXPECT_EQ(tr4.back(), "Light 0: (-1, 2, 3) Colour 255 128 0 Type 2");
    // Room 1 has no lights, yet the expectation still shows an ambient of 4096 for it.
    EXPECT_EQ(linesOf(2, 1, false, false, true).back(), "Lights 0  Ambient 4096");
}

TEST_F(RoomOverlay, LevelLinesCountWhatTheDrawnRoomsHold) {
    // In the whole-level view room 1 is hidden as hall's alternate. Only hall's contents are
    // counted: one placed static (id 10) and nine items (the id-77 item is skipped).
    EXPECT_EQ(
        linesOf(2, 0, true, false, true),
        (Lines{"Showing 1 of 2 rooms, alternates hidden",
               "Vertices 6  Quads 2  Triangles 1  Sprites 2", "Statics 1  Items 9",
               "Skipped: 1 static without a static mesh, 1 item without a moveable", "Lights 1"}));
    EXPECT_EQ(linesOf(2, 0, true, true, false)[0], "Showing 1 of 2 rooms, alternates swapped in");
}

}  // namespace
