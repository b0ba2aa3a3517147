// The rooms section: the reserved word, every room record with its geometry data parsed from
// memory, and the floor data. TR1 vertices, lights, ambient values and placed static meshes are
// widened to the common records; TR3 and TR4 face texture words lose bit 15.
#include <cinttypes>
#include <cstdio>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/sections.h"

namespace {

// Walks a room's geometry data, refusing any count or list that runs past it.
class GeometryCursor {
public:
    // The cursor works in bytes over the room's dataWordCount words, so room.data must already
    // hold them; readRoom reads them just before parsing and frees them right after.
    GeometryCursor(const Room& room, uint32_t roomIndex)
        : bytes(reinterpret_cast<const uint8_t*>(room.data)),
          size(size_t{room.dataWordCount} * 2),
          wordCount(room.dataWordCount),
          roomIndex(roomIndex) {}

    // Takes a count word and checks that its records (recordSize bytes each) follow in the data.
    int16_t takeCount(const char* what, size_t recordSize) {
        // The two-byte check keeps the count read inside the data. Because every count also checks
        // its records, offset never passes size, and size - offset cannot wrap.
        if (size - offset < 2)
            refuseLevel("room %" PRIu32 " geometry: the %s count is past the room's %" PRIu32
                        " data words",
                        roomIndex, what, wordCount);
        int16_t count = valueAt<int16_t>(bytes + offset);
        offset += 2;
        // Negative counts are refused here, so the count <= 0 test in takeRecords only ever meets
        // zero.
        if (count < 0)
            refuseLevel("room %" PRIu32 " geometry: %s count %d is negative", roomIndex, what, count);
        // This checks the whole run of records before anything is copied. For example, 3 records
        // of 8 bytes need 24 bytes after the count; with 20 bytes left, the room is refused.
        if (size_t{static_cast<uint16_t>(count)} * recordSize > size - offset)
            refuseLevel("room %" PRIu32 " geometry: %d %s records of %zu bytes run past the room's "
                        "%" PRIu32 " data words",
                        roomIndex, count, what, recordSize, wordCount);
        return count;
    }

    // Copies count records of recordSize bytes into a new table and moves past them.
    template <class T>
    T* takeRecords(int16_t count, size_t recordSize) {
        // No bounds check of its own: it must follow takeCount, called with the same count and
        // recordSize, which has already proved the bytes are there.
        if (count <= 0) return nullptr;
        size_t total = size_t{static_cast<uint16_t>(count)} * recordSize;
        auto* table = static_cast<T*>(allocZeroed(total));
        std::memcpy(table, bytes + offset, total);
        offset += total;
        return table;
    }

