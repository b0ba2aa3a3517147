// What a level's generation means: one predicate for each rule in which the generations differ,
// so that the reader, the writer and the rules that draw and export a level ask the same
// question the same way, and a rule that TR5 shares with TR4 is said once, here.
// Generation 0 (a version word the version table lacks) reads in the TR2 layout: it is below 3
// and neither 1, 4 nor 5.
#pragma once

#include <cstdint>

// Generation of a level: 1..5 for TR1..TR5, 0 for a version word that the version table lacks.
using LevelVersion = int32_t;

// ---- file layouts -------------------------------------------------------------------------------

// TR1's own records: 8-byte room vertices, 18-byte lights and placed static meshes, 22-byte items,
// 20-byte boxes, frames with a rotation count, the palette near the end of the file.
inline bool isTr1(LevelVersion generation) { return generation == 1; }
// TR5's own records: the three front chunks and the stored level data, the "XELA" rooms, 20-byte
// moveables, 40-byte object textures, four-byte markers and the longer sound map.
inline bool isTr5(LevelVersion generation) { return generation == 5; }
// TR2 and TR3 open with the two palettes.
inline bool hasFrontPalettes(LevelVersion generation) { return generation == 2 || generation == 3; }
// TR4 and TR5 open with zlib chunks instead of palettes and 8-bit pages.
inline bool hasChunkedFront(LevelVersion generation) { return generation >= 4; }
// From TR3 on: four bytes of ambient and three extra bytes per room, bit 15 of a room face's
// texture word not part of the index, object textures after the animated textures.
inline bool isTr3OrLater(LevelVersion generation) { return generation > 2; }
// The records TR4 brought and TR5 kept: 40-byte animations, mesh faces with an effects word and
// no coloured faces, 40-byte records after the cameras followed by 16-byte ones, a 32-bit count
// of 24-byte records after the items, and no light map.
inline bool hasTr4Records(LevelVersion generation) { return generation >= 4; }

// ---- what the data means ------------------------------------------------------------------------

// TR1 and TR2 store darkness in a vertex light value, TR3 and later brightness.
inline bool lightValueIsBrightness(LevelVersion generation) { return generation >= 3; }
// From TR3 on, the texels under attribute-2 object textures blend by their brightness.
inline bool hasBrightnessAlpha(LevelVersion generation) { return generation >= 3; }
// TR3 draws a face group whose textures all have attribute 2 at full brightness.
inline bool hasFullBrightnessGroups(LevelVersion generation) { return generation == 3; }
// TR1 packs every rotation into two words; the others also have one-word rotations about one axis.
inline bool hasOneWordRotations(LevelVersion generation) { return !isTr1(generation); }
// One-word rotations keep 12 bits of angle in TR4 and TR5, 10 bits before.
inline bool hasTwelveBitRotations(LevelVersion generation) { return generation >= 4; }
// Coloured faces take their colour from the 6-bit palette by the colour word's low byte in TR1,
// from the 8-bit palette by its high byte in the others.
inline bool coloursFromSixBitPalette(LevelVersion generation) { return isTr1(generation); }

// The object id of the model whose meshes the main character's moveable 0 is drawn with when the
// re-mapping is on: 315 in TR3, 8 in TR4 and TR5; 0 where there is no re-mapping.
inline uint32_t laraRemapObjectId(LevelVersion generation) {
    return generation == 3 ? 315 : generation >= 4 ? 8 : 0;
}
inline bool hasLaraRemap(LevelVersion generation) { return laraRemapObjectId(generation) != 0; }
