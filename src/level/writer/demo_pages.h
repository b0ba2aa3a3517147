// The demo level's palette and procedurally painted texture pages: 16 colour ramps of 16 shades,
// a painter of 64 x 64 tiles, and the tile numbers of each page. Relies on the writer's builders.
#pragma once

#include <cstdint>
#include <vector>

#include "level/writer/level_writer.h"

namespace demo {

enum Ramp : int {
    Grey, Steel, Orange, Yellow, Red, Green, Cyan, Purple,
    Wood, Leaf, Gold, Pink, Teal, White, Gunmetal, Sand,
};

// Palette index of a ramp's shade (0 dark .. 15 bright). Index 0 is kept for transparent texels.
uint8_t paletteIndex(int ramp, int shade);

// Fills the palette (and palette32) with the ramps.
void setDemoPalette(LevelDraft& draft);

// The robot page's colours: plates, accents and the glow of eyes and lamps.
struct Livery {
    int plate;
    int accent;
    int glow;
    int lamp;
};

// Tiles of the robot page, 4 x 4 tiles of 64 x 64 texels, numbered row by row.
enum RobotTile : int {
    Plate, Chest, Face, HeadSide, Limb, Hazard, AccentPlate, Hand,
    Vent, EyeGlow, LampGlow, Sole, Emblem, Trim, DroneBody, Propeller,
};

// Tiles of the environment page.
enum SceneTile : int {
    Crate, CheckerPlate, StoneTiles, Leaves, Pot, LanternGlow, Pillar, ChestWood,
    GoldLock, GemGlow, Grass, Brick, Warning, DarkMetal, Bark, Snow,
};

// Tiles of the rooms' page: surfaces of walls, floors, ceilings and water, then the sprites, whose
// cut-outs are transparent.
enum RoomTile : int {
    Plaster, CeilingPanel, Water, MossStone, WoodFloor, Skylight, MetalWall, FloodedFloor,
    Flame, Sparkle, Flower, Bubble,
};
constexpr int kRoomTiles = 12;

// 65536 palette indices of a page.
std::vector<uint8_t> paintRobotPage(const Livery& livery);
std::vector<uint8_t> paintScenePage();
std::vector<uint8_t> paintRoomPage();

// The pages in the order the demo adds them.
enum DemoPage : int { RobotPage, GoldRobotPage, ScenePage, RoomPage };

// Whether a tile's texels are meant to glow (attribute 2, blended by brightness in TR3/TR4): the
// robots' eyes and lamps, the scene's lantern and gem, the rooms' water and skylight.
bool isGlowTile(DemoPage page, int tile);

}  // namespace demo