    // here and skip do not check bounds either; the TR1 vertex loop uses them only over the span
    // that takeCount checked for 8-byte records.
    const uint8_t* here() const { return bytes + offset; }
    void skip(size_t count) { offset += count; }

private:
    const uint8_t* bytes;
    size_t size;
    uint32_t wordCount;
    uint32_t roomIndex;
    size_t offset = 0;
};

// Masking with 0x7FFF keeps bits 0 to 14, so a texture word of 0x8123 becomes 0x0123.
void clearTextureBit15(Room& room) {
    for (int i = 0; i < room.quadCount; ++i) room.quads[i].texture &= 0x7FFF;
    for (int i = 0; i < room.triangleCount; ++i) room.triangles[i].texture &= 0x7FFF;
    for (int i = 0; i < room.spriteCount; ++i) room.sprites[i].texture &= 0x7FFF;
}

void parseGeometry(const Level& level, Room& room, uint32_t roomIndex) {
    GeometryCursor cursor(room, roomIndex);

    // TR1 vertices are 8 bytes in the file, so the count is checked against 8-byte records. Each
    // vertex is then widened alone, since the file bytes cannot be copied straight into
    // RoomVertex.
    size_t vertexFileSize = isTr1(level.generation) ? 8 : sizeof(RoomVertex);
    room.vertexCount = cursor.takeCount("vertex", vertexFileSize);
    if (isTr1(level.generation)) {
        if (room.vertexCount > 0) {
            room.vertices =
                static_cast<RoomVertex*>(allocZeroed(sizeof(RoomVertex) * room.vertexCount));
            for (int i = 0; i < room.vertexCount; ++i) {
                room.vertices[i] = roomVertexFromTr1(cursor.here());
                cursor.skip(8);
            }
        }
    } else {
        room.vertices = cursor.takeRecords<RoomVertex>(room.vertexCount, sizeof(RoomVertex));
    }

    room.quadCount = cursor.takeCount("quad", sizeof(Quad));
    room.quads = cursor.takeRecords<Quad>(room.quadCount, sizeof(Quad));
    room.triangleCount = cursor.takeCount("triangle", sizeof(Triangle));
    room.triangles = cursor.takeRecords<Triangle>(room.triangleCount, sizeof(Triangle));
    room.spriteCount = cursor.takeCount("sprite", sizeof(RoomSprite));
    room.sprites = cursor.takeRecords<RoomSprite>(room.spriteCount, sizeof(RoomSprite));

    // This runs after all three face lists are copied, so the bit is cleared in the kept tables.
    if (isTr3OrLater(level.generation)) clearTextureBit15(room);
}

// TR1 stores one value, used for both ambient1 and ambient2. TR3 and later leave ambient3 as it
// is, which is zero from the zeroed room table. TR2 reads all three.
void readAmbient(const Level& level, Room& room) {
    if (isTr1(level.generation)) {
        int16_t value;
        readBytes(&value, 2, 1);
        room.ambient1 = room.ambient2 = value;
        room.ambient3 = 0;
    } else if (isTr3OrLater(level.generation)) {
        // Four bytes that are not two int16 values in these generations; kept byte for byte.
        uint8_t bytes[4];
        readBytes(bytes, 4, 1);
        room.ambient1 = valueAt<int16_t>(bytes);
        room.ambient2 = valueAt<int16_t>(bytes + 2);
    } else {
        int16_t values[3];
        readBytes(values, 6, 1);
        room.ambient1 = values[0];
        room.ambient2 = values[1];
        room.ambient3 = values[2];
    }
}

void readTr1Lights(Room& room) {
    // Each TR1 light is 3×4 + 2 + 4 = 18 file bytes; the whole count is checked before the table
    // is allocated.
    requireRecordsReadable(room.lightCount, {{4, 3}, {2, 1}, {4, 1}});
    auto* lights = static_cast<RoomLight*>(allocZeroed(sizeof(RoomLight) * room.lightCount));
    room.lights = reinterpret_cast<uint8_t*>(lights);
    for (int i = 0; i < room.lightCount; ++i) {
        int32_t position[3];
        uint16_t intensity;
        uint32_t fade;
        readBytes(position, 4, 3);
        readBytes(&intensity, 2, 1);
        readBytes(&fade, 4, 1);
        // The single TR1 intensity and fade fill both slots of the common record.
        RoomLight light{position[0], position[1], position[2], intensity, intensity, fade, fade};
        std::memcpy(&lights[i], &light, sizeof light);
    }
}

void readLights(const Level& level, Room& room) {
    readBytes(&room.lightCount, 2, 1);
    if (room.lightCount == 0) return;
    if (isTr1(level.generation)) {
        readTr1Lights(room);
    } else {
        // Lights after TR1 are kept as raw bytes at the generation's own stride.
        room.lights = static_cast<uint8_t*>(
            readTable(room.lightCount, roomLightStride(level.generation), "room lights"));
    }
}

void readRoomStaticMeshes(const Level& level, Room& room) {
    readBytes(&room.roomStaticMeshCount, 2, 1);
    if (room.roomStaticMeshCount == 0) return;
    if (!isTr1(level.generation)) {
        room.roomStaticMeshes = static_cast<RoomStaticMesh*>(
            readTable(room.roomStaticMeshCount, sizeof(RoomStaticMesh), "room static meshes"));
        return;
    }
    // Each TR1 placed static mesh is 18 file bytes, read into the start of its slot and widened
    // there.
    requireRecordsReadable(room.roomStaticMeshCount, {{18, 1}});
    room.roomStaticMeshes = static_cast<RoomStaticMesh*>(
        allocZeroed(sizeof(RoomStaticMesh) * room.roomStaticMeshCount));
    auto* slots = reinterpret_cast<uint8_t*>(room.roomStaticMeshes);
    for (int i = 0; i < room.roomStaticMeshCount; ++i) {
        uint8_t* slot = slots + i * sizeof(RoomStaticMesh);
        readBytes(slot, 18, 1);
        widenTr1RoomStaticMesh(slot);
    }
}

// Reads the room's fields in file order; each read moves the source on, so the order of these
// steps must not change.
void readRoom(const Level& level, Room& room, uint32_t roomIndex) {
    int32_t header[4];
    readBytes(header, 16, 1);
    room.x = header[0];
    room.z = header[1];
    room.info3 = header[2];
    room.info4 = header[3];
    readBytes(&room.dataWordCount, 4, 1);

    char section[48];
    // Room indices are at most 10 digits, so "room 4294967295 geometry" (24 characters) fits in
    // the 48-byte buffer.
    std::snprintf(section, sizeof section, "room %" PRIu32 " geometry", roomIndex);
    room.data = static_cast<uint16_t*>(readTable(room.dataWordCount, 2, section));
    parseGeometry(level, room, roomIndex);
    freeIfSet(room.data);
    // The pointer is cleared so nothing later sees freed data.
    room.data = nullptr;

    readBytes(&room.portalCount, 2, 1);
    room.portals = static_cast<Portal*>(readTable(room.portalCount, sizeof(Portal), "room portals"));

    readBytes(&room.sectorCountZ, 2, 1);
    readBytes(&room.sectorCountX, 2, 1);
    room.sectors = static_cast<uint8_t*>(
        readTable(uint64_t{room.sectorCountZ} * room.sectorCountX, kSectorSize, "room sectors"));

    readAmbient(level, room);
    readLights(level, room);
    readRoomStaticMeshes(level, room);

    readBytes(&room.alternateRoom, 2, 1);
    readBytes(&room.flags, 2, 1);
    // For TR1 and TR2, extraBytes stays zero from the zeroed room table.
    if (isTr3OrLater(level.generation)) readBytes(room.extraBytes, 3, 1);
}

}  // namespace

