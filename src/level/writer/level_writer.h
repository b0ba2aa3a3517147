// The level writer: turns an in-memory description of a level (`LevelDraft`) into the bytes of a
// level file of any generation, in that generation's own layout. Used for test fixtures, fuzzing
// seeds, benchmarks and the demo level; the program itself never writes levels. Relies on level.h
// for the element records and on zlib for the compressed chunks of TR4 and TR5.
//
// Index of this header:
//   1. The description: LevelDraft, RoomDraft, MeshDraft and the few records the file needs that
//      the in-memory `Level` lacks.
//   2. Writing: writeLevel, writeLevelFile, hooks for damaged files, section offsets.
//   3. Reading back: loadDraft, draftAsRead, draftFromLevel, draftDifference.
//   4. Builders that keep fixtures short: pages, object textures, meshes, moveables with their
//      mesh trees and frames, static meshes, rooms with floors, walls, ceilings, sprites, portals
//      and TR5's layers, sprite textures, items.
//   5. Ready-made levels: makeDemoLevel, makeLargeLevel.
//
// A fixture in a few lines:
//
//     LevelDraft draft;
//     uint16_t page = addPage16(draft, std::vector<uint16_t>(kPagePixels, 0xFFFF));
//     uint16_t texture = addObjectTexture(draft, page, 0, 0, 64, 64);
//     MeshDraft box = makeBoxMesh({-100, -200, -100}, {100, 0, 100}, texture);
//     uint16_t robot = addMoveable(draft, 0, {box, box}, {{0, 0, -200, 0}});
//     addAnimation(draft, 4, robot, {FrameDraft{{}, {0, 0, 0}, {{0, 0, 0}, {256, 0, 0}}}});
//     OwnedLevel level(loadDraft(draft, 4));   // written as TR4 and read back by the reader
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/level.h"

// ---- 1. The description -------------------------------------------------------------------------
//
// Tables hold the records of level.h in their in-memory layout, i.e. what the reader returns. The
// writer converts them to each generation's file records. Counts are the sizes of the vectors.
// Records that one generation's file has and the in-memory layout lacks have their own fields,
// which the other generations ignore.

// A TR4 room light: the file's 46-byte record, kept as it is.
struct Tr4RoomLight {
    uint8_t bytes[kTr4RoomLightSize];
};

// TR5 room lights and fog bulbs: the file's 88- and 36-byte records, kept as they are.
struct Tr5RoomLight {
    uint8_t bytes[kTr5RoomLightSize];
};
struct Tr5FogBulb {
    uint8_t bytes[kTr5FogBulbSize];
};

// A TR1 box as the file holds it: four int32 values (the reader divides each by 1024 and keeps
// the low 8 bits), then the two int16 values of `Box`.
struct Tr1Box {
    int32_t values[4];
    int16_t words[2];
};

struct RoomDraft {
    int32_t x = 0;
    int32_t z = 0;
    int32_t info3 = 0;
    int32_t info4 = 0;

    // Geometry data. TR1 writes x, y, z and lighting1 of each vertex (8-byte records); TR5 writes
    // x, y, z as floats with a normal and a colour (below), and neither sprites nor the tail.
    std::vector<RoomVertex> vertices;
    std::vector<Quad> quads;  // vertex indices into the room's vertices, in every generation
    std::vector<Triangle> triangles;
    std::vector<RoomSprite> sprites;
    // Words written after the sprites inside the geometry data (counted in dataWordCount); the
    // reader never looks at them.
    std::vector<uint16_t> geometryTail;

    // TR5: the colour of each vertex, 0xAARRGGBB; a vertex without one gets the grey of its
    // lighting1 (tr5VertexColour).
    std::vector<uint32_t> vertexColours;
    // TR5: the layers, each taking the next of the vertices, quads and triangles; their counts
    // must add up to the room's. Empty: one layer of everything.
    std::vector<RoomLayer> layers;
    // TR5: face vertex indices counted from the room's first vertex instead of the layer's.
    bool tr5FacesCountFromRoom = false;

