// Room mode's overlay lines from the scene and the level's rooms and items (through the checked
// lookups). TR4 lights are shown from their raw 46-byte records: position, colour and type.
#include "viewer/room_overlay.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/level_access.h"
#include "model/room_scene.h"
#include "viewer/overlay_text.h"

namespace {

constexpr int kListedIds = 8;  // object ids listed on a line before "..."
// At most six light lines are shown, followed by a lone "..." line.
constexpr int kListedLights = 6;

// "Statics 4: 10 10 11 11", the ids cut after kListedIds.
std::string idList(const char* what, const std::vector<int32_t>& ids) {
    std::string line = formattedLine("%s %d", what, int(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i == kListedIds) {
            line += " ...";
            break;
        }
        line += formattedLine("%s%d", i == 0 ? ": " : " ", ids[i]);
    }
    return line;
}

// Sums the geometry of one or more rooms. lights is summed but left out of line(); only the
// whole-level Lights line uses it.
struct GeometryCounts {
    int32_t vertices = 0, quads = 0, triangles = 0, sprites = 0, lights = 0;

    void add(const Room& room) {
        vertices += room.vertexCount;
        quads += room.quadCount;
        triangles += room.triangleCount;
        sprites += room.spriteCount;
        lights += room.lightCount;
    }
    std::string line() const {
        return formattedLine("Vertices %d  Quads %d  Triangles %d  Sprites %d", vertices, quads,
                             triangles, sprites);
    }
};

// A zero count adds nothing. The first count starts the line with "Skipped: " and later ones join
// with ", ", using the singular wording for 1, e.g. "Skipped: 1 static without a mesh, 3 items in
// no room".
void addSkip(std::string& line, int32_t count, const char* one, const char* several) {
    if (count == 0) return;
    line += formattedLine("%s%d %s", line.empty() ? "Skipped: " : ", ", count,
                          count == 1 ? one : several);
}

// Empty when every count is zero, and callers then add no line.
std::string skipsLine(const SceneSkips& skips) {
    std::string line;
    addSkip(line, skips.staticsWithoutStaticMesh, "static without a static mesh",
            "statics without a static mesh");
    addSkip(line, skips.staticsWithoutMesh, "static without a mesh", "statics without a mesh");
    addSkip(line, skips.itemsWithoutMoveable, "item without a moveable",
            "items without a moveable");
    addSkip(line, skips.itemRoomsOutOfRange, "item in no room", "items in no room");
    addSkip(line, skips.alternatesOutOfRange, "bad alternate room", "bad alternate rooms");
    addSkip(line, skips.itemsOverBudget, "item not posed (too many)", "items not posed (too many)");
    return line;
}

// memcpy reads the four bytes at any alignment, in the machine's byte order.
int32_t int32At(const uint8_t* bytes) {
    int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::string lightLine(const Level* level, const Room& room, int32_t i) {
    // Records sit at a stride that depends on the level's generation, so each one is found by byte
    // offset.
    const uint8_t* record = room.lights + size_t(i) * roomLightStride(level->generation);
    // These records are read field by field: three int32 coordinates, then colour bytes at offsets
    // 12 to 14 and the type at 15.
    if (level->generation == 4) {
        return formattedLine("Light %d: (%d, %d, %d) Colour %d %d %d Type %d", i, int32At(record),
                             int32At(record + 4), int32At(record + 8), record[12], record[13],
                             record[14], record[15]);
    }
    // Other generations copy the start of the record into a RoomLight and show its first intensity
    // and fade.
    RoomLight light;
    std::memcpy(&light, record, sizeof light);
    return formattedLine("Light %d: (%d, %d, %d) Intensity %d Fade %u", i, light.x, light.y,
                         light.z, int(light.intensity1), unsigned(light.fade1));
}

void addLightLines(const Level* level, const Room& room, std::vector<std::string>& lines) {
    // The count line is added even when the room has no light records.
    lines.push_back(formattedLine("Lights %d  Ambient %d", room.lightCount, room.ambient1));
    if (room.lights == nullptr) return;
    for (int32_t i = 0; i < room.lightCount; ++i) {
        if (i == kListedLights) {
            lines.push_back("...");
            break;
        }
        lines.push_back(lightLine(level, room, i));
    }
}

std::vector<std::string> singleRoomLines(const Level* level, const RoomScene& scene,
                                         bool withLights) {
    std::vector<std::string> lines;
    // The first scene room is the one shown, which is the alternate when swapped. It is
    // dereferenced, so roomAt must find it.
    const int32_t shown = scene.rooms.front();
    const Room& room = *roomAt(level, shown);
    lines.push_back(
        formattedLine("Position: X %d Z %d  Y %d/%d", room.x, room.z, room.info3, room.info4));
    GeometryCounts counts;
    counts.add(room);
    lines.push_back(counts.line());

    std::vector<int32_t> ids;
    // The pointer check turns a room that has a count but no static array into an empty list.
    for (int32_t e = 0; e < room.roomStaticMeshCount && room.roomStaticMeshes != nullptr; ++e)
        ids.push_back(room.roomStaticMeshes[e].objectId);
    lines.push_back(idList("Statics", ids));
    ids.clear();
    // Items are scanned until itemAt finds none. An item is listed when its room equals the room
    // shown.
    for (int64_t i = 0; itemAt(level, i) != nullptr; ++i) {
        if (itemAt(level, i)->room == shown) ids.push_back(itemAt(level, i)->objectId);
    }
    lines.push_back(idList("Items", ids));

    // -1 means the room has no alternate.
    const std::string alternate =
        room.alternateRoom == -1 ? std::string("none") : formattedLine("%d", room.alternateRoom);
    lines.push_back(
        formattedLine("Alternate %s  Flags 0x%04x", alternate.c_str(), unsigned(room.flags)));
    const std::string skips = skipsLine(scene.skips);
    if (!skips.empty()) lines.push_back(skips);
    if (withLights) addLightLines(level, room, lines);
    return lines;
}

std::vector<std::string> wholeLevelLines(const Level* level, const RoomScene& scene,
                                         bool withLights) {
    std::vector<std::string> lines;
    GeometryCounts counts;
    // Every scene room is dereferenced, so the scene must hold only rooms the level has.
    for (int32_t r : scene.rooms) counts.add(*roomAt(level, r));
    // Without a level, the total reads 0.
    lines.push_back(formattedLine("Showing %d of %d rooms, alternates %s", int(scene.rooms.size()),
                                  level != nullptr ? int(level->roomCount) : 0,
                                  scene.request.alternatesSwapped ? "swapped in" : "hidden"));
    lines.push_back(counts.line());
    lines.push_back(
        formattedLine("Statics %d  Items %d", int(scene.statics.size()), int(scene.items.size())));
    const std::string skips = skipsLine(scene.skips);
    if (!skips.empty()) lines.push_back(skips);
    // The whole level shows only the total light count.
    if (withLights) lines.push_back(formattedLine("Lights %d", counts.lights));
    return lines;
}

}  // namespace

std::string roomSceneTitle(const Level* level, const RoomScene& scene) {
    // A missing level or room array counts as no rooms, which gives the level title.
    const int32_t count = level != nullptr && level->rooms != nullptr ? level->roomCount : 0;
    if (scene.request.wholeLevel || count == 0) {
        return formattedLine("Level: %d rooms%s", count,
                             count > 0 && scene.request.alternatesSwapped ? " (alternates)" : "");
    }
    // When the first room shown differs from the requested one, the swap has put the alternate in
    // its place.
    if (!scene.rooms.empty() && scene.rooms.front() != scene.request.room) {
        return formattedLine("Room %d of %d (alternate %d)", scene.request.room, count,
                             scene.rooms.front());
    }
    return formattedLine("Room %d of %d", scene.request.room, count);
}

std::vector<std::string> roomSceneDetailLines(const Level* level, const RoomScene& scene,
                                              bool withLights) {
    // Whole level is checked first, so a scene without rooms still gets its lines there. A
    // single-room scene with no rooms gets no lines.
    if (scene.request.wholeLevel) return wholeLevelLines(level, scene, withLights);
    if (scene.rooms.empty()) return {};
    return singleRoomLines(level, scene, withLights);
}
