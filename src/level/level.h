// The in-memory form of one TR1–TR5 level file: the `Level` record and its element records.
// After loading, every generation presents this one layout; the strides below are the in-memory
// strides, which for converted sections differ from the records in the file. TR5 fills the
// records where its data fits them and a few fields of its own (marked TR5) where TR4 has nothing.
// Every table is a separately allocated zero-filled array (allocZeroed), null when its count is 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/generation.h"

#pragma pack(push, 1)

// ---- rooms ---------------------------------------------------------------------------------------

struct RoomVertex {
    int16_t x, y, z;
    int16_t lighting1;
    uint16_t attributes;  // 0 for TR1
    int16_t lighting2;    // TR1: equal to lighting1
};

// Shared by rooms and meshes. `texture` is an object-texture index for textured faces and a colour
// word for the coloured faces of meshes.
struct Quad {
    uint16_t vertices[4];
    uint16_t texture;
};

struct Triangle {
    uint16_t vertices[3];
    uint16_t texture;
};

struct RoomSprite {
    uint16_t vertex;
    uint16_t texture;
};

struct Portal {
    uint8_t bytes[32];  // stored as read
};

// TR1..TR3 lights. TR4 and TR5 rooms keep the file's light records instead (see Room::lights).
struct RoomLight {
    int32_t x, y, z;
    uint16_t intensity1;
    uint16_t intensity2;
    uint32_t fade1;
    uint32_t fade2;
};

struct RoomStaticMesh {
    int32_t x, y, z;
    uint16_t angle;  // 16384 to a quarter turn
    uint16_t light1;
    uint16_t light2;  // TR1: equal to light1
    uint16_t objectId;
};

// A TR5 room's faces come in layers, one after another; so do its vertices.
struct RoomLayer {
    uint16_t vertexCount;
    uint16_t quadCount;
    uint16_t triangleCount;
};

constexpr int kSectorSize = 8;        // sector records are stored as read
constexpr int kTr4RoomLightSize = 46;
constexpr int kTr5RoomLightSize = 88;
constexpr int kTr5FogBulbSize = 36;

#pragma pack(pop)

struct Room {
    int32_t x;
    int32_t z;
    int32_t info3;
    int32_t info4;
    uint32_t dataWordCount;
    uint16_t* data;  // geometry data while it is parsed; null once the room has been read
    int16_t vertexCount;
    RoomVertex* vertices;
    int16_t quadCount;
    Quad* quads;
    int16_t triangleCount;
    Triangle* triangles;
    int16_t spriteCount;
    RoomSprite* sprites;
    uint16_t portalCount;
    Portal* portals;
    uint16_t sectorCountZ;
    uint16_t sectorCountX;
    uint8_t* sectors;  // sectorCountZ * sectorCountX records of kSectorSize bytes
    int16_t ambient1;
    int16_t ambient2;
    int16_t ambient3;
    uint16_t lightCount;
    // lightCount records: RoomLight (stride 24) for TR1..TR3, the file's records for TR4 and TR5
    // (roomLightStride).
    uint8_t* lights;
    uint16_t roomStaticMeshCount;
    RoomStaticMesh* roomStaticMeshes;
    int16_t alternateRoom;
    uint16_t flags;
    uint8_t extraBytes[3];  // TR3, TR4 only

    // TR5 only (null or zero in the other generations).
    // The room's light at each vertex, 0xAARRGGBB: Room mode shades the vertex with it.
    uint32_t* vertexColours;  // vertexCount entries
    // The layers in file order; each takes the next of the room's vertices, quads and triangles.
    uint16_t layerCount;
    RoomLayer* layers;
    uint32_t fogBulbCount;
    uint8_t* fogBulbs;  // fogBulbCount records of kTr5FogBulbSize bytes, stored as read
};

// Bytes per record of Room::lights for a generation.
inline int roomLightStride(LevelVersion generation) {
    return isTr5(generation) ? kTr5RoomLightSize : generation == 4 ? kTr4RoomLightSize : 24;
}

#pragma pack(push, 1)

// ---- meshes --------------------------------------------------------------------------------------

struct Vertex16 {
    int16_t x, y, z;
};

#pragma pack(pop)

