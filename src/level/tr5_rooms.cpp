// The rooms of a TR5 level: each an "XELA" record of a 216-byte header and a data part that the
// header lays out with offsets (lights, fog bulbs, sectors, portals, placed static meshes, layers,
// faces, vertices). The offsets are checked against the sizes the counts give before anything is
// taken; the faces of every layer, the vertices (float positions, ARGB colours) and the rest go
// into the same Room record as the other generations', with TR5's own colours and layers beside.
//
// Face vertex indices: a layer's faces may count from the layer's first vertex or from the room's.
// The games' files have one layer per room, where the two are the same. A face of a later layer
// that names a vertex past the layer's own vertices can only count from the room's first vertex;
// so a room any of whose later layers has such a face is read room-based, and every other room
// layer-based (its faces' indices are moved on by the vertices of the layers before). Both read
// to the same Room, and no index is refused for it: one that is past the room's vertices is left
// to the drawing, which leaves its face out as for every generation.
#include <cinttypes>
#include <cmath>
#include <cstring>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/sections.h"

namespace {

constexpr uint32_t kHeaderBytes = 208;  // after the marker and the size word
constexpr uint32_t kNullRoom = 0xCDCDCDCD;
constexpr size_t kLayerSize = 56;
constexpr size_t kQuadSize = 12;
constexpr size_t kTriangleSize = 10;
constexpr size_t kVertexSize = 28;
constexpr size_t kPlacedStaticSize = 20;
constexpr size_t kPortalSize = 32;

// The header fields a reader needs, at their offsets from the "XELA" marker.
struct Tr5RoomHeader {
    uint32_t roomSize;
    uint32_t endSectorOffset, startSectorOffset, endPortalOffset;
    int32_t x, z, yBottom, yTop;
    uint16_t sectorsZ, sectorsX;
    uint32_t colour;
    uint16_t lightCount, staticCount;
    int16_t alternateRoom;
    uint16_t flags;
    uint32_t nullMark;
    uint32_t triangleCount, quadCount;
    uint32_t fogBulbsOffset, fogBulbCount;
    uint32_t layerCount, layerOffset, verticesOffset, polygonOffset, vertexBytes;
};

Tr5RoomHeader parseHeader(const uint8_t* bytes, uint32_t roomSize) {
    // bytes holds the header from the marker's offset 8 on.
    const auto at = [&](size_t fromMarker) { return bytes + fromMarker - 8; };
    Tr5RoomHeader h{};
    h.roomSize = roomSize;
    h.endSectorOffset = valueAt<uint32_t>(at(12));
    h.startSectorOffset = valueAt<uint32_t>(at(16));
    h.endPortalOffset = valueAt<uint32_t>(at(24));
    h.x = valueAt<int32_t>(at(28));
    h.z = valueAt<int32_t>(at(36));
    h.yBottom = valueAt<int32_t>(at(40));
    h.yTop = valueAt<int32_t>(at(44));
    h.sectorsZ = valueAt<uint16_t>(at(48));
    h.sectorsX = valueAt<uint16_t>(at(50));
    h.colour = valueAt<uint32_t>(at(52));
    h.lightCount = valueAt<uint16_t>(at(56));
    h.staticCount = valueAt<uint16_t>(at(58));
    h.alternateRoom = valueAt<int16_t>(at(84));
    h.flags = valueAt<uint16_t>(at(86));
    h.nullMark = valueAt<uint32_t>(at(136));
    h.triangleCount = valueAt<uint32_t>(at(144));
    h.quadCount = valueAt<uint32_t>(at(148));
    h.fogBulbsOffset = valueAt<uint32_t>(at(156));
    h.fogBulbCount = valueAt<uint32_t>(at(164));
    h.layerCount = valueAt<uint32_t>(at(176));
    h.layerOffset = valueAt<uint32_t>(at(180));
    h.verticesOffset = valueAt<uint32_t>(at(184));
    h.polygonOffset = valueAt<uint32_t>(at(188));
    h.vertexBytes = valueAt<uint32_t>(at(196));
    return h;
}

// One room's data part, with the room's number for the refusals.
struct RoomData {
    const uint8_t* bytes;
    uint64_t size;
    uint32_t room;
};

// A header offset must be where the parts before it end: the data part has no gaps.
void checkOffset(const RoomData& data, const char* field, uint64_t offset, uint64_t expected,
                 const char* before) {
    if (offset != expected)
        refuseLevel("room %" PRIu32 " header: %s is %" PRIu64
                    ", but %s end at data offset %" PRIu64,
                    data.room, field, offset, before, expected);
}

// A room's totals become the int16 counts of Room.
int16_t roomTotal(const RoomData& data, uint64_t total, const char* what) {
    if (total > INT16_MAX)
        refuseLevel("room %" PRIu32 ": %" PRIu64 " %s, more than the %d a room can hold", data.room,
                    total, what, INT16_MAX);
    return static_cast<int16_t>(total);
}

template <class T>
T* copyRecords(const RoomData& data, uint64_t offset, uint64_t count, size_t size) {
    if (count == 0) return nullptr;
    auto* table = static_cast<T*>(allocZeroed(count * size));
    std::memcpy(table, data.bytes + offset, count * size);
    return table;
}

// Checks the layout of the data part against the counts, from the lights to the vertices, and
// reads the portal count on the way (its records' size is part of the layout).
uint16_t checkLayout(const RoomData& data, const Tr5RoomHeader& h) {
    const uint64_t lightsEnd = uint64_t{kTr5RoomLightSize} * h.lightCount;
    checkOffset(data, "fogBulbsOffset", h.fogBulbsOffset, lightsEnd, "the lights");
    const uint64_t bulbsEnd = lightsEnd + uint64_t{kTr5FogBulbSize} * h.fogBulbCount;
    checkOffset(data, "startSectorOffset", h.startSectorOffset, bulbsEnd, "the fog bulbs");
    const uint64_t sectorsEnd = bulbsEnd + uint64_t{kSectorSize} * h.sectorsZ * h.sectorsX;
    checkOffset(data, "endSectorOffset", h.endSectorOffset, sectorsEnd, "the sectors");
    if (sectorsEnd + 2 > data.size)
        refuseLevel("room %" PRIu32 ": the portal count at data offset %" PRIu64
                    " is past the room's %" PRIu64 " bytes of data",
                    data.room, sectorsEnd, data.size);
    const uint16_t portalCount = valueAt<uint16_t>(data.bytes + sectorsEnd);
    // The portals are followed by one more word (0xCDCD) before the offset that ends them.
    const uint64_t portalsEnd = sectorsEnd + 2 + uint64_t{kPortalSize} * portalCount + 2;
    checkOffset(data, "endPortalOffset", h.endPortalOffset, portalsEnd, "the portals");
    const uint64_t staticsEnd = portalsEnd + kPlacedStaticSize * h.staticCount;
    checkOffset(data, "layerOffset", h.layerOffset, staticsEnd, "the placed static meshes");
    const uint64_t layersEnd = staticsEnd + kLayerSize * h.layerCount;
    checkOffset(data, "polygonOffset", h.polygonOffset, layersEnd, "the layers");
    const uint64_t facesEnd =
        layersEnd + kQuadSize * uint64_t{h.quadCount} + kTriangleSize * uint64_t{h.triangleCount};
    checkOffset(data, "verticesOffset", h.verticesOffset, facesEnd, "the quads and triangles");
    if (h.vertexBytes % kVertexSize != 0)
        refuseLevel("room %" PRIu32 " header: vertexBytes %" PRIu32
                    " is not a whole number of %zu-byte vertices",
                    data.room, h.vertexBytes, kVertexSize);
    if (facesEnd + h.vertexBytes != data.size)
        refuseLevel("room %" PRIu32 ": its vertices end at data offset %" PRIu64
                    ", but its data part (roomSize %" PRIu32 ") ends at %" PRIu64,
                    data.room, facesEnd + h.vertexBytes, h.roomSize, data.size);
    return portalCount;
}

// The room's totals and its layers, whose counts must add up to them.
void readLayers(const RoomData& data, const Tr5RoomHeader& h, Room& room) {
    if (h.layerCount > UINT16_MAX)
        refuseLevel("room %" PRIu32 ": %" PRIu32 " layers, more than %d", data.room, h.layerCount,
                    UINT16_MAX);
    room.vertexCount = roomTotal(data, h.vertexBytes / kVertexSize, "vertices");
    room.quadCount = roomTotal(data, h.quadCount, "quads");
    room.triangleCount = roomTotal(data, h.triangleCount, "triangles");
    room.layerCount = static_cast<uint16_t>(h.layerCount);
    room.layers = static_cast<RoomLayer*>(allocZeroed(sizeof(RoomLayer) * room.layerCount));
    uint64_t vertices = 0, quads = 0, triangles = 0;
    for (uint16_t k = 0; k < room.layerCount; ++k) {
        const uint8_t* record = data.bytes + h.layerOffset + kLayerSize * k;
        const uint32_t layerVertices = valueAt<uint32_t>(record);
        RoomLayer& layer = room.layers[k];
        // Held to 16 bits until the sum below shows that it fits: the room's total does.
        layer.vertexCount =
            static_cast<uint16_t>(layerVertices > INT16_MAX ? INT16_MAX : layerVertices);
        layer.quadCount = valueAt<uint16_t>(record + 6);
        layer.triangleCount = valueAt<uint16_t>(record + 8);
        vertices += layerVertices;
        quads += layer.quadCount;
        triangles += layer.triangleCount;
    }
    const auto agree = [&](uint64_t layers, uint64_t header, const char* what) {
        if (layers != header)
            refuseLevel("room %" PRIu32 " layers: the layers hold %" PRIu64
                        " %s, the room header %" PRIu64,
                        data.room, layers, what, header);
    };
    agree(vertices, h.vertexBytes / kVertexSize, "vertices");
    agree(quads, h.quadCount, "quads");
    agree(triangles, h.triangleCount, "triangles");
}

// Whether the faces of the layers after the first count from the room's first vertex (see the
// top of this file).
bool facesCountFromRoom(const Room& room) {
    int32_t quad = room.layers[0].quadCount, triangle = room.layers[0].triangleCount;
    for (uint16_t k = 1; k < room.layerCount; ++k) {
        const RoomLayer& layer = room.layers[k];
        for (int32_t q = 0; q < layer.quadCount; ++q)
            for (uint16_t v : room.quads[quad + q].vertices)
                if (v >= layer.vertexCount) return true;
        for (int32_t t = 0; t < layer.triangleCount; ++t)
            for (uint16_t v : room.triangles[triangle + t].vertices)
                if (v >= layer.vertexCount) return true;
        quad += layer.quadCount;
        triangle += layer.triangleCount;
    }
    return false;
}

// Layer-based faces move on by the vertices of the layers before theirs.
void rebaseLayerFaces(Room& room) {
    int32_t quad = 0, triangle = 0;
    uint32_t base = 0;
    for (uint16_t k = 0; k < room.layerCount; ++k) {
        const RoomLayer& layer = room.layers[k];
        for (int32_t q = 0; q < layer.quadCount; ++q)
            for (uint16_t& v : room.quads[quad + q].vertices) v = static_cast<uint16_t>(v + base);
        for (int32_t t = 0; t < layer.triangleCount; ++t)
            for (uint16_t& v : room.triangles[triangle + t].vertices)
                v = static_cast<uint16_t>(v + base);
        quad += layer.quadCount;
        triangle += layer.triangleCount;
        base += layer.vertexCount;
    }
}

// The faces of every layer, one after another: a layer's quads, then its triangles. Each keeps
// its vertex indices and its texture word without bit 15 (double-sided); the word after them
// is dropped.
void readFaces(const RoomData& data, const Tr5RoomHeader& h, Room& room) {
    room.quads = static_cast<Quad*>(allocZeroed(sizeof(Quad) * size_t(room.quadCount)));
    room.triangles =
        static_cast<Triangle*>(allocZeroed(sizeof(Triangle) * size_t(room.triangleCount)));
    const uint8_t* record = data.bytes + h.polygonOffset;
    int32_t quad = 0, triangle = 0;
    for (uint16_t k = 0; k < room.layerCount; ++k) {
        for (int32_t q = 0; q < room.layers[k].quadCount; ++q, record += kQuadSize) {
            std::memcpy(&room.quads[quad], record, sizeof(Quad));
            room.quads[quad++].texture &= 0x7FFF;
        }
        for (int32_t t = 0; t < room.layers[k].triangleCount; ++t, record += kTriangleSize) {
            std::memcpy(&room.triangles[triangle], record, sizeof(Triangle));
            room.triangles[triangle++].texture &= 0x7FFF;
        }
    }
    if (room.layerCount > 1 && !facesCountFromRoom(room)) rebaseLayerFaces(room);
}

void readVertices(const RoomData& data, const Tr5RoomHeader& h, Room& room) {
    const size_t count = size_t(room.vertexCount);
    room.vertices = static_cast<RoomVertex*>(allocZeroed(sizeof(RoomVertex) * count));
    room.vertexColours = static_cast<uint32_t*>(allocZeroed(sizeof(uint32_t) * count));
    const uint8_t* record = data.bytes + h.verticesOffset;
    for (size_t i = 0; i < count; ++i, record += kVertexSize)
        room.vertices[i] = roomVertexFromTr5(record, room.vertexColours[i]);
}

// A room with geometry: everything the layout holds.
void readRoomData(const RoomData& data, const Tr5RoomHeader& h, Room& room) {
    const uint16_t portalCount = checkLayout(data, h);
    room.lightCount = h.lightCount;
    room.lights = copyRecords<uint8_t>(data, 0, h.lightCount, kTr5RoomLightSize);
    room.fogBulbCount = h.fogBulbCount;
    room.fogBulbs = copyRecords<uint8_t>(data, h.fogBulbsOffset, h.fogBulbCount, kTr5FogBulbSize);
    room.sectorCountZ = h.sectorsZ;
    room.sectorCountX = h.sectorsX;
    room.sectors = copyRecords<uint8_t>(data, h.startSectorOffset,
                                        uint64_t{h.sectorsZ} * h.sectorsX, kSectorSize);
    room.portalCount = portalCount;
    room.portals = copyRecords<Portal>(data, h.endSectorOffset + 2, portalCount, kPortalSize);
    // The placed static meshes have the other generations' 20-byte layout: x, y, z, rotation,
    // colour, a word of no use, object id.
    room.roomStaticMeshCount = h.staticCount;
    room.roomStaticMeshes =
        copyRecords<RoomStaticMesh>(data, h.endPortalOffset, h.staticCount, kPlacedStaticSize);
    readLayers(data, h, room);
    readFaces(data, h, room);
    readVertices(data, h, room);
}

void readTr5Room(Room& room, uint32_t roomIndex) {
    char marker[4];
    uint32_t roomSize;
    readBytes(marker, 4, 1);
    if (std::memcmp(marker, "XELA", 4) != 0)
        refuseLevel("room %" PRIu32 ": no \"XELA\" marker at level data offset %zu", roomIndex,
                    byteSource.blockPosition - 4);
    readBytes(&roomSize, 4, 1);
    if (roomSize < kHeaderBytes)
        refuseLevel("room %" PRIu32 ": roomSize %" PRIu32 " is less than its %" PRIu32
                    "-byte header",
                    roomIndex, roomSize, kHeaderBytes);
    uint8_t headerBytes[kHeaderBytes];
    readBytes(headerBytes, kHeaderBytes, 1);
    const Tr5RoomHeader h = parseHeader(headerBytes, roomSize);

    char section[32];
    std::snprintf(section, sizeof section, "room %" PRIu32 " data", roomIndex);
    const uint32_t dataSize = roomSize - kHeaderBytes;
    Temporary<uint8_t> bytes(static_cast<uint8_t*>(readTable(dataSize, 1, section)));

    room.x = h.x;
    room.z = h.z;
    room.info3 = h.yBottom;
    room.info4 = h.yTop;
    // The ambient colour's four bytes, as the four ambient bytes of TR3 and TR4 are kept.
    room.ambient1 = static_cast<int16_t>(h.colour & 0xFFFF);
    room.ambient2 = static_cast<int16_t>(h.colour >> 16);
    room.alternateRoom = h.alternateRoom;
    room.flags = h.flags;
    // A null room has no geometry, and its offsets and counts are filler: nothing of its data
    // part is taken.
    if (h.nullMark == kNullRoom) return;
    readRoomData(RoomData{bytes.get(), dataSize, roomIndex}, h, room);
}

// A float coordinate as the whole unit the other generations store: the games' files hold whole
// numbers; anything else is rounded, held to the int16 range, and a NaN is 0.
int16_t roomCoordinate(float value) {
    if (!(value == value)) return 0;
    if (value <= INT16_MIN) return INT16_MIN;
    if (value >= INT16_MAX) return INT16_MAX;
    return static_cast<int16_t>(std::lround(value));
}

}  // namespace

RoomVertex roomVertexFromTr5(const uint8_t record[28], uint32_t& colour) {
    RoomVertex vertex{};
    vertex.x = roomCoordinate(valueAt<float>(record));
    vertex.y = roomCoordinate(valueAt<float>(record + 4));
    vertex.z = roomCoordinate(valueAt<float>(record + 8));
    colour = valueAt<uint32_t>(record + 24);  // after the normal, which nothing uses
    return vertex;
}

void readTr5Rooms(Level& level) {
    readBytes(&level.reserved, 4, 1);
    uint32_t roomCount;
    readBytes(&roomCount, 4, 1);
    if (roomCount > UINT16_MAX)
        refuseLevel("rooms: %" PRIu32 " rooms, more than the %d a level can hold", roomCount,
                    UINT16_MAX);
    level.roomCount = static_cast<uint16_t>(roomCount);
    level.rooms = static_cast<Room*>(allocZeroed(sizeof(Room) * level.roomCount));
    for (uint32_t i = 0; i < level.roomCount; ++i) readTr5Room(level.rooms[i], i);

    level.floorData = readCounted<uint16_t>(level.floorDataCount, "floor data");
}
