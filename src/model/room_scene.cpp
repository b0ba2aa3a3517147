// The scene of Room mode from the level's rooms, static meshes, moveables and items, every stored
// reference followed through the checked lookups: the alternate rule, placements, the items' poses,
// bounds and the fit.
#include "model/room_scene.h"

#include <cmath>

#include "model/level_access.h"
#include "model/sprite_rules.h"
#include "model/view_limits.h"

namespace {

// Returned for an empty box as the camera's start distance.
constexpr double kEmptyFitDistance = 1536.0;

// The integer level position becomes doubles, and the 16-bit angle becomes degrees through
// placedAngleDegrees.
Placement placementOf(int32_t x, int32_t y, int32_t z, uint16_t angle) {
    return Placement{{double(x), double(y), double(z)}, placedAngleDegrees(angle)};
}

// The first static mesh of an object id, as the overlay matches them; −1 when none has it.
int32_t staticMeshOfObject(const Level* level, uint16_t objectId) {
    for (int64_t s = 0; s < int64_t(level->staticMeshCount); ++s) {
        if (staticMeshAt(level, s)->objectId == objectId) return int32_t(s);
    }
    return -1;
}

// The first moveable whose object id equals the item's, taken as a signed 16-bit value.
int32_t moveableOfObject(const Level* level, int16_t objectId) {
    for (int64_t m = 0; m < int64_t(level->moveableCount); ++m) {
        // Both sides are widened to int64, so the item's id keeps its sign; an item id of −1 never
        // matches a moveable id read as 65535.
        if (int64_t(moveableAt(level, m)->objectId) == int64_t(objectId)) return int32_t(m);
    }
    return -1;
}

// The frame an item stands in: the first frame of its moveable's first animation, or the
// moveable's own frame when it has none.
int32_t standingFrameWord(const Level* level, const Moveable& moveable) {
    // When animationAt finds no animation at that index, this falls through to the moveable's own
    // frame offset.
    if (moveable.animationIndex != kNoAnimation) {
        if (const Animation* first = animationAt(level, moveable.animationIndex))
            return wordIndexOf(first->frameOffset);
    }
    return wordIndexOf(moveable.frameOffset);
}

void placeStatics(const Level* level, int32_t r, RoomScene& scene) {
    // r comes from scene.rooms, which lists only rooms that sceneRooms found through the checked
    // lookups. A room with no static-mesh array adds nothing.
    const Room* room = roomAt(level, r);
    if (room->roomStaticMeshes == nullptr) return;
    for (int32_t e = 0; e < room->roomStaticMeshCount; ++e) {
        const RoomStaticMesh& placed = room->roomStaticMeshes[e];
        const int32_t staticMesh = staticMeshOfObject(level, placed.objectId);
        if (staticMesh < 0) {
            ++scene.skips.staticsWithoutStaticMesh;
            continue;
        }
        const int32_t mesh = staticMeshAt(level, staticMesh)->mesh;
        if (meshAt(level, mesh) == nullptr) {
            ++scene.skips.staticsWithoutMesh;
            continue;
        }
        scene.statics.push_back(PlacedStatic{
            r, e, staticMesh, mesh, placementOf(placed.x, placed.y, placed.z, placed.angle)});
    }
}

void placeItems(const Level* level, const std::vector<char>& drawn, RoomScene& scene) {
    // The budget is checked before each item is posed, so the last item posed may take the total
    // past it. Every item after that is counted in itemsOverBudget. Sprites never use the budget.
    int64_t poseBudget = kScenePoseBudget;
    for (int64_t i = 0; i < int64_t(level->itemCount); ++i) {
        const Item* item = itemAt(level, i);
        // A null item stops the whole walk instead of skipping one index.
        if (item == nullptr) break;
        if (roomAt(level, item->room) == nullptr) {
            ++scene.skips.itemRoomsOutOfRange;
            continue;
        }
        // roomAt has just accepted item->room, and drawn holds one entry for each room, so this
        // index stays in range.
        if (!drawn[size_t(item->room)]) continue;
        const int32_t m = moveableOfObject(level, item->objectId);
        // An item with no moveable is tried as a sprite; only when that fails too is it counted as
        // lacking a moveable.
        if (m < 0) {
            const int32_t sprite = spriteOfObject(*level, item->objectId);
            if (sprite >= 0) {
                scene.sprites.push_back(PlacedSprite{
                    int32_t(i), sprite, placementOf(item->x, item->y, item->z, item->angle)});
            } else {
                ++scene.skips.itemsWithoutMoveable;
            }
            continue;
        }
        if (poseBudget <= 0) {
            ++scene.skips.itemsOverBudget;
            continue;
        }
        PlacedItem placed{int32_t(i), m, placementOf(item->x, item->y, item->z, item->angle), {}};
        // Relative to no reference, so the frame's root offset lifts the model as in a game.
        const PoseRequest pose{
            m, standingFrameWord(level, *moveableAt(level, m)), {0, 0, 0}, scene.request.laraRemap};
        poseOps(level, pose, scene.request.stackRoom, placed.pose);
        // The budget is reduced by the number of operations poseOps wrote for this item.
        poseBudget -= int64_t(placed.pose.size());
        scene.items.push_back(std::move(placed));
    }
}

}  // namespace

// Example: 16384 gives 90°, 32768 gives 180°, and 65535 gives about 359.99°.
double placedAngleDegrees(uint16_t angle) { return angle * 90.0 / 16384.0; }

int32_t stepRoom(int32_t room, int direction, int32_t roomCount) {
    if (roomCount <= 0) return 0;
    // C++'s % keeps the sign of the dividend, so room 0 stepped by −1 of 5 gives −1, which the
    // wrap turns into 4. int64 keeps room + 1 from overflowing.
    const int64_t next = (int64_t(room) + direction) % roomCount;
    return int32_t(next < 0 ? next + roomCount : next);
}

