// The Objects window's lines for each kind of object: moveables with their names in a column,
// meshes with their owners (also where damaged ranges overlap or run past the table), static
// meshes, and rooms with their placements and the rooms they are the alternate of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/object_rows.h"
#include "viewer_fixture.h"

namespace {

using viewertest::addAnimationRecord;
using viewertest::addMoveableRecord;
using viewertest::meshOfRadius;
using viewertest::ViewerTest;

std::vector<std::string> texts(const std::vector<ObjectRow>& rows) {
    std::vector<std::string> result;
    for (const ObjectRow& row : rows) result.push_back(row.text);
    return result;
}

class ObjectRows : public ViewerTest {};

TEST_F(ObjectRows, MoveablesShowIndexNameIdMeshesAndAnimations) {
    LevelDraft draft;
    for (int i = 0; i < 6; ++i) draft.meshes.push_back(meshOfRadius(10));
    for (uint32_t f = 0; f < 3; ++f) addAnimationRecord(draft, 0, 10);
    addMoveableRecord(draft, 7, 2, 0, 0, 0, 0);              // Wolf, animations 0 and 1
    addMoveableRecord(draft, 67, 1, 2, 0, 0, kNoAnimation);  // no TR1 name
    addMoveableRecord(draft, 8, 3, 3, 0, 0, 2);              // Bear, the last animation
    useLevel(draft, 1);
    const std::vector<ObjectRow> rows = moveableRows(level.get());
    const std::vector<std::string> expected = {
        "   0  Wolf  id    7  meshes   2  anims   2",
        "   1        id   67  meshes   1  anims   0",
        "   2  Bear  id    8  meshes   3  anims   1",
    };
    EXPECT_EQ(texts(rows), expected);
    EXPECT_EQ(rows[0].name, "Wolf");
    EXPECT_EQ(rows[1].name, "");
    EXPECT_EQ(rows[2].objectId, 8);
    EXPECT_EQ(rows[2].index, 2);

    // Without any names the name column is left out.
    level->moveables[0].objectId = 500;
    level->moveables[1].objectId = 240;
    level->moveables[2].objectId = 501;
    EXPECT_EQ(moveableRows(level.get())[1].text, "   1  id  240  meshes   1  anims   0");
}

TEST_F(ObjectRows, MeshesShowTheirCountsAndTheFirstOwner) {
    LevelDraft draft;
    for (int i = 0; i < 6; ++i) draft.meshes.push_back(meshOfRadius(10));
    MeshDraft faced = meshOfRadius(20);
    faced.texturedQuads.push_back(Quad{{0, 1, 0, 1}, 0});
    faced.colouredTriangles.push_back(Triangle{{0, 1, 0}, 0});
    draft.meshes[1] = faced;
    addMoveableRecord(draft, 7, 2, 1, 0, 0, kNoAnimation);          // meshes 1 and 2: the Wolf
    addMoveableRecord(draft, 67, 2, 2, 0, 0, kNoAnimation);         // 2 (taken) and 3
    addMoveableRecord(draft, 9, 65535, 60000, 0, 0, kNoAnimation);  // far past the table
    draft.staticMeshes.push_back(StaticMesh{20, 4, {}});
    draft.staticMeshes.push_back(StaticMesh{21, 2, {}});  // a moveable's mesh too
    useLevel(draft, 1);
    const std::vector<ObjectRow> rows = meshRows(level.get());
    const std::vector<std::string> expected = {
        "   0  verts    2 faces    0",
        "   1  verts    2 faces    2  Moveable 0 (Wolf) mesh 1/2",
        "   2  verts    2 faces    0  Moveable 0 (Wolf) mesh 2/2",
        "   3  verts    2 faces    0  Moveable 1 mesh 2/2",
        "   4  verts    2 faces    0  StaticMesh 0",
        "   5  verts    2 faces    0",
    };
    EXPECT_EQ(texts(rows), expected);
    // A filter finds a moveable's meshes by its name; meshes carry no object id of their own.
    EXPECT_EQ(rows[2].name, "Wolf");
    EXPECT_EQ(rows[3].name, "");
    EXPECT_EQ(rows[1].objectId, -1);
}

TEST_F(ObjectRows, StaticMeshesShowTheirIdAndMesh) {
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(10));
    draft.staticMeshes.push_back(StaticMesh{20, 0, {}});
    draft.staticMeshes.push_back(StaticMesh{7, 300, {}});  // TR1's Wolf id: statics have no names
    useLevel(draft, 1);
    const std::vector<ObjectRow> rows = staticMeshRows(level.get());
    EXPECT_EQ(texts(rows),
              (std::vector<std::string>{"   0  id   20  mesh    0", "   1  id    7  mesh  300"}));
    EXPECT_EQ(rows[1].name, "");
    EXPECT_EQ(rows[1].objectId, 7);
}

TEST_F(ObjectRows, RoomsShowPositionFacesPlacementsAndWhoseAlternateTheyAre) {
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(10));
    for (int r = 0; r < 4; ++r) {
        RoomDraft room;
        room.x = r * 1024;
        room.z = -r * 2048;
        room.vertices.resize(4);
        draft.rooms.push_back(room);
    }
    draft.rooms[1].quads.assign(3, Quad{{0, 1, 2, 3}, 0});
    draft.rooms[1].triangles.assign(2, Triangle{{0, 1, 2}, 0});
    draft.rooms[1].roomStaticMeshes.push_back(RoomStaticMesh{0, 0, 0, 0, 0, 0, 5});
    draft.rooms[0].alternateRoom = 3;
    draft.rooms[2].alternateRoom = 3;
    draft.rooms[1].alternateRoom = 9;  // no such room
    addItem(draft, 0, 1, 0, 0, 0);
    addItem(draft, 0, 1, 0, 0, 0);
    addItem(draft, 0, 2, 0, 0, 0);
    addItem(draft, 0, 40, 0, 0, 0);  // in no room
    useLevel(draft, 2);
    const std::vector<std::string> expected = {
        "   0  X     0 Z     0  quads    0 tris   0  items  0 statics  0",
        "   1  X  1024 Z -2048  quads    3 tris   2  items  2 statics  1",
        "   2  X  2048 Z -4096  quads    0 tris   0  items  1 statics  0",
        "   3  X  3072 Z -6144  quads    0 tris   0  items  0 statics  0  alternate of 0, 2",
    };
    EXPECT_EQ(texts(roomRows(level.get())), expected);
}

TEST_F(ObjectRows, ALevelWithoutTablesHasNoRows) {
    useLevel(LevelDraft{}, 3);
    EXPECT_TRUE(moveableRows(level.get()).empty());
    EXPECT_TRUE(meshRows(level.get()).empty());
    EXPECT_TRUE(staticMeshRows(level.get()).empty());
    EXPECT_TRUE(roomRows(level.get()).empty());
    EXPECT_TRUE(meshRows(nullptr).empty());
    EXPECT_TRUE(roomRows(nullptr).empty());
}

}  // namespace