    std::vector<Portal> portals;
    uint16_t sectorCountZ = 0;
    uint16_t sectorCountX = 0;
    // kSectorSize bytes per sector; written as sectorCountZ * sectorCountX records, padded with
    // zeros or cut to that size.
    std::vector<uint8_t> sectors;

    // TR1 writes ambient1; TR2 all three; TR3 and TR4 the four bytes of ambient1 and ambient2.
    int16_t ambient1 = 0;
    int16_t ambient2 = 0;
    int16_t ambient3 = 0;

    std::vector<RoomLight> lights;        // TR1..TR3 (TR1 writes intensity1 and fade1)
    std::vector<Tr4RoomLight> tr4Lights;  // TR4
    std::vector<Tr5RoomLight> tr5Lights;  // TR5
    std::vector<Tr5FogBulb> tr5FogBulbs;  // TR5
    // TR1 writes light1 as the single light value.
    std::vector<RoomStaticMesh> roomStaticMeshes;

    int16_t alternateRoom = -1;
    uint16_t flags = 0;
    std::array<uint8_t, 3> extraBytes{};  // written for TR3 and TR4 only
};

// The colour a TR5 room vertex is written with: its own, or the grey of its light value.
uint32_t tr5VertexColour(const RoomDraft& room, size_t vertex);

struct MeshDraft {
    std::array<int16_t, 3> centre{};
    int32_t meshInfo = 0;
    std::vector<Vertex16> vertices;
    // A mesh is lit by light values when `vertexLights` is not empty (written with a negative
    // count, and `normals` is then ignored), else by `normals` (possibly none).
    std::vector<Vertex16> normals;
    std::vector<int16_t> vertexLights;
    std::vector<Quad> texturedQuads;
    std::vector<Triangle> texturedTriangles;
    std::vector<Quad> colouredQuads;          // not written for TR4 and TR5
    std::vector<Triangle> colouredTriangles;  // not written for TR4 and TR5
    // TR4 and TR5 faces end with a word that the reader drops; this is its value in every face.
    uint16_t tr4FaceTail = 0;
    // When not empty, these words are the mesh, written as they are instead of the fields above:
    // for meshes that no well-formed description gives (negative or oversized counts, a mesh cut
    // short at the end of the mesh data).
    std::vector<uint16_t> rawWords;
};

// How a level's tool writes the corners of an object texture covering texels x..x+w-1. Each corner
// holds per axis a pixel byte and a fraction byte (255ths of a texel):
// - OriginalTools, as the games' own tools: fraction 1 on the low side (pixel x, just after the
//   texel's left edge) and 255 on the high side (pixel x+w-1, the right edge of the last texel);
// - TexelEdges, as today's tools: fraction 0 on both sides, the high side at pixel x+w (at the
//   page's edge, where that byte does not exist, pixel 255 with fraction 255);
// - TexelCentres, as today's tools may: fraction 127, at the centres of the first and last texel;
// - Mixed: the three in turn, by the texture's index.
enum class CornerFractions { OriginalTools, TexelEdges, TexelCentres, Mixed };

// Frames are in the in-memory layout of every generation: six words the viewer does not read, the
// root offset x, y, z, then from word 9 the rotation words (a two-word rotation high word first).
// TR1 stores frames differently in the file (rotation count word, pairs low word first), so for
// TR1 the writer needs each frame's rotation count: `frameRotationCounts` lists them in order,
// frame k starting where frame k - 1 ends (10 + 2n words each, from word 0). Frame words beyond
// the counted frames are written as they are. addAnimation keeps this list for you.
struct LevelDraft {
    // The version word; unset means the generation's usual word (TR1 0x20, TR2 0x2D,
    // TR3 0xFF180038, TR4 and TR5 "TR4\0"). Generation 0 is written in the TR2 layout without
    // palettes.
    std::optional<uint32_t> versionWord;