RoomVertex roomVertexFromTr1(const uint8_t record[8]) {
    RoomVertex vertex{};
    vertex.x = valueAt<int16_t>(record);
    vertex.y = valueAt<int16_t>(record + 2);
    vertex.z = valueAt<int16_t>(record + 4);
    vertex.lighting1 = valueAt<int16_t>(record + 6);
    vertex.attributes = 0;
    // TR1 has one lighting value, so both lighting fields get it.
    vertex.lighting2 = vertex.lighting1;
    return vertex;
}

// After both moves, the old bytes 16-17 sit at 18-19, and bytes 14-15 appear at both 14 and 16.
void widenTr1RoomStaticMesh(uint8_t slot[20]) {
    // The object id moves out of bytes 16-17 before the light value is copied over them.
    std::memmove(slot + 18, slot + 16, 2);
    std::memmove(slot + 16, slot + 14, 2);
}

void readRooms(Level& level) {
    // TR5 rooms are read by readTr5Rooms, which also reads the fields that follow here for other
    // generations.
    if (isTr5(level.generation)) {
        readTr5Rooms(level);
        return;
    }
    readBytes(&level.reserved, 4, 1);
    readBytes(&level.roomCount, 2, 1);
    // The zeroed table leaves fields a generation does not read, and the pointers of empty lists,
    // at zero.
    level.rooms = static_cast<Room*>(allocZeroed(sizeof(Room) * level.roomCount));
    for (uint32_t i = 0; i < level.roomCount; ++i) readRoom(level, level.rooms[i], i);

    // Floor data follows the last room and is read only after every room has been read.
    level.floorData = readCounted<uint16_t>(level.floorDataCount, "floor data");
}