struct Mesh {
    int16_t centre[3];
    int32_t meshInfo;
    int16_t vertexCount;
    Vertex16* vertices;
    int16_t normalCount;     // normals, or vertex light values when vertexLights is set
    Vertex16* normals;       // null when the mesh has vertex light values
    int16_t* vertexLights;   // null when the mesh has normals
    int16_t texturedQuadCount;
    Quad* texturedQuads;
    int16_t texturedTriangleCount;
    Triangle* texturedTriangles;
    int16_t colouredQuadCount;  // 0 for TR4
    Quad* colouredQuads;
    int16_t colouredTriangleCount;  // 0 for TR4
    Triangle* colouredTriangles;
};

#pragma pack(push, 1)

// ---- animation and model tables ------------------------------------------------------------------

struct Animation {
    uint32_t frameOffset;  // byte offset of the first frame in `frames`
    uint8_t byte4;         // stored as read
    uint8_t frameSize;     // 16-bit words per frame; computed by the reader for TR1
    uint8_t rest[26];      // stored as read
};

struct StateChange {
    uint8_t bytes[6];
};

struct AnimDispatch {
    uint8_t bytes[8];
};

struct Moveable {
    uint32_t objectId;
    uint16_t meshCount;
    uint16_t startingMesh;
    uint32_t meshTreeIndex;  // unit index into meshTrees
    uint32_t frameOffset;    // byte offset into frames
    uint16_t animationIndex; // 0xFFFF = no animations
};

constexpr uint16_t kNoAnimation = 0xFFFF;

struct StaticMesh {
    uint32_t objectId;
    uint16_t mesh;
    uint8_t rest[26];  // stored as read
};

// ---- remaining sections --------------------------------------------------------------------------

struct ObjectTextureCorner {
    uint8_t xFlag;
    uint8_t xPixel;
    uint8_t yFlag;
    uint8_t yPixel;
};

struct ObjectTexture {
    uint16_t attribute;
    uint16_t page;  // TR4: bit 15 cleared on reading
    ObjectTextureCorner corners[4];
};

struct SpriteTexture {
    uint8_t bytes[16];
};

struct SpriteSequence {
    uint8_t bytes[8];
};

struct Camera {
    uint8_t bytes[16];
};

// TR1 boxes are converted from 20-byte file records (int32 / 1024, low 8 bits).
struct Box {
    uint8_t extent[4];
    int16_t words[2];
};

struct Item {
    int16_t objectId;
    int16_t room;
    int32_t x, y, z;
    uint16_t angle;
    int16_t light1;
    int16_t light2;  // TR1: equal to light1
    int16_t flags;
};

struct SoundDetail {
    uint8_t bytes[8];
};

#pragma pack(pop)

// Record sizes that depend on the generation (in-memory strides of the raw tables).
inline int soundSourceStride(LevelVersion generation) {
    return hasTr4Records(generation) ? 40 : 16;
}
inline int zoneStride(LevelVersion generation) { return isTr1(generation) ? 12 : 20; }
inline int cinematicFrameStride(LevelVersion generation) {
    return hasTr4Records(generation) ? 24 : 16;
}

constexpr int kPageSide = 256;
constexpr int kPagePixels = 65536;
constexpr int kLightMapSize = 8192;
constexpr int kSoundMapEntries = 370;
constexpr int kTr5SoundMapEntries = 450;

// Entries of Level::soundMap: 370 (TR1's 256 are read and not kept), 450 in TR5.
inline int soundMapEntries(LevelVersion generation) {
    return isTr5(generation) ? kTr5SoundMapEntries : kSoundMapEntries;
}

struct Level {
    char* path;
    uint32_t versionWord;
    int32_t generation;

    uint8_t palette[256][3];    // 6-bit components; TR1, TR2, TR3
    uint8_t palette32[256][4];  // 8-bit components; TR2, TR3
    int32_t pageCount;
    uint8_t* pages8;    // pageCount * 65536 palette indices; null for TR4 and TR5
    uint16_t* pages16;  // pageCount * 65536 pixels: bit 15 opaque, 5:5:5 red, green, blue
    // TR5: the same pages with 8 bits per channel, pageCount * 65536 texels 0xAARRGGBB whose
    // alpha is real (0 or 255 in the games' files); null in the other generations.
    uint32_t* pages32;

    uint32_t reserved;
    uint16_t roomCount;
    Room* rooms;
    uint32_t floorDataCount;
    uint16_t* floorData;

