// The rich draft that fills every section of a generation, and byte helpers for the writer tests.
#include "writer_fixtures.h"

#include <stdexcept>

#include <zlib.h>

namespace writertest {

namespace {

// Fills every byte of a record with seed + 7 * i, wrapping at 256, so neighbouring fields get
// different values and a field that is dropped or moved shows as a difference; seed 1 gives bytes
// 1, 8, 15, 22, and so on.
template <typename T>
T patterned(uint8_t seed) {
    T record{};
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(seed + 7 * i);
    return record;
}

// The same for raw byte sections, with step 13: seed 5 gives 5, 18, 31, and with seed 200 byte 5
// is (200 + 65) & 255 = 9.
std::vector<uint8_t> patternedBytes(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + 13 * i);
    return bytes;
}

RoomDraft fullRoom(LevelVersion version) {
    RoomDraft room;
    room.x = 1024;
    room.z = -2048;
    room.info3 = 768;
    room.info4 = -1536;
    // The four vertices of the room's one quad; the fourth, {0, 0, 1024, 8191, 0, 0}, is the one
    // DifferenceNamesThePlaceThatDiffers alters.
    room.vertices = {{0, -512, 0, 100, 0x0010, 200}, {1024, 0, 0, 300, 0x8001, 400},
                     {1024, 0, 1024, -5, 7, 6000}, {0, 0, 1024, 8191, 0, 0}};
    // Texture words with bit 15 set: TR3 and TR4 clear it, TR1 and TR2 keep it.
    room.quads = {makeQuadFace(0, 1, 2, 3, 0x8005)};
    room.triangles = {makeTriangleFace(0, 1, 2, 0x8003), makeTriangleFace(1, 2, 3, 0x0002)};
    room.sprites = {{3, 0x8001}};
    room.geometryTail = {0xBEEF, 0x0102};
    room.portals = {patterned<Portal>(1), patterned<Portal>(90)};
    room.sectorCountZ = 2;
    room.sectorCountX = 3;
    // Sectors are raw bytes, sectorCountZ * sectorCountX records of kSectorSize bytes each, so
    // this size must follow the two counts above.
    room.sectors = patternedBytes(2 * 3 * kSectorSize, 5);
    room.ambient1 = 1200;
    room.ambient2 = -300;
    room.ambient3 = 77;
    room.lights = {{100, -200, 300, 4000, 5000, 6000, 7000}, {-1, -2, -3, 1, 2, 3, 4}};
    room.tr4Lights = {patterned<Tr4RoomLight>(3), patterned<Tr4RoomLight>(60)};
    room.roomStaticMeshes = {{512, -256, 512, 16384, 4000, 5000, 2},
                             {-512, 0, 100, 0xC000, 1, 2, 1}};
    room.alternateRoom = 1;
    room.flags = 0x0048;
    room.extraBytes = {1, 2, 3};
    // TR5: colours for all but the last vertex (which gets the grey of its light value), lights
    // and a fog bulb as the file holds them, and two layers whose second has no vertices of its
    // own, so its triangle counts from the room's first vertex.
    room.vertexColours = {0xFF102030, 0xFFFFFFFF, 0xFF00FF00};
    room.tr5Lights = {patterned<Tr5RoomLight>(4), patterned<Tr5RoomLight>(70)};
    room.tr5FogBulbs = {patterned<Tr5FogBulb>(5)};
    // Only TR5 drafts get layers; for other generations the room has none and
    // tr5FacesCountFromRoom keeps its default.
    if (isTr5(version)) {
        room.layers = {{4, 1, 1}, {0, 0, 1}};
        room.tr5FacesCountFromRoom = true;
    }
    return room;
}

MeshDraft texturedAndColouredMesh() {
    // The faces added below index vertices 0 to 7 of this box.
    MeshDraft mesh = makeBoxMesh({-100, -200, -50}, {100, 0, 50}, 1);
    mesh.meshInfo = 0x00010002;
    mesh.texturedTriangles = {makeTriangleFace(0, 1, 2, 0), makeTriangleFace(4, 5, 6, 1)};
    mesh.colouredQuads = {makeQuadFace(0, 1, 3, 2, colourWord(9))};
    mesh.colouredTriangles = {makeTriangleFace(5, 6, 7, colourWord(200))};
    mesh.tr4FaceTail = 0xDEAD;
    return mesh;
}

}  // namespace

