// What both fuzz targets do with a level that loads: export every object to memory (moveables
// with and without the Lara re-mapping, static meshes, meshes, rooms, the level with its
// alternates swapped) as velkorin-export --all would, format the warnings of it all, write the
// level once through the atomic file writer, and decode every page image again.
#pragma once

struct Level;

void exportEverything(const Level& level);