    // Texture pages. pageCount is the largest of the tables' page counts; a shorter table is
    // padded with zero pages. TR1 writes pages8 (converted by the reader through `palette`),
    // TR2 and TR3 pages8 and pages16, TR4 pages16 only, TR5 pages32 and pages16 (a texel that
    // pages32 lacks is pixel32From16 of its 16-bit texel).
    std::array<std::array<uint8_t, 3>, 256> palette{};    // 6-bit; TR1 (near the end), TR2, TR3
    std::array<std::array<uint8_t, 4>, 256> palette32{};  // TR2, TR3
    std::vector<uint8_t> pages8;
    std::vector<uint16_t> pages16;
    std::vector<uint32_t> pages32;

    uint32_t reserved = 0;
    std::vector<RoomDraft> rooms;
    std::vector<uint16_t> floorData;

    std::vector<MeshDraft> meshes;
    // When not empty, written as the mesh pointer table instead of one pointer per mesh (each
    // pointer is a byte offset into the mesh data; meshOffsetInData gives the offset of a mesh).
    std::vector<uint32_t> meshPointers;
    std::vector<uint16_t> meshDataTail;  // words after the last mesh, inside the mesh data

    std::vector<Animation> animations;  // TR1: frameSize is recomputed by the reader
    std::vector<StateChange> stateChanges;
    std::vector<AnimDispatch> animDispatches;
    std::vector<int16_t> animCommands;
    std::vector<int32_t> meshTrees;
    std::vector<uint16_t> frames;
    std::vector<uint16_t> frameRotationCounts;  // TR1 only, see above
    std::vector<Moveable> moveables;
    std::vector<StaticMesh> staticMeshes;

    std::vector<ObjectTexture> objectTextures;
    // The fraction bytes addObjectTexture gives the corners it writes (see CornerFractions).
    CornerFractions cornerFractions = CornerFractions::OriginalTools;
    std::vector<SpriteTexture> spriteTextures;
    std::vector<SpriteSequence> spriteSequences;
    std::vector<Camera> cameras;
    std::vector<uint8_t> soundSources;  // records of soundSourceStride(generation) bytes
    std::vector<Box> boxes;
    std::vector<Tr1Box> tr1Boxes;  // TR1: when not empty, written instead of `boxes`
    std::vector<uint16_t> overlaps;
    std::vector<uint8_t> zones;  // boxCount records of zoneStride(generation) bytes, padded or cut
    std::vector<uint16_t> animatedTextures;
    std::vector<Item> items;  // TR1 writes light1 as the single light value
    std::vector<uint8_t> lightMap;  // kLightMapSize bytes, padded or cut; not written for TR4, TR5
    std::vector<uint8_t> cinematicFrames;  // records of cinematicFrameStride(generation) bytes
    std::vector<uint8_t> demoData;
    // soundMapEntries(generation) entries (TR1 writes the first 256), padded or cut
    std::vector<int16_t> soundMap;
    std::vector<SoundDetail> soundDetails;
    std::vector<uint32_t> sampleIndices;  // not written for TR1

    // Bytes of the file that the reader skips or drops; their values never reach the `Level`.
    std::array<uint16_t, 3> tr4HeaderWords{};  // TR4 and TR5
    std::vector<uint8_t> tr4Chunk1;            // uncompressed content of TR4's chunks 1 and 3
    std::vector<uint8_t> tr4Chunk3;  // (TR5: chunk 3; when empty, the games' three zero pages)
    uint8_t droppedByteFill = 0;     // TR4 and TR5 animation bytes 16..23, object texture bytes
                                     // 4..5 and TR4's 22..37, and the marker and count skips
    std::vector<std::array<uint8_t, 16>> tr4SkippedRecords;  // the counted skip after the cameras
    uint16_t tr4CinematicCountHigh = 0;  // high 16 bits of the 32-bit cinematic count (TR4, TR5)
    uint16_t tr5LaraType = 0;            // the two words before TR5's level data
    uint16_t tr5WeatherType = 0;
};

// ---- 2. Writing ---------------------------------------------------------------------------------