    uint32_t meshCount;
    Mesh* meshes;

    uint32_t animationCount;
    Animation* animations;
    uint32_t stateChangeCount;
    StateChange* stateChanges;
    uint32_t animDispatchCount;
    AnimDispatch* animDispatches;
    uint32_t animCommandCount;
    int16_t* animCommands;
    uint32_t meshTreeCount;
    int32_t* meshTrees;  // four units per node: flags, x, y, z
    uint32_t frameCount;
    uint16_t* frames;
    uint32_t moveableCount;
    Moveable* moveables;
    uint32_t staticMeshCount;
    StaticMesh* staticMeshes;

    uint32_t objectTextureCount;
    ObjectTexture* objectTextures;
    uint32_t spriteTextureCount;
    SpriteTexture* spriteTextures;
    uint32_t spriteSequenceCount;
    SpriteSequence* spriteSequences;
    int32_t cameraCount;
    Camera* cameras;
    int32_t soundSourceCount;
    uint8_t* soundSources;  // soundSourceStride(generation) bytes per record
    int32_t boxCount;
    Box* boxes;
    int32_t overlapCount;
    uint16_t* overlaps;
    uint8_t* zones;  // boxCount records, zoneStride(generation) bytes apart
    int32_t animatedTextureCount;
    uint16_t* animatedTextures;
    int32_t itemCount;
    Item* items;
    uint8_t* lightMap;  // kLightMapSize bytes; zero for TR4
    uint16_t cinematicFrameCount;
    uint8_t* cinematicFrames;  // cinematicFrameStride(generation) bytes per record
    int16_t demoDataCount;
    uint8_t* demoData;
    int16_t* soundMap;  // soundMapEntries(generation) entries; all zero for TR1
    int32_t soundDetailCount;
    SoundDetail* soundDetails;
    int32_t sampleIndexCount;  // zero for TR1
    uint32_t* sampleIndices;
};

static_assert(sizeof(RoomVertex) == 12, "RoomVertex stride");
static_assert(sizeof(Quad) == 10, "Quad stride");
static_assert(sizeof(Triangle) == 8, "Triangle stride");
static_assert(sizeof(RoomSprite) == 4, "RoomSprite stride");
static_assert(sizeof(Portal) == 32, "Portal stride");
static_assert(sizeof(RoomLight) == 24, "RoomLight stride");
static_assert(sizeof(RoomStaticMesh) == 20, "RoomStaticMesh stride");
static_assert(sizeof(RoomLayer) == 6, "RoomLayer stride");
static_assert(sizeof(Vertex16) == 6, "mesh vertex stride");
static_assert(sizeof(Animation) == 32, "Animation stride");
static_assert(sizeof(StateChange) == 6, "state change stride");
static_assert(sizeof(AnimDispatch) == 8, "dispatch stride");
static_assert(sizeof(Moveable) == 18, "Moveable stride");
static_assert(sizeof(StaticMesh) == 32, "StaticMesh stride");
static_assert(sizeof(ObjectTexture) == 20, "ObjectTexture stride");
static_assert(sizeof(SpriteTexture) == 16, "SpriteTexture stride");
static_assert(sizeof(SpriteSequence) == 8, "sprite sequence stride");
static_assert(sizeof(Camera) == 16, "camera stride");
static_assert(sizeof(Box) == 8, "Box stride");
static_assert(sizeof(Item) == 24, "Item stride");
static_assert(sizeof(SoundDetail) == 8, "sound detail stride");

// ---- operations ----------------------------------------------------------------------------------

// The version table lookup: 1..4, or 0 for a word the table lacks. TR5 files carry TR4's word;
// the reader tells them apart by what follows (generation 5).
int32_t generationOf(uint32_t versionWord);

// Zero-filled allocation: null for size 0; otherwise never null (ends the program with
// "malloc(%d) failed, exiting..." and exit code 1 when memory runs out).
void* allocZeroed(size_t size);
void freeIfSet(void* pointer);

// Reads the whole level file. Returns null (after a perror line prefixed with the path) when the
// file cannot be opened. A damaged file ends the program with a message on standard error and exit
// code 2; a failed allocation with exit code 1.
Level* loadLevel(const char* path);

// Releases every table of the level and the record itself. Accepts null.
void freeLevel(Level* level);
