// TR5 rooms as the games' files hold them: the "XELA" marker, the room size, the 208 further
// bytes of header with the offsets of the data part, then the data part itself (lights, fog
// bulbs, sectors, portals, placed static meshes, layers, faces layer by layer, vertices of 28
// bytes). Separators and fillers carry the values the games' files show. Relies on ByteSink
// (writer_internal.h).
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "level/writer/writer_internal.h"

namespace {

constexpr uint32_t kSeparator = 0xCDCDCDCD;

uint16_t count16(size_t count, const char* what) {
    if (count > 0xFFFF) throw std::length_error(std::string("level writer: too many ") + what);
    return static_cast<uint16_t>(count);
}

// The room's layers: the draft's, or one of everything.
std::vector<RoomLayer> layersOf(const RoomDraft& room) {
    if (!room.layers.empty()) {
        size_t vertices = 0, quads = 0, triangles = 0;
        for (const RoomLayer& layer : room.layers) {
            vertices += layer.vertexCount;
            quads += layer.quadCount;
            triangles += layer.triangleCount;
        }
        if (vertices != room.vertices.size() || quads != room.quads.size() ||
            triangles != room.triangles.size())
            throw std::invalid_argument("level writer: a TR5 room's layers do not add up to it");
        return room.layers;
    }
    return {RoomLayer{count16(room.vertices.size(), "room vertices"),
                      count16(room.quads.size(), "room quads"),
                      count16(room.triangles.size(), "room triangles")}};
}

// Vertex normals as the games' tools give them: the unit average of the normals of the faces
// that use the vertex (straight up for a vertex no face uses).
std::vector<std::array<float, 3>> vertexNormals(const RoomDraft& room) {
    std::vector<std::array<double, 3>> sums(room.vertices.size(), {0.0, 0.0, 0.0});
    for (const Quad& q : room.quads) writer::addFaceNormal(room.vertices, q.vertices, 4, sums);
    for (const Triangle& t : room.triangles)
        writer::addFaceNormal(room.vertices, t.vertices, 3, sums);
    std::vector<std::array<float, 3>> normals;
    for (const auto& s : sums) {
        const double length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        if (length == 0.0) {
            normals.push_back({0.0f, -1.0f, 0.0f});
        } else {
            normals.push_back({float(s[0] / length), float(s[1] / length), float(s[2] / length)});
        }
    }
    return normals;
}

// A layer's 56-byte record: its counts, its bounding box (minX, maxY, minZ, maxX, minY, maxZ,
// room-relative) and the room's vertex and polygon offsets.
void writeLayer(ByteSink& out, const RoomDraft& room, const RoomLayer& layer, size_t firstVertex,
                uint32_t verticesOffset, uint32_t polygonOffset) {
    out.u32(layer.vertexCount);
    out.u16(0);
    out.u16(layer.quadCount);
    out.u16(layer.triangleCount);
    out.u16(0);  // double-sided faces: none
    out.u32(0);
    float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    for (size_t i = 0; i < layer.vertexCount; ++i) {
        const RoomVertex& v = room.vertices[firstVertex + i];
        const float at[3] = {float(v.x), float(v.y), float(v.z)};
        for (int k = 0; k < 3; ++k) {
            low[k] = i == 0 ? at[k] : std::min(low[k], at[k]);
            high[k] = i == 0 ? at[k] : std::max(high[k], at[k]);
        }
    }
    for (float value : {low[0], high[1], low[2], high[0], low[1], high[2]}) out.f32(value);
    out.u32(0);
    out.u32(verticesOffset);
    out.u32(polygonOffset);
    out.u32(polygonOffset);
}

// The faces of every layer: its quads (12 bytes), then its triangles (10 bytes), each with a last
// word of 0. Indices count from the layer's first vertex unless the room says otherwise.
void writeFaces(ByteSink& out, const RoomDraft& room, const std::vector<RoomLayer>& layers) {
    size_t quad = 0, triangle = 0;
    uint16_t base = 0;
    for (const RoomLayer& layer : layers) {
        const uint16_t shift = room.tr5FacesCountFromRoom ? 0 : base;
        for (size_t q = 0; q < layer.quadCount; ++q, ++quad) {
            for (uint16_t v : room.quads[quad].vertices) out.u16(static_cast<uint16_t>(v - shift));
            out.u16(room.quads[quad].texture);
            out.u16(0);
        }
        for (size_t t = 0; t < layer.triangleCount; ++t, ++triangle) {
            for (uint16_t v : room.triangles[triangle].vertices)
                out.u16(static_cast<uint16_t>(v - shift));
            out.u16(room.triangles[triangle].texture);
            out.u16(0);
        }
        base = static_cast<uint16_t>(base + layer.vertexCount);
    }
}

}  // namespace

uint32_t tr5VertexColour(const RoomDraft& room, size_t vertex) {
    if (vertex < room.vertexColours.size()) return room.vertexColours[vertex];
    const double brightness = std::clamp(room.vertices[vertex].lighting1 / 16384.0, 0.0, 1.0);
    const uint32_t grey = static_cast<uint32_t>(std::lround(brightness * 255));
    return 0xFF000000u | grey << 16 | grey << 8 | grey;
}

