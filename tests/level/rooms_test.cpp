// Tests of the rooms section: the geometry data and its per-generation records, the room lists
// after it with their TR1 widening, the TR3/TR4 texture bit, and the refusal of geometry counts
// that do not fit the room's data.
#include <cstring>

#include <gtest/gtest.h>

#include "level_bytes.h"

namespace leveltest {
namespace {

// Loads a level of `generation` whose only room is the given one; fails the test if refused.
void loadRoom(int generation, const Bytes& room, LoadedLevel& level) {
    // Wraps the room as the level's only room. The roomCount check lets later reads of rooms[0]
    // rest on one record.
    LevelSections sections = emptyLevel(generation);
    sections.rooms = roomsSection({room});
    load(levelFile(sections), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    ASSERT_EQ(level->roomCount, 1);
}

// Expects a refusal with exit code 2 and returns its message for the case tables. It uses EXPECT
// rather than ASSERT because it returns a value.
std::string refusalOfRoom(int generation, const Bytes& room) {
    LevelSections sections = emptyLevel(generation);
    sections.rooms = roomsSection({room});
    LoadedLevel level;
    load(levelFile(sections), level);
    EXPECT_EQ(level.outcome.status, LoadOutcome::Status::failed);
    EXPECT_EQ(level.outcome.exitCode, 2);
    return level.outcome.message;
}

// One quad, one triangle and one sprite whose texture words have bit 15 set.
Bytes facesWithBit15() {
    // Quad count 1 (vertices 0 to 3, texture 0x8123), triangle count 1 (vertices 4 to 6, texture
    // 0xFFFF) and sprite count 1 (vertex 7, texture 0x8001). Every list thus has a texture word
    // with bit 15 set.
    Bytes out;
    out.i16(1).u16(0).u16(1).u16(2).u16(3).u16(0x8123);
    out.i16(1).u16(4).u16(5).u16(6).u16(0xFFFF);
    out.i16(1).u16(7).u16(0x8001);
    return out;
}

TEST(Rooms, Tr1VerticesAreWidenedWithTheLightInBothFields) {
    Bytes geometry;
    // A TR1 vertex is 8 bytes: x, y, z and one light word. The loader widens it into a RoomVertex.
    geometry.i16(2);
    geometry.i16(-100).i16(200).i16(-300).i16(4000);
    geometry.i16(5).i16(6).i16(7).i16(-8);  // starts 8 bytes after the first
    geometry.i16(0).i16(0).i16(0);
    LoadedLevel level;
    loadRoom(1, roomRecord(geometry, emptyRoomTail(1)), level);
    const Room& room = level->rooms[0];
    ASSERT_EQ(room.vertexCount, 2);
    const RoomVertex& a = room.vertices[0];
    const RoomVertex& b = room.vertices[1];
    EXPECT_EQ(a.x, -100);
    EXPECT_EQ(a.y, 200);
    EXPECT_EQ(a.z, -300);
    EXPECT_EQ(a.lighting1, 4000);
    EXPECT_EQ(a.attributes, 0);
    EXPECT_EQ(a.lighting2, 4000);
    EXPECT_EQ(b.x, 5);
    EXPECT_EQ(b.z, 7);
    EXPECT_EQ(b.lighting1, -8);
    EXPECT_EQ(b.lighting2, -8);
    // room.data stays null, while dataWordCount still reports the 12 words the room declared.
    // Those are 24 bytes: the count, two 8-byte vertices and three zero face counts.
    EXPECT_EQ(room.data, nullptr);
    EXPECT_EQ(room.dataWordCount, geometry.size() / 2);
}

TEST(Rooms, HeaderAndTr2VerticesAreKeptAsRead) {
    Bytes geometry;
    // A TR2 vertex is six words (x, y, z, lighting1, attributes, lighting2), kept as read
    // including bit 15 of attributes.
    geometry.i16(1).i16(1).i16(2).i16(3).i16(-4).u16(0x8005).i16(6);
    geometry.i16(0).i16(0).i16(0);
    LoadedLevel level;
    loadRoom(2, roomRecord(geometry, emptyRoomTail(2)), level);
    const Room& room = level->rooms[0];
    EXPECT_EQ(room.x, 1024);
    EXPECT_EQ(room.z, 2048);
    EXPECT_EQ(room.info3, -256);
    EXPECT_EQ(room.info4, -512);
    ASSERT_EQ(room.vertexCount, 1);
    const RoomVertex& v = room.vertices[0];
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 2);
    EXPECT_EQ(v.z, 3);
    EXPECT_EQ(v.lighting1, -4);
    EXPECT_EQ(v.attributes, 0x8005);
    EXPECT_EQ(v.lighting2, 6);
}

TEST(Rooms, FaceTextureBit15IsClearedOnlyInTr3AndTr4) {
    // Generation 0 follows the earlier rule, since bit 15 is cleared only from generation 3 on.
    // There 0x8123 becomes 0x0123, 0xFFFF becomes 0x7FFF and 0x8001 becomes 0x0001.
    for (int generation : {0, 1, 2, 3, 4}) {
        Bytes geometry;
        // Vertex count 0, so vertices stays null and the face lists start at the second word.
        geometry.i16(0).add(facesWithBit15());
        LoadedLevel level;
        loadRoom(generation, roomRecord(geometry, emptyRoomTail(generation)), level);
        const Room& room = level->rooms[0];
        bool cleared = generation >= 3;
        ASSERT_EQ(room.quadCount, 1);
        ASSERT_EQ(room.triangleCount, 1);
        ASSERT_EQ(room.spriteCount, 1);
        EXPECT_EQ(room.vertices, nullptr);
        EXPECT_EQ(room.quads[0].vertices[3], 3);
        EXPECT_EQ(room.quads[0].texture, cleared ? 0x0123 : 0x8123) << generation;
        EXPECT_EQ(room.triangles[0].vertices[2], 6);
        EXPECT_EQ(room.triangles[0].texture, cleared ? 0x7FFF : 0xFFFF) << generation;
        EXPECT_EQ(room.sprites[0].vertex, 7);
        EXPECT_EQ(room.sprites[0].texture, cleared ? 0x0001 : 0x8001) << generation;
    }
}

TEST(Rooms, WordsAfterTheSpritesAreNotRead) {
    Bytes geometry = emptyGeometry();
    // Three more words follow the empty geometry. dataWordCount of 7 counts them, yet 0xFFFF and
    // 0x8000 are never taken as counts, so the sprite list stays empty and null.
    geometry.u16(0xFFFF).u16(0x8000).u16(3);
    LoadedLevel level;
    loadRoom(3, roomRecord(geometry, emptyRoomTail(3)), level);
    EXPECT_EQ(level->rooms[0].dataWordCount, 7u);
    EXPECT_EQ(level->rooms[0].spriteCount, 0);
    EXPECT_EQ(level->rooms[0].sprites, nullptr);
}

// The lists after the geometry in each generation's widths: portals, sectors, ambient, lights,
// placed static meshes, alternate room, flags and extra bytes.
struct TailCase {
    // One generation's ambient bytes as written, and the three ambient fields the loader should
    // make of them.
    int generation;
    Bytes ambient;
    int16_t ambient1, ambient2, ambient3;
};

TEST(Rooms, ListsAfterTheGeometryAreReadInEachGenerationsWidths) {
    // TR1 has one ambient word, copied into ambient1 and ambient2 with ambient3 left zero. TR2 and
    // generation 0 have three words, each kept in its own field.
    const TailCase cases[] = {
        {1, Bytes().i16(-7), -7, -7, 0},
        {2, Bytes().i16(1).i16(2).i16(3), 1, 2, 3},
        {0, Bytes().i16(1).i16(2).i16(3), 1, 2, 3},
        // Four bytes, kept byte for byte in the first two fields.
        {3, Bytes().u8(0x11).u8(0x22).u8(0x33).u8(0x44), 0x2211, 0x4433, 0},
        {4, Bytes().u8(0x11).u8(0x22).u8(0x33).u8(0x44), 0x2211, 0x4433, 0},
    };
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.generation);
        int g = c.generation;
        Bytes tail;
        // Portals are 32 raw bytes each. Two different fills let the end of the first portal and
        // the start of the second be told apart.
        tail.u16(2).fill(32, 0xA1).fill(32, 0xA2);   // two portals
        // Sector counts are z = 2 and x = 3, followed by 2 × 3 records of 8 bytes, 48 in all, so
        // sectors[47] is the last byte.
        tail.u16(2).u16(3).fill(6 * 8, 0x5C);         // 2 x 3 sectors
        tail.add(c.ambient);
        tail.u16(2);                                  // two lights
        for (int i = 0; i < 2; ++i) {
            if (g == 1) {
                // A TR1 light is three i32 coordinates, one u16 intensity and one u32 fade, 18
                // bytes. The loader copies the intensity and the fade into both fields of
                // RoomLight.
                tail.i32(10 + i).i32(-20).i32(30).u16(0x1234 + i).u32(0xABCDEF01u + i);
            } else if (g == 4) {
                // TR4 lights are 46 opaque bytes each, filled 0x40 and 0x41 so the record boundary
                // shows.
                tail.fill(46, static_cast<uint8_t>(0x40 + i));
            } else {
                // A TR2 or TR3 light is the coordinates, two u16 intensities and two u32 fades, 24
                // bytes.
                tail.i32(10 + i).i32(-20).i32(30).u16(0x1234 + i).u16(0x4321).u32(7).u32(8);
            }
        }
        tail.u16(1);  // one placed static mesh
        // A placed static mesh is three i32 coordinates, the angle and the first light. Then comes
        // the second light in TR2 and later, then the object id.
        tail.i32(100).i32(-200).i32(300).u16(16384).u16(0x0AAA);
        if (g == 1) {
            tail.u16(42);  // the object id, where TR2 and later have the second light
        } else {
            tail.u16(0x0BBB).u16(42);
        }
        // Alternate room 5 and flags 0x8001; TR3 and TR4 then add three extra bytes.
        tail.i16(5).u16(0x8001);
        if (g >= 3) tail.u8(9).u8(8).u8(7);

