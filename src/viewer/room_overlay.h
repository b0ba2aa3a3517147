// The overlay's text in Room mode, as plain functions of the level and the scene: the title line
// that names the room or the level, the detail lines (position, counts of vertices, faces and
// sprites, the static meshes and items placed, the alternate room and flags, what was skipped),
// and the lights for the detail switch. Lines stay short enough for the overlay's small font.
#pragma once

#include <string>
#include <vector>

struct Level;
struct RoomScene;

// "Room 12 of 84", "Room 1 of 4 (alternate 2)" when the swap shows the alternate, "Level: 84
// rooms" ("... (alternates)" when swapped), "Level: 0 rooms" for a level without rooms.
std::string roomSceneTitle(const Level* level, const RoomScene& scene);

// The detail lines of the single room shown or of the whole level; the lights after them when
// `withLights` is set.
std::vector<std::string> roomSceneDetailLines(const Level* level, const RoomScene& scene,
                                              bool withLights);