LevelDraft richDraft(LevelVersion version) {
    LevelDraft draft;
    if (version == 0) draft.versionWord = 0x12345678;
    // For i = 200 the entry is red 8, green 232, blue 55; red stays below 64 while green and blue
    // use the full byte.
    for (int i = 0; i < 256; ++i) {
        // Some entries with the two high bits set, which only the TR1 page conversion ignores.
        draft.palette[i] = {static_cast<uint8_t>(i & 63), static_cast<uint8_t>((i * 5) & 0xFF),
                            static_cast<uint8_t>(255 - i)};
        draft.palette32[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3),
                              static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i ^ 0x5A)};
    }
    std::vector<uint8_t> indices(kPagePixels);
    // Because 31 is odd, i * 31 runs through all 256 indices every 256 texels, and i / 256 shifts
    // each run: texel 257 gives (7967 + 1) & 255 = 32.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i * 31 + i / 256);
    addIndexedPage(draft, indices);
    std::vector<uint16_t> pixels(kPagePixels);
    // Neighbouring texels get unrelated 16-bit values; only the low 16 bits of the shifted product
    // are kept.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    addPage16(draft, pixels);
    // The first 32-bit page (TR5) with colours the 16-bit one cannot hold and texels that are
    // transparent in one but not the other table's rule; the second comes from its 16-bit page.
    draft.pages32.resize(kPagePixels);
    // Texels 0, 7, 14 and so on are all zero; every other texel has a top byte of 0xFF.
    for (size_t i = 0; i < draft.pages32.size(); ++i)
        draft.pages32[i] =
            i % 7 == 0 ? 0 : 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);

    draft.reserved = 0x12345678;
    // Each generation thus writes both a full room and an empty one.
    draft.rooms = {fullRoom(version), RoomDraft{}};
    draft.floorData = {1, 2, 3, 0x8000};

    // The returned number names this moveable to addAnimation below.
    const uint16_t robot = addMoveable(draft, 7, {texturedAndColouredMesh(), makeBoxMesh({-10, 0, -10}, {10, 300, 10}, 0)},
                                       {{kMeshTreePush, 0, -200, 0}});
    MeshDraft lit = makeBoxMesh({-50, -50, -50}, {50, 50, 50}, 0);
    litByLights(lit, 4096);
    // One vertex light differs from the common 4096, so a reader that copies one value to every
    // vertex would show.
    lit.vertexLights[3] = -77;
    draft.meshes.push_back(lit);
    draft.meshes.push_back(MeshDraft{});  // a mesh without anything
    const uint16_t second = addMoveable(draft, 9, {makeBoxMesh({0, 0, 0}, {5, 5, 5}, 0)}, {});
    FrameDraft still{{1, -2, 3, -4, 5, -6}, {10, -20, 30}, {{0, 0, 0}, {1024, 0, 0}}};
    FrameDraft bent{{0, 0, 0, 0, 0, 0}, {-10, 20, -30}, {{100, 2000, 3000}, {0, 0, 512}}};
    // still and bent are shared between animations; the three calls give the three animations and
    // the frame count that CountsAndTablesOfTheLevelMatchTheDraft expects.
    addAnimation(draft, version, robot, {still, bent, still});
    addAnimation(draft, version, robot, {bent, bent});
    addAnimation(draft, version, second, {FrameDraft{{}, {1, 1, 1}, {{0, 4095, 0}}}});
    draft.animations[1].byte4 = 30;
    // Later fields of the second and third animation move off their defaults, so their place in
    // the record is checked too.
    draft.animations[2].rest[25] = 0x42;
    draft.stateChanges = {patterned<StateChange>(11), patterned<StateChange>(12)};
    draft.animDispatches = {patterned<AnimDispatch>(13)};
    draft.animCommands = {1, -2, 3};
    // objectId and mesh are set by hand after the patterned fill; the other fields keep the
    // pattern.
    StaticMesh& pillar = draft.staticMeshes.emplace_back(patterned<StaticMesh>(21));
    pillar.objectId = 2;
    pillar.mesh = 2;
    addStaticMesh(draft, 1, lit);

    addObjectTexture(draft, 0, 0, 0, 64, 64);
    addObjectTexture(draft, 1, 64, 0, 32, 16, 2);
    draft.objectTextures.push_back(patterned<ObjectTexture>(40));
    draft.objectTextures.back().page = 0x8001;  // TR4 clears bit 15 of the page
    draft.spriteTextures = {patterned<SpriteTexture>(50), patterned<SpriteTexture>(51)};
    draft.spriteSequences = {patterned<SpriteSequence>(52)};
    draft.cameras = {patterned<Camera>(53), patterned<Camera>(54)};
    // Byte sections are sized by the generation's record strides: two sound sources, one zone
    // record per box (three) and two cinematic frames, the counts that the round-trip test
    // asserts.
    draft.soundSources = patternedBytes(2 * size_t(soundSourceStride(version)), 55);
    draft.boxes = {{{1, 2, 3, 4}, {-5, 6}}, {{255, 0, 128, 7}, {8, -9}}, {{9, 9, 9, 9}, {0, 0}}};
    draft.overlaps = {0x8001, 2, 3};
    draft.zones = patternedBytes(3 * size_t(zoneStride(version)), 56);
    draft.animatedTextures = {2, 0, 1, 2};
    addItem(draft, 7, 0, 1536, -256, -1536, 0x4000, 4000, 0x3E00);
    draft.items.back().light2 = 1234;  // TR1 files hold one light value
    addItem(draft, 9, 1, 0, 0, 0, 0, -1, 0x0100);
    draft.lightMap = patternedBytes(kLightMapSize, 57);
    draft.cinematicFrames = patternedBytes(2 * size_t(cinematicFrameStride(version)), 58);
    draft.demoData = {9, 8, 7, 6, 5};
    draft.soundMap.resize(size_t(soundMapEntries(version)));
    // Entry 0 is -1, entry 1 is 2, entry 2 is 5.
    for (size_t i = 0; i < draft.soundMap.size(); ++i) draft.soundMap[i] = static_cast<int16_t>(i * 3 - 1);
    draft.soundDetails = {patterned<SoundDetail>(59), patterned<SoundDetail>(60)};
    // One index above 65535 shows whether all of its bits survive the round trip.
    draft.sampleIndices = {0, 70000, 3};

    draft.tr4HeaderWords = {1, 2, 3};
    draft.tr4Chunk1 = patternedBytes(100, 61);
    draft.tr4Chunk3 = patternedBytes(50, 62);
    draft.droppedByteFill = 0xEE;
    draft.tr4SkippedRecords = {{}, {}};
    // The first skipped record stays all zero from value-initialisation; the second is filled with
    // 0x77.
    draft.tr4SkippedRecords[1].fill(0x77);
    draft.tr4CinematicCountHigh = 1;
    draft.tr5LaraType = 3;
    draft.tr5WeatherType = 2;
    return draft;
}