// Where each section landed: byte offsets keyed by name. Offsets into the level data (the bytes
// from `reserved` to the end: TR4's decompressed chunk 4, or the rest of the file after the
// front) use the `Level` field names: every count field ("roomCount", "frameCount",
// "cinematicFrameCount", ...) marks its count, every table name ("frames", "items", ...) its first
// record; also "meshDataWordCount", "meshData", "meshPointerCount", "meshPointers", "meshes[i]",
// "animations[i]", "palette" (TR1), "tr4Skip3", "tr4SkippedRecordCount", "tr4Skip4", "end",
// and per room "rooms[i]" and "rooms[i].<field>" for dataWordCount, data, vertexCount,
// quadCount, triangleCount, spriteCount, portalCount, sectorCountZ, lightCount, lights,
// roomStaticMeshCount, roomStaticMeshes, alternateRoom. A TR5 room's "rooms[i]" is its "XELA"
// marker (the header's offsets count from it); "rooms[i].data" starts its data part, and
// "rooms[i].layers", "rooms[i].polygons" and "rooms[i].vertices" mark the parts of it.
// Offsets into the file: "palette", "palette32", "pageCount", "pages8", "pages16" (TR1..TR3;
// TR1's palette is in the level data), "chunk1".."chunk4" (TR4 and TR5: the uncompressed size word
// of each chunk; TR5's "chunk4" is the level data, stored), "gap" (TR5: the 32 bytes before it),
// "levelData" (TR1..TR3) and "end".
using SectionOffsets = std::map<std::string, size_t>;

// Hooks for damaged files. patchLevelData edits the level data before it is packed (for TR4,
// before compression); patchFile edits the finished file (e.g. to break a chunk or cut the file).
struct WriteHooks {
    std::function<void(std::vector<uint8_t>& levelData, const SectionOffsets& offsets)>
        patchLevelData;
    std::function<void(std::vector<uint8_t>& file, const SectionOffsets& offsets)> patchFile;
};

// The bytes of a level file of the given generation (0..5) holding the draft.
std::vector<uint8_t> writeLevel(const LevelDraft& draft, LevelVersion version,
                                const WriteHooks& hooks = {});
// As writeLevel, also giving where each section landed (level data and file offsets merged; the
// file offsets carry the prefix "file.": "file.chunk4", "file.pages16", ...).
std::vector<uint8_t> writeLevel(const LevelDraft& draft, LevelVersion version,
                                SectionOffsets& offsets, const WriteHooks& hooks = {});
// Writes the file; throws std::runtime_error when it cannot.
void writeLevelFile(const std::string& path, const LevelDraft& draft, LevelVersion version,
                    const WriteHooks& hooks = {});

// Little-endian stores for patch hooks.
void putU16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value);
void putU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

// The usual version word of a generation (0 for generation 0).
uint32_t versionWordFor(LevelVersion version);

// Byte offset of mesh i in the mesh data (what its mesh pointer holds) when written for `version`.
uint32_t meshOffsetInData(const LevelDraft& draft, LevelVersion version, size_t meshIndex);

// ---- 3. Reading back ----------------------------------------------------------------------------

struct LevelDeleter {
    void operator()(Level* level) const;  // freeLevel
};
using OwnedLevel = std::unique_ptr<Level, LevelDeleter>;

// Writes the draft and reads it back through the reader's memory entry. Throws
// std::runtime_error carrying the reader's message when the reader refuses the bytes, so a test
// that uses it fails loudly. The caller owns the result (freeLevel, or wrap it in OwnedLevel).
Level* loadDraft(const LevelDraft& draft, LevelVersion version);

// What reading the written draft gives back, as a draft: the draft with every documented
// conversion of the reader applied (TR1 vertices, lights, ambient, placed static meshes, items,
// boxes, frame rewrite and frame sizes, pages16 from pages8 and the palette, zeroed sound map;
// TR3/TR4/TR5 texture bit 15 of room faces; TR4/TR5 object texture pages; TR5 vertices without
// light values, with their colours and the room's layers; tables a generation does not have
// emptied; padding done; writer-only fields cleared). Meshes given as rawWords are left as
// they are, and a mesh pointer that does not start a mesh gives an empty mesh: check those by
// hand.
LevelDraft draftAsRead(const LevelDraft& draft, LevelVersion version);
// A loaded `Level` as a draft, for comparing with draftAsRead.
LevelDraft draftFromLevel(const Level& level);
// An empty string when the drafts hold the same values, else the first difference found, with
// both records, e.g. "rooms[1].vertices[3]: {x 0, ..., lighting2 40} != {x 0, ..., lighting2 12}".
std::string draftDifference(const LevelDraft& expected, const LevelDraft& actual);

