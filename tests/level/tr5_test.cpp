// Tests of reading TR5 levels: telling them from TR4 ones, which share their version word; their
// own records (32-bit pages, "XELA" rooms with layers, float vertices and colours); the rule for
// the face indices of later layers; and the refusal, by name, of damaged TR5 files.
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "level/load.h"
#include "level/sections.h"
#include "level/writer/level_writer.h"

namespace {

// Every test here loads through this helper under the name "level". That is the name the TR5 note
// in the front tests begins with.
LoadOutcome loadBytes(const std::vector<uint8_t>& bytes) {
    return tryLoadLevelFromMemory(bytes.data(), bytes.size(), "level");
}

// A level of two rooms, the first in two layers with quads and triangles, and a few meshes.
LevelDraft smallDraft() {
    LevelDraft draft;
    // The one object texture index is shared by the moveable's box, the static mesh and both
    // rooms' faces.
    const uint16_t texture = addObjectTexture(draft, 0, 0, 0, 32, 32);
    addPage32(draft, std::vector<uint32_t>(kPagePixels, 0xFF804020));
    addMoveable(draft, 0, {makeBoxMesh({-50, -100, -50}, {50, 0, 50}, texture)}, {});
    addStaticMesh(draft, 10, makeBoxMesh({-30, -30, -30}, {30, 30, 30}, texture));
    RoomDraft room = makeFloorRoom(0, 0, 2, 2, {texture});
    room.triangles = {makeTriangleFace(0, 1, 2, texture), makeTriangleFace(5, 6, 7, texture)};
    room.roomStaticMeshes.push_back(RoomStaticMesh{512, 0, 512, 16384, 100, 200, 10});
    // One light and two fog bulbs: damages() counts on these giving 88 and 72 bytes ahead of the
    // sectors.
    room.tr5Lights.resize(1);
    room.tr5FogBulbs.resize(2);
    room.portals.push_back(makePortal(1, {-1, 0, 0}, {}));
    // Two by two gives the four sectors, 32 bytes, in damages().
    room.sectorCountX = room.sectorCountZ = 2;
    // Room 0 becomes two layers of 56 bytes each. The layer test patches at 56 + 6, inside the
    // second one.
    splitIntoLayers(room, 2);
    // Room 1 is a one-sector room at x 2048; ANullRoomKeepsItsPlace expects its four vertices.
    draft.rooms = {room, makeFloorRoom(2048, 0, 1, 1, {texture})};
    draft.floorData = {1, 2, 3};
    addItem(draft, 0, 0, 512, 0, 512);
    return draft;
}

OwnedLevel loaded(const std::vector<uint8_t>& bytes) {
    LoadOutcome outcome = loadBytes(bytes);
    EXPECT_EQ(outcome.status, LoadOutcome::Status::loaded) << outcome.message;
    return OwnedLevel(outcome.level);
}

// TR4 and TR5 carry the same version word, so the generation must come from what follows the
// chunks. This holds even for drafts without rooms.
TEST(Tr5Front, TheStructureAfterTheChunksTellsTr5FromTr4) {
    struct Case {
        const char* name;
        LevelDraft draft;
        LevelVersion writtenAs;
        LevelVersion generation;
    };
    const Case cases[] = {
        {"TR4", smallDraft(), 4, 4},
        {"TR5", smallDraft(), 5, 5},
        {"TR5 without rooms", LevelDraft{}, 5, 5},
        {"TR4 without rooms", LevelDraft{}, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedLevel level = loaded(writeLevel(c.draft, c.writtenAs));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->versionWord, 0x00345254u);
        EXPECT_EQ(level->generation, c.generation);
        // A TR4 level never gets 32-bit pages, and a TR5 level has them only when it has pages at
        // all.
        EXPECT_EQ(level->pages32 != nullptr, c.generation == 5 && level->pageCount > 0);
    }
}

TEST(Tr5Front, OnlyTr4sUsualVersionWordStartsATr5File) {
    // TR4's other word followed by a TR5 front reads as TR4, whose fourth chunk is not there.
    LevelDraft draft = smallDraft();
    // 0xFFFFFFF0 is TR4's other version word. Writing TR5's body under it must not be taken for
    // TR5.
    draft.versionWord = 0xFFFFFFF0u;
    LoadOutcome outcome = loadBytes(writeLevel(draft, 5));
    ASSERT_EQ(outcome.status, LoadOutcome::Status::failed);
    // rfind with position 0 is a starts-with check: the message must begin with "(TR4) ".
    EXPECT_EQ(outcome.message.rfind("(TR4) ", 0), 0u) << outcome.message;
}

TEST(Tr5Pages, TheThirtyTwoBitPagesKeepTheirAlphaBesideTheSixteenBitOnes) {
    LevelDraft draft;
    std::vector<uint32_t> texels(kPagePixels);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = i % 3 == 0 ? 0 : 0xFF000000u | static_cast<uint32_t>(i * 40503u);
    addPage32(draft, texels);
    addPage16(draft, std::vector<uint16_t>(kPagePixels, 0x801F));  // its 32-bit page derived
    OwnedLevel level = loaded(writeLevel(draft, 5));
    ASSERT_EQ(level->pageCount, 2);
    for (size_t i : {size_t(0), size_t(1), size_t(2), size_t(65535)}) {
        EXPECT_EQ(level->pages32[i], texels[i]) << i;
        // Each 16-bit texel is expected to be pixel16From32 of the 32-bit one.
        EXPECT_EQ(level->pages16[i], pixel16From32(texels[i])) << i;
    }
    EXPECT_EQ(level->pages32[kPagePixels + 5], 0xFF0000FFu);
    // A TR5 level read this way has no 8-bit pages.
    EXPECT_EQ(level->pages8, nullptr);
}

TEST(Tr5Rooms, AVertexKeepsItsColourAndItsPositionAsWholeUnits) {
    struct Case {
        float x, y, z;
        int16_t expected[3];
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Positions are rounded half away from zero (2.5 to 3, -2.6 to -3) and clamped to the int16
    // range (1e9 to 32767, -1e9 to -32768). NaN reads as 0.
    const Case cases[] = {
        {1024.0f, -512.0f, 0.0f, {1024, -512, 0}},
        {2.4f, -2.6f, 2.5f, {2, -3, 3}},
        {1e9f, -1e9f, nan, {32767, -32768, 0}},
    };
    for (const Case& c : cases) {
        // The record is 28 bytes: six floats, the first three the position, then a 32-bit colour
        // at offset 24. The colour comes back unchanged through the second argument.
        uint8_t record[28] = {};
        const float values[6] = {c.x, c.y, c.z, 0.0f, -1.0f, 0.0f};
        std::memcpy(record, values, sizeof values);
        const uint32_t colour = 0xFF112233;
        std::memcpy(record + 24, &colour, 4);
        uint32_t read = 0;
        const RoomVertex vertex = roomVertexFromTr5(record, read);
        EXPECT_EQ(vertex.x, c.expected[0]) << c.x;
        EXPECT_EQ(vertex.y, c.expected[1]) << c.y;
        EXPECT_EQ(vertex.z, c.expected[2]) << c.z;
        EXPECT_EQ(vertex.lighting1, 0);
        EXPECT_EQ(read, colour);
    }
}

TEST(Tr5Rooms, FacesOfLaterLayersReadTheSameCountedFromTheLayerOrFromTheRoom) {
    const LevelDraft draft = smallDraft();
    const RoomDraft& room = draft.rooms[0];
    ASSERT_EQ(room.layers.size(), 2u);
    ASSERT_GT(room.layers[1].vertexCount, 0);
    for (bool fromRoom : {false, true}) {
        SCOPED_TRACE(fromRoom ? "counted from the room" : "counted from the layer");
        LevelDraft written = draft;
        // The writer stores later layers' face indices either from the room's first vertex or from
        // the layer's. The loader must turn both into the same room-wide indices.
        written.rooms[0].tr5FacesCountFromRoom = fromRoom;
        OwnedLevel level = loaded(writeLevel(written, 5));
        const Room& read = level->rooms[0];
        ASSERT_EQ(read.layerCount, 2);
        ASSERT_EQ(read.quadCount, int16_t(room.quads.size()));
        ASSERT_EQ(read.triangleCount, int16_t(room.triangles.size()));
        for (size_t q = 0; q < room.quads.size(); ++q)
            EXPECT_EQ(std::memcmp(read.quads[q].vertices, room.quads[q].vertices, 8), 0) << q;
        for (size_t t = 0; t < room.triangles.size(); ++t)
            EXPECT_EQ(std::memcmp(read.triangles[t].vertices, room.triangles[t].vertices, 6), 0)
                << t;
        // The last triangle is the second layer's: its vertices lie past the first layer's.
        EXPECT_GE(read.triangles[1].vertices[0], room.layers[0].vertexCount);
    }
}

TEST(Tr5Rooms, ALaterLayerThatUsesTheFirstLayersVerticesCountsFromTheRoom) {
    // The second layer has no vertices of its own: its faces can only count from the room.
    LevelDraft draft;
    RoomDraft room;
    room.vertices = {{0, 0, 0, 0, 0, 0}, {1024, 0, 0, 0, 0, 0}, {1024, 0, 1024, 0, 0, 0}};
    room.triangles = {makeTriangleFace(0, 1, 2, 0), makeTriangleFace(2, 1, 0, 0)};
    room.layers = {{3, 0, 1}, {0, 0, 1}};
    room.tr5FacesCountFromRoom = true;
    draft.rooms = {room};
    OwnedLevel level = loaded(writeLevel(draft, 5));
    const Triangle& second = level->rooms[0].triangles[1];
    EXPECT_EQ(second.vertices[0], 2);
    EXPECT_EQ(second.vertices[2], 0);
}

TEST(Tr5Rooms, ANullRoomKeepsItsPlaceAndHasNoGeometry) {
    WriteHooks hooks;
    hooks.patchLevelData = [](std::vector<uint8_t>& data, const SectionOffsets& at) {
        // This word at 136 bytes past room 0's marker makes the room a null room.
        putU32(data, at.at("rooms[0]") + 136, 0xCDCDCDCD);
        // Its offsets are filler in such a room; nothing may be taken from them.
        putU32(data, at.at("rooms[0]") + 184, 0xFFFFFFFF);
    };
    OwnedLevel level = loaded(writeLevel(smallDraft(), 5, hooks));
    const Room& room = level->rooms[0];
    EXPECT_EQ(room.vertexCount, 0);
    EXPECT_EQ(room.quadCount, 0);
    EXPECT_EQ(room.sectors, nullptr);
    EXPECT_EQ(room.lights, nullptr);
    // A null room still keeps info4.
    EXPECT_EQ(room.info4, smallDraft().rooms[0].info4);
    // Room 1 is found by stepping over room 0's size, not through the offsets overwritten above.
    EXPECT_EQ(level->rooms[1].vertexCount, 4);  // the next room reads on from the room's size
}

// One change to a TR5 file, and the line that must refuse it.
struct Damage {
    const char* name;
    WriteHooks hooks;
    std::string message;
};

// Patches the level data before it goes into the file. The offsets are taken within that data,
// such as "rooms[0]" or "roomCount".
WriteHooks levelData(std::function<void(std::vector<uint8_t>&, const SectionOffsets&)> patch) {
    WriteHooks hooks;
    hooks.patchLevelData = std::move(patch);
    return hooks;
}

// Patches the whole file's bytes. The offsets are file positions, such as "chunk1" or "chunk4".
WriteHooks file(std::function<void(std::vector<uint8_t>&, const SectionOffsets&)> patch) {
    WriteHooks hooks;
    hooks.patchFile = std::move(patch);
    return hooks;
}

// A header word of room 0 moved by one.
WriteHooks headerWordPlusOne(size_t fromMarker) {
    // Adds one to the word fromMarker bytes past room 0's marker, built little-endian from its low
    // three bytes. Every offset the damages move is far below 2^24.
    return levelData([=](std::vector<uint8_t>& data, const SectionOffsets& at) {
        const size_t word = at.at("rooms[0]") + fromMarker;
        putU32(data, word, data[word] + (data[word + 1] << 8) + (data[word + 2] << 16) + 1);
    });
}

// Each offset must equal where the block before it ends. Lights end at 88, fog bulbs at 88 + 72 =
// 160, sectors at 192, portals at 228, placed static meshes at 248, and layers at 360. An offset
// one past that end is refused with both numbers.
std::vector<Damage> damages() {
    // The data part of room 0 of smallDraft: one light (88 bytes), two fog bulbs (72), four
    // sectors (32), the portal count, one portal and the CDCD word (36), one placed static
    // mesh (20), two layers (112).
    return {
        {"fogBulbsOffset off by one", headerWordPlusOne(156),
         "room 0 header: fogBulbsOffset is 89, but the lights end at data offset 88"},
        {"startSectorOffset off by one", headerWordPlusOne(16),
         "room 0 header: startSectorOffset is 161, but the fog bulbs end at data offset 160"},
        {"endSectorOffset off by one", headerWordPlusOne(12),
         "room 0 header: endSectorOffset is 193, but the sectors end at data offset 192"},
        {"endPortalOffset off by one", headerWordPlusOne(24),
         "room 0 header: endPortalOffset is 229, but the portals end at data offset 228"},
        {"layerOffset off by one", headerWordPlusOne(180),
         "room 0 header: layerOffset is 249, but the placed static meshes end at data offset 248"},
        {"polygonOffset off by one", headerWordPlusOne(188),
         "room 0 header: polygonOffset is 361, but the layers end at data offset 360"},
        {"verticesOffset off by one", headerWordPlusOne(184), "room 0 header: verticesOffset is "},
        {"roomSize off by one", headerWordPlusOne(4), "room 0: its vertices end at data offset "},
        {"layer quads that disagree with the room's",
         levelData([](std::vector<uint8_t>& data, const SectionOffsets& at) {
             // This sets the second layer's quad count to 7. With the first layer's 2, the layers
             // hold 9 against the header's 4.
             putU16(data, at.at("rooms[0].layers") + 56 + 6, 7);
         }),
         "room 0 layers: the layers hold 9 quads, the room header 4"},
        {"vertex block not a whole number of vertices", headerWordPlusOne(196),
         "room 0 header: vertexBytes "},
        {"no XELA marker", levelData([](std::vector<uint8_t>& data, const SectionOffsets& at) {
             // This breaks the first byte of room 1's "XELA" marker, so room 1 is refused by
             // index.
             data[at.at("rooms[1]")] = 'Y';
         }),
         "room 1: no \"XELA\" marker at level data offset "},
        {"room count past 16 bits",
         levelData([](std::vector<uint8_t>& data, const SectionOffsets& at) {
             // Setting the high half of the 32-bit room count to 1 turns 2 rooms into 65536 + 2 =
             // 65538.
             putU16(data, at.at("roomCount") + 2, 1);
         }),
         "rooms: 65538 rooms, more than the 65535 a level can hold"},
        {"level data chunk cut short",
         file([](std::vector<uint8_t>& bytes, const SectionOffsets& at) {
             // This keeps only 100 bytes of chunk 4 past the 8 bytes ahead of its data.
             bytes.resize(at.at("chunk4") + 8 + 100);
         }),
         "(TR5) level data is cut short: the file holds 100 of its "},
        {"misc chunk missing", file([](std::vector<uint8_t>& bytes, const SectionOffsets& at) {
             // Removing the bytes from chunk 3 to "gap" puts the level data straight after chunk
             // 2.
             bytes.erase(bytes.begin() + long(at.at("chunk3")), bytes.begin() + long(at.at("gap")));
         }),
         "(TR5) chunk 3 (misc pages) is missing: the level data follows chunk 2"},
        {"32-bit chunk shorter than its size says",
         file([](std::vector<uint8_t>& bytes, const SectionOffsets& at) {
             // This overwrites chunk 1's first word with a size the chunk's bytes do not hold.
             putU32(bytes, at.at("chunk1"), 2 * 262144);
         }),
         "(TR5) chunk 1 (32-bit texture pages) is short: "},
    };
}

TEST(Tr5Damaged, EachDamageIsRefusedWithItsLine) {
    const LevelDraft draft = smallDraft();
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        LoadOutcome outcome = loadBytes(writeLevel(draft, 5, damage.hooks));
        ASSERT_EQ(outcome.status, LoadOutcome::Status::failed);
        EXPECT_EQ(outcome.exitCode, 2);
        // Only a prefix of each message is fixed. Where the rest depends on sizes, only the words
        // before those sizes are checked.
        EXPECT_EQ(outcome.message.rfind(damage.message, 0), 0u) << outcome.message;
        EXPECT_EQ(outcome.level, nullptr);
    }
}

// Every length from 0 up to one byte short of the level data's end must fail with exit code 2 and
// no level.
TEST(Tr5Damaged, EveryCutOfTheLevelIsRefused) {
    LevelDraft draft = smallDraft();
    // Without pages the file stays small enough to load once per length.
    draft.pages16.clear();  // pages would only make the file long
    draft.pages32.clear();
    draft.pages8.clear();
    SectionOffsets at;
    const std::vector<uint8_t> bytes = writeLevel(draft, 5, at);
    // The level ends with its level data; the sound samples after it are not read.
    const size_t levelEnd = at.at("file.chunk4") + 8 + at.at("end");
    // Exactly four bytes follow the level data, and no cut into them is tried.
    ASSERT_EQ(levelEnd + 4, bytes.size());
    for (size_t length = 0; length < levelEnd; ++length) {
        LoadOutcome outcome =
            loadBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        ASSERT_EQ(outcome.status, LoadOutcome::Status::failed) << length;
        ASSERT_EQ(outcome.exitCode, 2) << length << ": " << outcome.message;
        ASSERT_EQ(outcome.level, nullptr);
    }
}

}  // namespace
