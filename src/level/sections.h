// The section readers of the level reader, in file order, and the conversions they apply, each a
// named function so that it can be checked on its own. All read through readBytes
// (byte_source.h) and allocate through allocZeroed; all refuse damaged data through failure.h.
// Where the generations differ they ask the predicates of generation.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "level/level.h"

// ---- file front (front.cpp) ----
// Whether a file with this version word, read on from just after it, is a TR5 level: TR4's word,
// then the three texture chunks, the gap and the stored level data (or those without the third
// chunk, which readFront refuses).
bool frontIsTr5(uint32_t versionWord);
void readFront(Level& level);
// Near the end of a TR1 file: the palette, then the 16-bit pages computed from the 8-bit ones.
void readTr1PaletteAndConvertPages(Level& level);
// One TR1 pixel: the palette entry `rgb6` of index `index` scaled from 6 to 5 bits per channel;
// index 0 is transparent. The level writer converts its pages with it too.
uint16_t tr1PixelFromPalette(const uint8_t rgb6[3], uint8_t index);

// Deflate cannot expand data by more than about 1032 to 1; a chunk that claims more is damaged.
constexpr uint64_t kMaxInflateRatio = 1032;

// ---- rooms (rooms.cpp; TR5's in tr5_rooms.cpp) ----
void readRooms(Level& level);
void readTr5Rooms(Level& level);
// A TR5 room vertex (f32 position, f32 normal, u32 colour) as a RoomVertex and its colour.
RoomVertex roomVertexFromTr5(const uint8_t record[28], uint32_t& colour);
RoomVertex roomVertexFromTr1(const uint8_t record[8]);
// TR1 placed static mesh: 18 bytes read into the start of a 20-byte slot, widened in place.
void widenTr1RoomStaticMesh(uint8_t slot[20]);

// ---- meshes (meshes.cpp) ----
void readMeshes(Level& level);
// Fills meshCount and meshes from the mesh data (wordCount 16-bit words) and the pointer table.
void parseMeshes(const uint16_t* meshData, uint32_t wordCount, uint32_t pointerCount,
                 const uint32_t* pointers, Level* level);

// ---- animation and model tables (animations.cpp) ----
void readAnimationTables(Level& level);
// TR5 moveables: count 20-byte records, shortened in place to 18-byte Moveables.
void shortenTr5Moveables(uint8_t* records, uint32_t count);
// TR1: computes each animation's frameSize, then rewrites the frames into the common layout.
void fixUpTr1Frames(Level& level);

// ---- remaining sections (sections.cpp) ----
void readRemainingSections(Level& level);
// TR1 box: 20 file bytes (four int32, two int16) to the 8-byte Box.
Box boxFromTr1(const uint8_t record[20]);
// TR4 and TR5 object textures: count records of fileSize bytes (38 or 40), shortened in place
// to 20-byte ObjectTextures.
void shortenObjectTextures(uint8_t* records, uint32_t count, size_t fileSize);
// TR1 item: 22 bytes read into the start of a 24-byte slot, widened in place.
void widenTr1Item(uint8_t slot[24]);