uint16_t u16At(const std::vector<uint8_t>& bytes, size_t offset) {
    // Little-endian: bytes 0x34, 0x12 give 0x1234; at() throws std::out_of_range when either byte
    // lies past the end.
    return static_cast<uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
    // Two 16-bit halves, low first: bytes 78 56 34 12 give 0x12345678.
    return u16At(bytes, offset) | uint32_t{u16At(bytes, offset + 2)} << 16;
}

// The chunk is a 32-bit unpacked size, a 32-bit packed size, then the packed bytes starting at
// offset + 8.
std::vector<uint8_t> inflateChunk(const std::vector<uint8_t>& file, size_t offset) {
    const uint32_t size = u32At(file, offset);
    const uint32_t packed = u32At(file, offset + 4);
    // The range is checked before uncompress, so a packed size larger than the file throws instead
    // of reading past the buffer.
    if (offset + 8 + packed > file.size()) throw std::out_of_range("chunk past the file");
    std::vector<uint8_t> out(size);
    uLongf length = size;
    // uncompress fails when the data inflates to more than size; length != size catches output
    // that is shorter.
    if (uncompress(out.data(), &length, file.data() + offset + 8, packed) != Z_OK || length != size) {
        throw std::runtime_error("chunk does not inflate to its size");
    }
    return out;
}

OwnedLevel roundTrip(const LevelDraft& draft, LevelVersion version) {
    // OwnedLevel takes ownership of the level that loadDraft returns, so each test's level is
    // released when it goes out of scope.
    return OwnedLevel(loadDraft(draft, version));
}

}  // namespace writertest
