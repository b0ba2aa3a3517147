// A large TR4 level made in memory for the render benchmarks: 48 texture pages, 2000 meshes with
// tens of faces each, and object textures of which some blend by brightness.
// Relies on the `Level` record and the zero-filling allocation; release it with freeLevel.
#pragma once

#include "level/level.h"

Level* makeLargeRenderLevel();

// Face corners of every textured and coloured face of the level's meshes.
long long faceCornerCount(const Level& level);
