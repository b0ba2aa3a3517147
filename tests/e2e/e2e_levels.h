// Level files for the end-to-end tests, written with the level writer into a temporary folder:
// a small animated robot and its companions, in the layout of any generation.
#pragma once

#include <string>

#include "level/level.h"

namespace e2e {

// Moveable 0: a robot of three boxes (body and two arms) with a swinging animation of 10 frames
// (ten game ticks a frame, looping) and a one-frame pose (leading into the swing); moveable 1: a
// single box without animations; static mesh 0: a flat slab; one item placing moveable 0. Returns
// the file's path.
std::string writeRobotLevel(const std::string& folder, LevelVersion version);

// A level with meshes but no moveables and no static meshes.
std::string writeMeshOnlyLevel(const std::string& folder);

// A temporary folder, removed with what it holds when the process ends.
std::string temporaryFolder();

}  // namespace e2e