        LoadedLevel level;
        loadRoom(g, roomRecord(emptyGeometry(), tail), level);
        const Room& room = level->rooms[0];
        ASSERT_EQ(room.portalCount, 2);
        EXPECT_EQ(room.portals[0].bytes[31], 0xA1);
        EXPECT_EQ(room.portals[1].bytes[0], 0xA2);
        EXPECT_EQ(room.sectorCountZ, 2);
        EXPECT_EQ(room.sectorCountX, 3);
        EXPECT_EQ(room.sectors[47], 0x5C);
        EXPECT_EQ(room.ambient1, c.ambient1);
        EXPECT_EQ(room.ambient2, c.ambient2);
        EXPECT_EQ(room.ambient3, c.ambient3);

        ASSERT_EQ(room.lightCount, 2);
        if (g == 4) {
            // The file's records unchanged, 46 bytes apart.
            EXPECT_EQ(room.lights[45], 0x40);
            // Byte 45 ends the first 46-byte record and byte 46 starts the second. Byte 91 is the
            // last of the 2 × 46.
            EXPECT_EQ(room.lights[46], 0x41);
            EXPECT_EQ(room.lights[91], 0x41);
        } else {
            RoomLight second;
            // lights is a byte buffer, so the second widened record is copied out at offset
            // sizeof(RoomLight) rather than indexed as a struct.
            std::memcpy(&second, room.lights + sizeof(RoomLight), sizeof second);
            EXPECT_EQ(second.x, 11);
            EXPECT_EQ(second.y, -20);
            EXPECT_EQ(second.z, 30);
            EXPECT_EQ(second.intensity1, 0x1235);
            EXPECT_EQ(second.intensity2, g == 1 ? 0x1235 : 0x4321);
            EXPECT_EQ(second.fade1, g == 1 ? 0xABCDEF02u : 7u);
            EXPECT_EQ(second.fade2, g == 1 ? 0xABCDEF02u : 8u);
        }