// ---- 4. Builders --------------------------------------------------------------------------------

// Appends a 16-bit page (kPagePixels pixels, padded with transparent black) and returns its page
// number. The 8-bit table gets a page of index 0 to keep both tables in step.
uint16_t addPage16(LevelDraft& draft, const std::vector<uint16_t>& pixels);
// Appends a 32-bit page (0xAARRGGBB texels, padded with 0) and the 16-bit page the games' tools
// make of it (pixel16From32); the 8-bit table gets a page of index 0. Returns its page number.
uint16_t addPage32(LevelDraft& draft, const std::vector<uint32_t>& pixels);
// A 16-bit texel with 8 bits per channel, as TR5's 32-bit pages hold the texels of the 16-bit
// ones: each channel widened with its top bits repeated, alpha 255 when opaque, and a
// transparent texel all zero.
uint32_t pixel32From16(uint16_t texel);
// A 32-bit texel reduced to 16 bits: each channel rounded to 5 bits, opaque when alpha is not 0.
uint16_t pixel16From32(uint32_t texel);
// Appends an 8-bit page of palette indices and the matching 16-bit page, converted through the
// draft's `palette` exactly as the reader converts TR1 pages (index 0 transparent). Set the
// palette first. Returns the page number.
uint16_t addIndexedPage(LevelDraft& draft, const std::vector<uint8_t>& indices);
// The reader's TR1 pixel conversion of one palette index.
uint16_t pixel16FromPalette(const LevelDraft& draft, uint8_t index);
// Sets palette entry i (6-bit components) and the matching palette32 entry (components * 4).
void setPaletteEntry(LevelDraft& draft, uint8_t index, uint8_t red6, uint8_t green6, uint8_t blue6);
// A vertex light value giving `brightness` (0 dark .. 1 full) in the generation's rule: TR1 and
// TR2 shade by 1 - L/8192, TR3 and later by L/16384.
int16_t lightValueFor(double brightness, LevelVersion version);
// The colour word of a coloured face that shows palette entry `index` in every generation
// (TR1 reads the low byte, TR2 and later the high byte).
constexpr uint16_t colourWord(uint8_t index) { return static_cast<uint16_t>(index << 8 | index); }

// Appends an object texture covering texels x..x+width-1, y..y+height-1 of a page, corners in the
// order top-left, top-right, bottom-right, bottom-left (matching makeQuadFace's corner order), with
// the fraction bytes of draft.cornerFractions.
// Returns its index, which is the texture word of the faces that use it.
uint16_t addObjectTexture(LevelDraft& draft, uint16_t page, int x, int y, int width, int height,
                          uint16_t attribute = 0);
// Rewrites the corners of the draft's object textures that the games' own tools wrote (fraction
// bytes 1 and 255, as addObjectTexture writes by default) in `style`, covering the same texels;
// other textures are left as they are. For fixtures of today's tools from ready-made levels.
void restyleCornerFractions(LevelDraft& draft, CornerFractions style);
// A three-cornered object texture: top-left, top-right, bottom-left of the rectangle; corner 3
// stays zero.
uint16_t addTriangleObjectTexture(LevelDraft& draft, uint16_t page, int x, int y, int width,
                                  int height, uint16_t attribute = 0);

// A mesh from vertices and textured faces; its centre is the middle of the vertices' bounds and it
// has neither normals nor light values until litByNormals or litByLights.
MeshDraft makeMesh(std::vector<Vertex16> vertices, std::vector<Quad> texturedQuads = {},
                   std::vector<Triangle> texturedTriangles = {});
