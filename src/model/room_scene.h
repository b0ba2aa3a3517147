// What Room mode shows, as plain data with no OpenGL: for one room or the whole level, and the
// state of the alternate swap, the rooms to draw, the static meshes and items placed in them with
// their places (items posed by model/pose.h), the bounds, centre and fitted camera distance, and a
// count of every stored reference that could not be followed. Built once per change of room, view,
// swap or re-mapping; the drawing (viewer/room_drawing.h) only reads it. Relies on the checked
// lookups of model/level_access.h.
//
// The alternate rule: a room's alternate is its alternateRoom when that names another room of the
// level. The whole level in its normal state draws every room except those that another room names
// as its alternate (a room that has an alternate of its own is always drawn, so a damaged pair that
// names each other still shows); swapped, each room drawn is replaced by its alternate. The
// single-room view draws the current room, or its alternate when swapped; stepping visits every
// room, alternates included.
#pragma once

#include <cstdint>
#include <vector>

#include "model/pose.h"

struct Level;

// Where a placed object stands: translated to `position` (level coordinates), then turned about Y
// by `angle` degrees in glRotated's sense, as posing turns about Y.
struct Placement {
    double position[3];
    double angle;
};

// A placed object's 16-bit angle in degrees: 16384 to a quarter turn.
double placedAngleDegrees(uint16_t angle);

struct PlacedStatic {
    int32_t room;
    int32_t entry;       // index into the room's roomStaticMeshes
    int32_t staticMesh;  // the first static mesh of the placed object id
    int32_t mesh;        // its mesh, one the level holds
    Placement at;
};

struct PlacedItem {
    int32_t item;      // index into the level's items
    int32_t moveable;  // the first moveable of the item's object id (before the re-mapping)
    Placement at;
    std::vector<PoseOp> pose;  // the moveable posed in its first frame, replayed after `at`
};

// An item whose object id names a sprite sequence (most pickups): drawn as its first sprite.
struct PlacedSprite {
    int32_t item;
    int32_t spriteTexture;
    Placement at;
};

struct SceneBox {
    bool empty;  // no vertex at all; min and max are then zero
    double min[3];
    double max[3];
};

// The stored references a scene could not follow; what they name is not drawn.
struct SceneSkips {
    int32_t staticsWithoutStaticMesh;  // placed in a drawn room, an object id no static mesh has
    int32_t staticsWithoutMesh;        // ... whose static mesh names a mesh the level lacks
    int32_t itemsWithoutMoveable;      // in a drawn room, an object id no moveable or sprite has
    int32_t itemRoomsOutOfRange;       // any item whose room the level lacks
    int32_t alternatesOutOfRange;  // any room whose alternateRoom is neither -1 nor another room
    int32_t itemsOverBudget;       // not posed: the poses had reached kScenePoseBudget
};

// What the poses of one scene may hold in all, in posing operations. A level may place any number
// of items of moveables with up to 65535 meshes each; real levels stay far below.
constexpr int64_t kScenePoseBudget = int64_t(1) << 21;

struct RoomSceneRequest {
    int32_t room = 0;  // the single-room view's room
    bool wholeLevel = false;
    bool alternatesSwapped = false;
    bool laraRemap = false;               // items of moveable 0 drawn with the Lara model's meshes
    int32_t stackRoom = kAmpleStackRoom;  // room on the matrix stack for each item's pose
};

struct RoomScene {
    RoomSceneRequest request;
    std::vector<int32_t> rooms;  // the rooms drawn
    std::vector<PlacedStatic> statics;
    std::vector<PlacedItem> items;
    std::vector<PlacedSprite> sprites;  // items shown by a sprite (the exporter writes them)
    SceneBox bounds;     // of the drawn rooms' vertices
    double centre[3];    // the camera's orbit centre
    double fitDistance;  // the camera distance that frames the bounds
    SceneSkips skips;
};

// The room `direction` (+1 or −1) steps from `room`, wrapping round; 0 for a level without rooms.
int32_t stepRoom(int32_t room, int direction, int32_t roomCount);

// Room r's alternate room, or −1 when its alternateRoom names no other room of the level.
int32_t alternateOf(const Level* level, int64_t r);

// The rooms a request draws, by the alternate rule above; none for a room the level lacks.
void sceneRooms(const Level* level, const RoomSceneRequest& request, std::vector<int32_t>& rooms);

// The bounds of a room's vertices in level coordinates (vertex plus room position).
SceneBox roomBox(const Level* level, int64_t room);
void addBox(SceneBox& total, const SceneBox& box);

// The distance that frames a box in the 40° field of view: 3 × half its diagonal (the sphere round
// the box fits in a 40° cone from 2.92 radii away), never below 15; 1536, the camera's start
// distance, for an empty box.
double fittedDistance(const SceneBox& box);

// The scene for a request: rooms, placed statics and items, bounds, centre (the middle of the
// bounds; for empty bounds the single room's position, else the origin), fit and skips.
void buildRoomScene(const Level* level, const RoomSceneRequest& request, RoomScene& scene);