        ASSERT_EQ(room.roomStaticMeshCount, 1);
        const RoomStaticMesh& placed = room.roomStaticMeshes[0];
        EXPECT_EQ(placed.x, 100);
        EXPECT_EQ(placed.y, -200);
        EXPECT_EQ(placed.z, 300);
        EXPECT_EQ(placed.angle, 16384);
        EXPECT_EQ(placed.light1, 0x0AAA);
        EXPECT_EQ(placed.light2, g == 1 ? 0x0AAA : 0x0BBB);
        EXPECT_EQ(placed.objectId, 42);

        EXPECT_EQ(room.alternateRoom, 5);
        EXPECT_EQ(room.flags, 0x8001);
        uint8_t extra[3] = {0, 0, 0};
        if (g >= 3) extra[0] = 9, extra[1] = 8, extra[2] = 7;
        // TR1 and TR2 have no extra bytes, so all three stay zero.
        EXPECT_EQ(std::memcmp(room.extraBytes, extra, 3), 0);
    }
}

TEST(Rooms, SeveralRoomsAndTheFloorDataFollowInOrder) {
    LevelSections sections = emptyLevel(2);
    Bytes second;
    // Second room: vertex count 0, one quad on vertices 1 to 4 with texture 5, then zero triangle
    // and sprite counts.
    second.i16(0).i16(1).u16(1).u16(2).u16(3).u16(4).u16(5).i16(0).i16(0);
    Bytes rooms;
    // The rooms section opens with a u32 kept as level->reserved and a u16 room count. After the
    // rooms come the u32 floor data count and its u16 words.
    rooms.u32(0x01020304).u16(2);
    rooms.add(roomRecord(emptyGeometry(), emptyRoomTail(2)));
    rooms.add(roomRecord(second, emptyRoomTail(2)));
    rooms.u32(3).u16(0xAAAA).u16(0xBBBB).u16(0xCCCC);
    sections.rooms = rooms;
    LoadedLevel level;
    load(levelFile(sections), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    EXPECT_EQ(level->reserved, 0x01020304u);
    ASSERT_EQ(level->roomCount, 2);
    EXPECT_EQ(level->rooms[0].quadCount, 0);
    EXPECT_EQ(level->rooms[1].quadCount, 1);
    EXPECT_EQ(level->rooms[1].quads[0].texture, 5);
    ASSERT_EQ(level->floorDataCount, 3u);
    EXPECT_EQ(level->floorData[0], 0xAAAA);
    EXPECT_EQ(level->floorData[2], 0xCCCC);
}

TEST(Rooms, NoRoomsLeavesRoomsNullAndTheFloorDataCountFollows) {
    LevelSections sections = emptyLevel(1);
    // With zero rooms, the floor data count of 1 must be read straight after the room count.
    sections.rooms = Bytes().u32(0).u16(0).u32(1).u16(0x7777);
    LoadedLevel level;
    load(levelFile(sections), level);
    ASSERT_EQ(level.outcome.status, LoadOutcome::Status::loaded) << level.outcome.message;
    EXPECT_EQ(level->rooms, nullptr);
    ASSERT_EQ(level->floorDataCount, 1u);
    EXPECT_EQ(level->floorData[0], 0x7777);
}

TEST(Rooms, GeometryCountsThatDoNotFitTheRoomDataAreRefused) {
    struct Case {
        const char* name;
        int generation;
        Bytes geometry;
        std::string message;
    };
    // The word counts follow from the bytes. TR1 has 2 + 12 = 14 bytes (7 words), where two 8-byte
    // vertices need 16 after the count. TR2 has 24 bytes (12 words): room enough for two TR1
    // vertices but not two of 12 bytes. TR3's one 10-byte quad meets only 8 bytes. Negative counts
    // are refused outright here, unlike mesh counts, which are taken by magnitude.
    const Case cases[] = {
        {"no data at all", 2, Bytes(),
         "room 0 geometry: the vertex count is past the room's 0 data words"},
        {"TR1 vertices past the end", 1, Bytes().i16(2).fill(12),
         "room 0 geometry: 2 vertex records of 8 bytes run past the room's 7 data words"},
        {"TR2 vertices at 8 bytes each would fit", 2, Bytes().i16(2).fill(16).i16(0).i16(0).i16(0),
         "room 0 geometry: 2 vertex records of 12 bytes run past the room's 12 data words"},
        {"quads past the end", 3, Bytes().i16(0).i16(1).fill(8),
         "room 0 geometry: 1 quad records of 10 bytes run past the room's 6 data words"},
        {"data ends before the triangle count", 4, Bytes().i16(0).i16(0),
         "room 0 geometry: the triangle count is past the room's 2 data words"},
        {"sprites past the end", 2, Bytes().i16(0).i16(0).i16(0).i16(2).fill(6),
         "room 0 geometry: 2 sprite records of 4 bytes run past the room's 7 data words"},
        {"negative vertex count", 2, Bytes().i16(-1).i16(0).i16(0).i16(0),
         "room 0 geometry: vertex count -1 is negative"},
        {"negative triangle count", 1, Bytes().i16(0).i16(0).i16(-32768).i16(0),
         "room 0 geometry: triangle count -32768 is negative"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOfRoom(c.generation, roomRecord(c.geometry, emptyRoomTail(c.generation))),
                  c.message)
            << c.name;
}

TEST(Rooms, ARefusalNamesTheRoom) {
    LevelSections sections = emptyLevel(2);
    Bytes rooms;
    rooms.u32(0).u16(3);
    rooms.add(roomRecord(emptyGeometry(), emptyRoomTail(2)));
    rooms.add(roomRecord(emptyGeometry(), emptyRoomTail(2)));
    // Only the third room's sprite count of 5 overruns its 4 words, and the message names it as
    // room 2.
    rooms.add(roomRecord(Bytes().i16(0).i16(0).i16(0).i16(5), emptyRoomTail(2)));
    // A floor data count of 0 ends the section.
    sections.rooms = rooms.u32(0);
    LoadedLevel level;
    load(levelFile(sections), level);
    EXPECT_EQ(level.outcome.message,
              "room 2 geometry: 5 sprite records of 4 bytes run past the room's 4 data words");
}

TEST(Rooms, AGeometryWordCountBeyond32BitsOfBytesIsRefused) {
    Bytes room;
    // The u32 after 16 zero bytes is read as the room's data word count. 0x80000000 words of 2
    // bytes is 2^32 bytes, one past what 32 bits hold.
    room.fill(16).u32(0x80000000u);
    EXPECT_EQ(refusalOfRoom(2, room),
              "room 0 geometry: 2147483648 records of 2 bytes do not fit in 32 bits");
}

}  // namespace
}  // namespace leveltest
