// What both fuzz targets do with a level that loads: export every object to memory (moveables
// with and without the Lara re-mapping, static meshes, meshes) and encode every page, as
// velkorin-export --all would, without writing a file.
#pragma once

struct Level;

void exportEverything(const Level& level);
