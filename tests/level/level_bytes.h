// Hand-made level files for the reader's tests: a little-endian byte builder and a level split
// into its sections, each preset to the empty form of its generation, so that a test replaces
// only the section it is about (or cuts and corrupts the bytes) and keeps the fault in view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/load.h"

namespace leveltest {

class Bytes {
public:
    Bytes() = default;
    Bytes& u8(uint32_t value);
    Bytes& u16(uint32_t value);
    Bytes& i16(int32_t value) { return u16(static_cast<uint16_t>(value)); }
    Bytes& u32(uint32_t value);
    Bytes& i32(int32_t value) { return u32(static_cast<uint32_t>(value)); }
    Bytes& fill(size_t count, uint8_t value = 0);
    Bytes& add(const Bytes& other);
    Bytes& add(const std::vector<uint8_t>& other);

    size_t size() const { return data.size(); }
    std::vector<uint8_t> data;
};

// zlib's compress of the bytes.
std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& bytes);
// A TR4 chunk: uncompressed size, compressed size, compressed bytes.
Bytes chunk(const Bytes& uncompressed);

// A level file in its sections, in file order. Every section holds its whole bytes (count and
// records); emptyLevel fills each with the form that holds nothing.
struct LevelSections {
    int generation = 0;
    uint32_t versionWord = 0;

    Bytes palettes;  // TR2, TR3
    Bytes pages;     // TR1..TR3: page count and pages
    Bytes tr4Header;
    Bytes chunk1, chunk2, chunk3;
    std::optional<Bytes> chunk4;  // TR4; unset: made from the level data below

    Bytes rooms;       // reserved, room count, rooms, floor data
    Bytes meshes;      // mesh data words and pointers
    Bytes animations;  // the eight animation and model tables

    Bytes objectTexturesEarly;  // TR1, TR2
    Bytes tr4Skip3;
    Bytes spriteTextures, spriteSequences, cameras, soundSources;
    Bytes tr4SkippedRecords;
    Bytes boxes, overlaps, zones, animatedTextures;
    Bytes tr4Skip4;
    Bytes objectTexturesLate;  // TR3, TR4
    Bytes items, lightMap, tr1Palette, cinematicFrames, demoData, soundMap, soundDetails,
        sampleIndices;
};

uint32_t versionWordOf(int generation);
LevelSections emptyLevel(int generation);

// The bytes from `reserved` to the end of the level (TR4's chunk 4 before compression).
std::vector<uint8_t> levelData(const LevelSections& level);
std::vector<uint8_t> levelFile(const LevelSections& level);
// The file cut right after the given section (every later section left out).
std::vector<uint8_t> levelFileEndingWith(LevelSections level, Bytes LevelSections::*last);

// The eight animation tables from their parts (each a count and its records).
Bytes animationTables(const Bytes& animations, const Bytes& stateChanges, const Bytes& dispatches,
                      const Bytes& commands, const Bytes& meshTrees, const Bytes& frames,
                      const Bytes& moveables, const Bytes& staticMeshes);
Bytes emptyAnimationTables();

// Rooms section with the given room records (and no floor data).
Bytes roomsSection(const std::vector<Bytes>& rooms, uint32_t reserved = 0);
// A room record: header, geometry words, then `tail` (portals to the end of the room).
Bytes roomRecord(const Bytes& geometry, const Bytes& tail);
// The part of a room after its geometry that holds nothing, for a generation.
Bytes emptyRoomTail(int generation);
// Geometry data of no vertices, quads, triangles or sprites.
Bytes emptyGeometry();

// The mesh section from mesh data and pointers.
Bytes meshSection(const Bytes& meshData, const std::vector<uint32_t>& pointers);

// ---- loading ----

struct LoadedLevel {
    LoadedLevel() = default;
    LoadedLevel(const LoadedLevel&) = delete;
    LoadedLevel& operator=(const LoadedLevel&) = delete;
    LoadOutcome outcome;
    ~LoadedLevel() { freeLevel(outcome.level); }
    Level* operator->() const { return outcome.level; }
    Level& operator*() const { return *outcome.level; }
};

// Loads through the reader's memory entry.
void load(const std::vector<uint8_t>& file, LoadedLevel& into);

// Regular expression that matches the exact text (for death tests).
std::string exactly(const std::string& text);

}  // namespace leveltest