namespace writer {

void writeTr5Room(const RoomDraft& room, ByteSink& out, SectionOffsets& offsets,
                  const std::string& name) {
    const std::vector<RoomLayer> layers = layersOf(room);
    const uint16_t portalCount = count16(room.portals.size(), "portals");
    const uint16_t lightCount = count16(room.tr5Lights.size(), "lights");
    const uint16_t staticCount = count16(room.roomStaticMeshes.size(), "room static meshes");

    // The data part first, so that the header can give its offsets.
    std::vector<uint8_t> data;
    ByteSink part(data);
    part.records(room.tr5Lights);
    const uint32_t fogBulbsOffset = uint32_t(part.position());
    part.records(room.tr5FogBulbs);
    const uint32_t startSectorOffset = uint32_t(part.position());
    part.exactly(room.sectors, size_t{room.sectorCountZ} * room.sectorCountX * kSectorSize);
    const uint32_t endSectorOffset = uint32_t(part.position());
    part.u16(portalCount);
    part.records(room.portals);
    part.u16(0xCDCD);
    const uint32_t endPortalOffset = uint32_t(part.position());
    part.records(room.roomStaticMeshes);
    const uint32_t layerOffset = uint32_t(part.position());
    const uint32_t polygonOffset = layerOffset + uint32_t(56 * layers.size());
    const uint32_t verticesOffset =
        polygonOffset + uint32_t(12 * room.quads.size() + 10 * room.triangles.size());
    size_t firstVertex = 0;
    for (const RoomLayer& layer : layers) {
        writeLayer(part, room, layer, firstVertex, verticesOffset, polygonOffset);
        firstVertex += layer.vertexCount;
    }
    writeFaces(part, room, layers);
    const std::vector<std::array<float, 3>> normals = vertexNormals(room);
    for (size_t i = 0; i < room.vertices.size(); ++i) {
        const RoomVertex& v = room.vertices[i];
        part.f32(float(v.x));
        part.f32(float(v.y));
        part.f32(float(v.z));
        for (float n : normals[i]) part.f32(n);
        part.u32(tr5VertexColour(room, i));
    }
    const uint32_t vertexBytes = uint32_t(28 * room.vertices.size());

    // The header, from the marker on; offsets of its fields are the format's.
    const size_t marker = out.position();
    offsets[name] = marker;
    out.raw("XELA", 4);
    out.u32(uint32_t(208 + data.size()));
    out.u32(kSeparator);
    out.u32(endSectorOffset);
    out.u32(startSectorOffset);
    out.u32(kSeparator);
    out.u32(endPortalOffset);
    out.i32(room.x);
    out.i32(0);  // y
    out.i32(room.z);
    out.i32(room.info3);  // yBottom
    out.i32(room.info4);  // yTop
    out.u16(room.sectorCountZ);
    out.u16(room.sectorCountX);
    out.u32(uint32_t(uint16_t(room.ambient1)) | uint32_t(uint16_t(room.ambient2)) << 16);
    out.u16(lightCount);
    out.u16(staticCount);
    out.u8(0);   // reverb
    out.u8(0);   // alternate group
    out.u16(0);  // water scheme
    out.u32(0x7FFF);
    out.u32(0x7FFF);
    out.u32(kSeparator);
    out.u32(kSeparator);
    out.u32(0xFFFFFFFF);
    out.i16(room.alternateRoom);
    out.u16(room.flags);
    out.u32(0x0000FFFF);
    out.u32(0);
    out.u32(0);
    out.u32(kSeparator);
    out.u16(0);
    out.u16(0);
    out.f32(float(room.x));
    out.f32(0.0f);
    out.f32(float(room.z));
    for (int i = 0; i < 4; ++i) out.u32(kSeparator);
    out.u32(0);  // not a null room
    out.u32(kSeparator);
    out.u32(uint32_t(room.triangles.size()));
    out.u32(uint32_t(room.quads.size()));
    out.u32(0);  // lights offset
    out.u32(fogBulbsOffset);
    out.u32(lightCount);
    out.u32(uint32_t(room.tr5FogBulbs.size()));
    out.f32(float(room.info4));
    out.f32(float(room.info3));
    out.u32(uint32_t(layers.size()));
    out.u32(layerOffset);
    out.u32(verticesOffset);
    out.u32(polygonOffset);
    out.u32(polygonOffset);
    out.u32(vertexBytes);
    for (int i = 0; i < 4; ++i) out.u32(kSeparator);

    const size_t dataStart = out.position();
    offsets[name + ".data"] = dataStart;
    offsets[name + ".layers"] = dataStart + layerOffset;
    offsets[name + ".polygons"] = dataStart + polygonOffset;
    offsets[name + ".vertices"] = dataStart + verticesOffset;
    out.records(data);
}

}  // namespace writer