int32_t alternateOf(const Level* level, int64_t r) {
    const Room* room = roomAt(level, r);
    // A room naming itself, or naming a room the level lacks, has no alternate.
    if (room == nullptr || room->alternateRoom == r) return -1;
    return roomAt(level, room->alternateRoom) != nullptr ? room->alternateRoom : -1;
}

void sceneRooms(const Level* level, const RoomSceneRequest& request, std::vector<int32_t>& rooms) {
    rooms.clear();
    const bool swapped = request.alternatesSwapped;
    const auto shown = [&](int32_t r) {
        const int32_t alternate = alternateOf(level, r);
        return swapped && alternate >= 0 ? alternate : r;
    };
    if (!request.wholeLevel) {
        if (roomAt(level, request.room) != nullptr) rooms.push_back(shown(request.room));
        return;
    }
    // No level or no room array gives a count of 0, so the whole-level view lists nothing.
    const int32_t count = level != nullptr && level->rooms != nullptr ? level->roomCount : 0;
    std::vector<char> isAlternate(size_t(count), 0);
    for (int32_t r = 0; r < count; ++r) {
        const int32_t alternate = alternateOf(level, r);
        if (alternate >= 0) isAlternate[size_t(alternate)] = 1;
    }
    std::vector<char> taken(size_t(count), 0);
    for (int32_t r = 0; r < count; ++r) {
        // A room that another room names as its alternate is left out, unless it has an alternate
        // of its own. A pair that names each other therefore still shows both rooms.
        if (isAlternate[size_t(r)] && alternateOf(level, r) < 0) continue;
        const int32_t drawn = shown(r);
        // Swapped, two rooms that name the same alternate would both show it; for example rooms 1
        // and 2 both naming 5 yield 5 only once.
        if (taken[size_t(drawn)]) continue;
        taken[size_t(drawn)] = 1;
        rooms.push_back(drawn);
    }
}

SceneBox roomBox(const Level* level, int64_t r) {
    // The empty flag makes the first vertex set both min and max, instead of comparing with the
    // zeros.
    SceneBox box{true, {0, 0, 0}, {0, 0, 0}};
    const Room* room = roomAt(level, r);
    if (room == nullptr || room->vertices == nullptr) return box;
    for (int32_t v = 0; v < room->vertexCount; ++v) {
        const RoomVertex& vertex = room->vertices[v];
        // Only x and z are offset by the room's position; y is taken from the vertex alone.
        const double point[3] = {double(room->x) + vertex.x, double(vertex.y),
                                 double(room->z) + vertex.z};
        for (int c = 0; c < 3; ++c) {
            if (box.empty || point[c] < box.min[c]) box.min[c] = point[c];
            if (box.empty || point[c] > box.max[c]) box.max[c] = point[c];
        }
        box.empty = false;
    }
    return box;
}

void addBox(SceneBox& total, const SceneBox& box) {
    // Empty boxes are ignored, so they never pull the total towards the origin.
    if (box.empty) return;
    for (int c = 0; c < 3; ++c) {
        if (total.empty || box.min[c] < total.min[c]) total.min[c] = box.min[c];
        if (total.empty || box.max[c] > total.max[c]) total.max[c] = box.max[c];
    }
    total.empty = false;
}

double fittedDistance(const SceneBox& box) {
    if (box.empty) return kEmptyFitDistance;
    double squares = 0.0;
    for (int c = 0; c < 3; ++c) squares += (box.max[c] - box.min[c]) * (box.max[c] - box.min[c]);
    // Example: a cube of 1024 per side has a diagonal of about 1773.6, so half of it times 3 is
    // about 2660.
    const double distance = 3.0 * 0.5 * std::sqrt(squares);
    return distance < kMinViewDistance ? kMinViewDistance : distance;
}

void buildRoomScene(const Level* level, const RoomSceneRequest& request, RoomScene& scene) {
    scene.request = request;
    scene.statics.clear();
    scene.items.clear();
    scene.skips = SceneSkips{};
    scene.bounds = SceneBox{true, {0, 0, 0}, {0, 0, 0}};
    sceneRooms(level, request, scene.rooms);

    const int32_t count = level != nullptr && level->rooms != nullptr ? level->roomCount : 0;
    for (int32_t r = 0; r < count; ++r) {
        // r is below roomCount and rooms is non-null here. A self-reference is counted too, since
        // alternateOf rejects it.
        const int16_t alternate = level->rooms[r].alternateRoom;
        if (alternate != -1 && alternateOf(level, r) < 0) ++scene.skips.alternatesOutOfRange;
    }
    std::vector<char> drawn(size_t(count), 0);
    for (int32_t r : scene.rooms) {
        drawn[size_t(r)] = 1;
        addBox(scene.bounds, roomBox(level, r));
        placeStatics(level, r, scene);
    }
    // placeItems reads level directly, so it runs only when there is a level.
    if (level != nullptr) placeItems(level, drawn, scene);

    const Room* single = request.wholeLevel ? nullptr : roomAt(level, request.room);
    for (int c = 0; c < 3; ++c) {
        scene.centre[c] =
            scene.bounds.empty ? 0.0 : (scene.bounds.min[c] + scene.bounds.max[c]) / 2;
    }
    // For an empty single room, the centre takes the room's x and z position, and y stays 0.
    if (scene.bounds.empty && single != nullptr) {
        scene.centre[0] = single->x;
        scene.centre[2] = single->z;
    }
    scene.fitDistance = fittedDistance(scene.bounds);
}