// Face-averaged vertex normals of length 16384 (the mesh is then lit by normals).
void litByNormals(MeshDraft& mesh);
// One light value for every vertex (the mesh is then lit by light values).
void litByLights(MeshDraft& mesh, int16_t light);
// A cuboid between two corners with six outward-facing quads of one texture word (coloured faces
// instead when `coloured` is set); lit by normals.
MeshDraft makeBoxMesh(Vertex16 low, Vertex16 high, uint16_t texture, bool coloured = false);
Quad makeQuadFace(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t texture);
Triangle makeTriangleFace(uint16_t a, uint16_t b, uint16_t c, uint16_t texture);

// A mesh-tree node: the flags (kMeshTreePop, kMeshTreePush) and the offset from the parent.
struct MeshTreeNode {
    int32_t flags;
    int32_t x, y, z;
};
constexpr int32_t kMeshTreePop = 1;
constexpr int32_t kMeshTreePush = 2;

// Appends a moveable made of `meshes` (appended to the mesh table, consecutive) joined by `tree`
// (one node for each mesh after the first). It has no animations until addAnimation. Returns the
// moveable index.
uint16_t addMoveable(LevelDraft& draft, uint32_t objectId, const std::vector<MeshDraft>& meshes,
                     const std::vector<MeshTreeNode>& tree);

// A rotation in 4096ths of a turn about each axis. The two-word form keeps 10 bits (the low two
// bits are dropped); TR2/TR3 one-word rotations keep 10 bits too, TR4 one-word rotations 12.
struct FrameRotation {
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t z = 0;
    bool forceTwoWord = false;
};
// The rotation words of one mesh for a generation, high word first: the one-word form when the
// generation has it (TR2 and later; 12 bits in TR4 and TR5) and at most one angle is not zero,
// unless forceTwoWord.
std::vector<uint16_t> encodeRotation(const FrameRotation& rotation, LevelVersion version);

struct FrameDraft {
    std::array<int16_t, 6> leadingWords{};  // the six words the viewer does not read
    std::array<int16_t, 3> offset{};        // root offset x, y, z
    std::vector<FrameRotation> rotations;   // one per mesh of the moveable
};

// Appends an animation of the given frames to moveable `moveable` and returns its index in the
// animation table. The frames go to the end of `frames`, each padded to the animation's frameSize
// (the longest frame); the first animation of a moveable also sets its animationIndex and
// frameOffset. A moveable's animations must be added one after another, before the next
// moveable's (the viewer takes them as consecutive).
uint32_t addAnimation(LevelDraft& draft, LevelVersion version, uint16_t moveable,
                      const std::vector<FrameDraft>& frames);

// How the game plays an animation, in its record: ticks per stored frame (byte 4), the game's
// numbers of its first and last frames (bytes 16 to 19: frameStart, and frameStart + (frames - 1)
// x frameRate), and the animation and frame that follow it (bytes 20 to 23).
struct AnimationPlayDraft {
    uint8_t frameRate = 1;
    uint16_t frameStart = 0;
    uint16_t nextAnimation = 0;
    uint16_t nextFrame = 0;
};
// Sets those bytes of animation `animation`, whose frames addAnimation has placed.
void setAnimationPlay(LevelDraft& draft, uint32_t animation, const AnimationPlayDraft& play);

// Appends a static mesh record for `mesh` (appended to the mesh table); returns its index.
uint16_t addStaticMesh(LevelDraft& draft, uint32_t objectId, const MeshDraft& mesh);

// A room whose floor is a grid of sectorsX x sectorsZ squares of 1024 units, one textured quad
// each (texture words taken in turn from `floorTextures`), with light values on its vertices.
RoomDraft makeFloorRoom(int32_t x, int32_t z, int sectorsX, int sectorsZ,
                        const std::vector<uint16_t>& floorTextures, int16_t light = 4096);

// Room surfaces. Coordinates are the room's own (the reader adds nothing; the viewer adds the
// room's x and z); -Y is up, the floor of a box room at y 0. Faces wind clockwise as seen from
// inside the room, which the viewer takes as front faces, so from outside a room shows its far
// walls and its floor. Texture words are taken in turn from `textures`; each new vertex gets
// lighting1 = lighting2 = light(x, y, z).
using RoomLighting = std::function<int16_t(int32_t x, int32_t y, int32_t z)>;
RoomLighting uniformRoomLight(int16_t light);

// A horizontal grid of square quads of side `cell` over x0..x1, z0..z1 at height y, seen from
// above (a floor, or a water surface) or, with `ceiling`, from below.
void addRoomFloor(RoomDraft& room, int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t y,
                  int32_t cell, const std::vector<uint16_t>& textures, const RoomLighting& light,
                  bool ceiling = false);
// A vertical wall of square quads of side `cell` from (x0, z0) to (x1, z1), from y `bottom` up to
// `top` (top < bottom), seen from the side on which (x0, z0) is on the left. Columns listed in
// `openCells` (0 from x0, z0) are left open from the bottom up to `openHeight`: doorways.
void addRoomWall(RoomDraft& room, int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t bottom,
                 int32_t top, int32_t cell, const std::vector<uint16_t>& textures,
                 const RoomLighting& light, const std::vector<int>& openCells = {},
                 int32_t openHeight = 0);

// A doorway of a box room: the sector `sector` of side `side` (0 the -Z wall, 1 +X, 2 +Z, 3 -X,
// sectors counted from the wall's low x or z) left open 2048 high.
struct RoomDoorway {
    int side;
    int sector;
};
struct BoxRoomShape {
    int32_t x = 0, z = 0;  // the room's place in the level
    int sectorsX = 1, sectorsZ = 1;
    int32_t height = 3072;      // the ceiling's height above the floor
    int32_t floorCell = 1024;   // side of a floor quad (walls and ceiling use 1024)
    std::vector<uint16_t> floorTextures, wallTextures, ceilingTextures;
    std::vector<RoomDoorway> doorways;
};
// A closed room: floor, four walls with their doorways and a ceiling, sectors of zeros, info3 the
// floor's y (0) and info4 the ceiling's, ambient from the light at the room's middle.
RoomDraft makeBoxRoom(const BoxRoomShape& shape, const RoomLighting& light);

// Splits a room into `layers` TR5 layers: the quads and the triangles each in that many runs
// (the last runs taking what is left), every layer with its own copy of the vertices its faces
// use, in the order they are first used. Vertices no face uses and the sprites (TR5 rooms have
// none) go; the faces keep counting from the room's first vertex, as the draft's do.
void splitIntoLayers(RoomDraft& room, size_t layers);

// Appends a vertex used by nothing but a sprite at (x, y, z) and the sprite showing sprite
// texture `texture` on it.
void addRoomSprite(RoomDraft& room, int32_t x, int32_t y, int32_t z, uint16_t texture,
                   int16_t light);

// A portal record: the room it leads to, its normal and its four corners (room coordinates).
Portal makePortal(uint16_t adjoiningRoom, const std::array<int16_t, 3>& normal,
                  const std::array<std::array<int16_t, 3>, 4>& corners);

// Appends a sprite texture showing texels x..x+width-1, y..y+height-1 of a page with its corners
// left, top, right and bottom units from the sprite's place (Y down: top < 0 is above). The size
// words hold (size - 1) * 256 + 255 in every generation. Returns its index.
uint16_t addSpriteTexture(LevelDraft& draft, uint16_t page, int x, int y, int width, int height,
                          int16_t left, int16_t top, int16_t right, int16_t bottom);
// Appends a sprite sequence: `count` sprite textures from `first` for object `objectId`.
void addSpriteSequence(LevelDraft& draft, int32_t objectId, uint16_t first, uint16_t count);

// Appends an item; returns its index.
uint16_t addItem(LevelDraft& draft, int16_t objectId, int16_t room, int32_t x, int32_t y,
                 int32_t z, uint16_t angle = 0, int16_t light = -1, int16_t flags = 0);

// ---- 5. Ready-made levels -----------------------------------------------------------------------

// The demo level: a small textured robot (moveable 0, with walk, wave and jump animations), a few
// more moveables, static meshes and rooms, in the layout of `version`.
LevelDraft makeDemoLevel(LevelVersion version);

// A large level for benchmarks: 48 texture pages, 2000 meshes, 100 rooms and a realistic amount
// of faces, object textures, moveables and frames.
LevelDraft makeLargeLevel(LevelVersion version);
