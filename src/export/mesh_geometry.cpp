// Mesh, room and sprite faces into glTF batches: the face rules decide which faces are drawn and
// how they are lit, the texel rules give their fixed-point texel positions; quads are split into
// (0,1,2),(0,2,3) and every triangle is turned around, since the viewer's front faces are
// clockwise and glTF's are not.
#include "export/mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "level/level.h"
#include "model/sprite_rules.h"
#include "model/texels.h"

bool BatchKey::operator<(const BatchKey& other) const {
    return std::make_tuple(int(kind == FaceKind::Coloured ? 0 : 1), page, int(kind), doubleSided) <
           std::make_tuple(int(other.kind == FaceKind::Coloured ? 0 : 1), other.page,
                           int(other.kind), other.doubleSided);
}

bool TexelRect::operator<(const TexelRect& other) const {
    return std::tie(page, y, x, height, width) <
           std::tie(other.page, other.y, other.x, other.height, other.width);
}

bool TexelRect::operator==(const TexelRect& other) const {
    return page == other.page && x == other.x && y == other.y && width == other.width &&
           height == other.height;
}

uint32_t ObjectGeometry::addRect(const TexelRect& rect) {
    const auto found = rectNumbers.find(rect);
    if (found != rectNumbers.end()) return found->second;
    const uint32_t number = uint32_t(rects.size());
    rects.push_back(rect);
    rectNumbers.emplace(rect, number);
    return number;
}

FaceBatch& ObjectGeometry::batch(BatchKey key) {
    if (!batchByPage && key.kind != FaceKind::Coloured) key.page = kColouredFaces;
    FaceBatch& found = batches[key];
    found.key = key;
    return found;
}

FaceKind faceKindOf(const Level& level, const ObjectTexture& texture) {
    if (hasBrightnessAlpha(level, texture)) return FaceKind::Additive;
    return texture.attribute != 0 ? FaceKind::AlphaTested : FaceKind::Opaque;
}

namespace {

// TR4 marks a two-sided mesh face with bit 15 of its texture word; the object texture is the rest.
constexpr uint16_t kTwoSidedBit = 0x8000;

bool twoSidedFlagged(const Level& level) { return level.generation >= 4; }

// A drawn face of one group with the key it is ordered by.
template <typename Face>
struct KeyedFace {
    int32_t page;
    const Face* face;
    Face drawn;  // the face with its texture word as drawn
};

template <typename Face>
bool comesBefore(const KeyedFace<Face>& a, const KeyedFace<Face>& b) {
    if (a.page != b.page) return a.page < b.page;
    return std::memcmp(a.face, b.face, sizeof(Face)) < 0;
}

// One corner as glTF stores it; null pointers for what the corner lacks.
struct Corner {
    float position[3];
    const float* normal;  // null: the face's normal stands in
    const float* colour;
    float texel[2];
    uint32_t rect;
};

// Appends one corner to the batch; returns its vertex number.
uint32_t addCorner(FaceBatch& batch, const Corner& corner, const float faceNormal[3],
                   bool textured, bool skinned, uint16_t joint) {
    const uint32_t number = uint32_t(batch.positions.size() / 3);
    batch.positions.insert(batch.positions.end(), corner.position, corner.position + 3);
    if (corner.normal != nullptr) batch.hasNormals = true;
    const float* normal = corner.normal != nullptr ? corner.normal : faceNormal;
    batch.normals.insert(batch.normals.end(), normal, normal + 3);
    if (corner.colour != nullptr) {
        batch.hasColours = true;
        batch.colours.insert(batch.colours.end(), corner.colour, corner.colour + 3);
    } else {
        batch.colours.insert(batch.colours.end(), {1.0f, 1.0f, 1.0f});
    }
    if (textured) {
        batch.texels.insert(batch.texels.end(), corner.texel, corner.texel + 2);
        batch.rects.push_back(corner.rect);
    }
    if (skinned) batch.joints.push_back(joint);
    return number;
}

// The outward normal of a face whose corners wind clockwise seen from outside (the viewer's
// front), from its first three corners; straight up for a face without area.
void faceNormalOf(const Corner* corners, float normal[3]) {
    const float* a = corners[0].position;
    const float* b = corners[1].position;
    const float* c = corners[2].position;
    const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    const double n[3] = {v[1] * u[2] - v[2] * u[1], v[2] * u[0] - v[0] * u[2],
                         v[0] * u[1] - v[1] * u[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0)) {
        normal[0] = normal[2] = 0;
        normal[1] = -1;  // the level's Y points down
        return;
    }
    for (int i = 0; i < 3; ++i) normal[i] = float(n[i] / length);
}

// The corners of an N-cornered face as triangles, each turned around for glTF's front side.
template <int N>
void addFace(FaceBatch& batch, const Corner (&corners)[N], bool textured, bool skinned,
             uint16_t joint, int32_t& triangles) {
    float faceNormal[3];
    faceNormalOf(corners, faceNormal);
    uint32_t numbers[N];
    for (int i = 0; i < N; ++i)
        numbers[i] = addCorner(batch, corners[i], faceNormal, textured, skinned, joint);
    for (int t = 0; t + 2 < N; ++t) {
        batch.indices.push_back(numbers[0]);
        batch.indices.push_back(numbers[t + 2]);
        batch.indices.push_back(numbers[t + 1]);
        ++triangles;
    }
}

float clampUnit(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// The texel rectangle the first N corners of an object texture span: from the texel under the
// smallest position to the one under the largest, at least one texel, within the page.
template <int N>
TexelRect rectOf(const ObjectTexture& texture, const Corner (&corners)[N]) {
    float low[2] = {corners[0].texel[0], corners[0].texel[1]};
    float high[2] = {low[0], low[1]};
    for (int i = 1; i < N; ++i) {
        for (int a = 0; a < 2; ++a) {
            low[a] = std::min(low[a], corners[i].texel[a]);
            high[a] = std::max(high[a], corners[i].texel[a]);
        }
    }
    int32_t first[2], size[2];
    for (int a = 0; a < 2; ++a) {
        first[a] = std::min(int32_t(std::floor(low[a])), kPageSide - 1);
        const int32_t end = std::min(int32_t(std::ceil(high[a])), kPageSide);
        size[a] = std::max(end - first[a], 1);
    }
    TexelRect rect;
    rect.page = texture.page;
    rect.x = first[0];
    rect.y = first[1];
    rect.width = size[0];
    rect.height = size[1];
    return rect;
}

// The textured faces that texturedFaceFault passes for `vertexCount` vertices, into the batch of
// their kind; `cornerOf(v, corner, normal, colour)` fills position, normal and colour of vertex v.
template <int N, typename Face, typename CornerOf>
void addTexturedGroup(const Level& level, int32_t vertexCount, const Face* faces, int32_t count,
                      bool twoSidedBit, ObjectGeometry& geometry, MeshFaults& faults,
                      uint16_t joint, CornerOf cornerOf) {
    if (faces == nullptr || count <= 0) return;
    std::vector<KeyedFace<Face>> drawn;
    for (int32_t k = 0; k < count; ++k) {
        Face face = faces[k];
        if (twoSidedBit) face.texture &= uint16_t(~kTwoSidedBit);
        const FaceFault fault = texturedFaceFault<N>(level, vertexCount, face);
        faults.count(fault);
        if (fault == FaceSound)
            drawn.push_back({int32_t(level.objectTextures[face.texture].page), &faces[k], face});
    }
    faults.drawnTexturedFaces += int32_t(drawn.size());
    std::sort(drawn.begin(), drawn.end(), comesBefore<Face>);
    for (const KeyedFace<Face>& keyed : drawn) {
        const ObjectTexture& texture = level.objectTextures[keyed.drawn.texture];
        BatchKey key;
        key.page = keyed.page;
        key.kind = faceKindOf(level, texture);
        key.doubleSided = twoSidedBit && (keyed.face->texture & kTwoSidedBit) != 0;
        FaceBatch& batch = geometry.batch(key);
        Corner corners[N];
        float normals[N][3], colours[N][3];
        for (int i = 0; i < N; ++i) {
            const ObjectTextureCorner& at = texture.corners[i];
            corners[i] = Corner{{0, 0, 0},
                                nullptr,
                                nullptr,
                                {cornerTexelPosition(at.xPixel, at.xFlag),
                                 cornerTexelPosition(at.yPixel, at.yFlag)},
                                0};
            cornerOf(keyed.face->vertices[i], corners[i], normals[i], colours[i]);
        }
        const uint32_t rect = geometry.addRect(rectOf<N>(texture, corners));
        for (Corner& corner : corners) corner.rect = rect;
        addFace<N>(batch, corners, true, geometry.skinned, joint, geometry.triangles);
    }
}

struct MeshCorners {
    const Level& level;
    const Mesh& mesh;
    const double* offset;
    MeshLighting lighting;
    bool lightColours;  // corners carry the grey of their light values

    void operator()(uint16_t v, Corner& corner, float normal[3], float colour[3]) const {
        const Vertex16& position = mesh.vertices[v];
        corner.position[0] = float(position.x + offset[0]);
        corner.position[1] = float(position.y + offset[1]);
        corner.position[2] = float(position.z + offset[2]);
        if (lighting == LitByNormals) {
            const Vertex16& n = mesh.normals[v];
            const double x = n.x / 16384.0, y = n.y / 16384.0, z = n.z / 16384.0;
            const double length = std::sqrt(x * x + y * y + z * z);
            if (length > 0) {
                normal[0] = float(x / length);
                normal[1] = float(y / length);
                normal[2] = float(z / length);
                corner.normal = normal;
            }
        }
        if (lightColours) {
            colour[0] = colour[1] = colour[2] =
                clampUnit(lightGrey(level.generation, mesh.vertexLights[v]));
            corner.colour = colour;
        }
    }
};

template <int N, typename Face>
void addMeshTexturedGroup(const MeshCorners& corners, const Face* faces, int32_t count,
                          uint16_t joint, ObjectGeometry& geometry, MeshFaults& faults) {
    // Light colours, as OpenGL clamps them; none for a TR3 group drawn at full brightness.
    MeshCorners group = corners;
    group.lightColours =
        corners.lighting == LitByLightValues &&
        !groupAtFullBrightness<N>(corners.level, corners.mesh.vertexCount, faces, count);
    addTexturedGroup<N>(corners.level, corners.mesh.vertexCount, faces, count,
                        twoSidedFlagged(corners.level), geometry, faults, joint, group);
}

template <int N, typename Face>
void addColouredGroup(const MeshCorners& source, const Face* faces, int32_t count, uint16_t joint,
                      ObjectGeometry& geometry, MeshFaults& faults) {
    if (faces == nullptr || count <= 0) return;
    const Mesh& mesh = source.mesh;
    std::vector<KeyedFace<Face>> drawn;
    for (int32_t k = 0; k < count; ++k) {
        const FaceFault fault = colouredFaceFault<N>(mesh.vertexCount, faces[k]);
        faults.count(fault);
        if (fault == FaceSound) drawn.push_back({kColouredFaces, &faces[k], faces[k]});
    }
    faults.drawnColouredFaces += int32_t(drawn.size());
    std::sort(drawn.begin(), drawn.end(), comesBefore<Face>);
    MeshCorners plain = source;
    plain.lightColours = false;
    for (const KeyedFace<Face>& keyed : drawn) {
        FaceBatch& batch = geometry.batch(BatchKey{});
        float colour[4];
        faceColour(source.level, keyed.face->texture, colour);
        // TR1 palettes may hold more than six bits; OpenGL clamps what it is given.
        for (float& component : colour) component = clampUnit(component);
        Corner corners[N];
        float normals[N][3], unused[3];
        for (int i = 0; i < N; ++i) {
            corners[i] = Corner{{0, 0, 0}, nullptr, nullptr, {0, 0}, 0};
            plain(keyed.face->vertices[i], corners[i], normals[i], unused);
            corners[i].colour = colour;
        }
        addFace<N>(batch, corners, false, geometry.skinned, joint, geometry.triangles);
    }
}

}  // namespace

void addMeshGeometry(const Level& level, const Mesh& mesh, const double offset[3], uint16_t joint,
                     ObjectGeometry& geometry, MeshFaults& faults) {
    const MeshCorners corners{level, mesh, offset, lightingOf(mesh), false};
    addMeshTexturedGroup<4>(corners, mesh.texturedQuads, mesh.texturedQuadCount, joint, geometry,
                            faults);
    addMeshTexturedGroup<3>(corners, mesh.texturedTriangles, mesh.texturedTriangleCount, joint,
                            geometry, faults);
    addColouredGroup<4>(corners, mesh.colouredQuads, mesh.colouredQuadCount, joint, geometry,
                        faults);
    addColouredGroup<3>(corners, mesh.colouredTriangles, mesh.colouredTriangleCount, joint,
                        geometry, faults);
}

void addRoomGeometry(const Level& level, const Room& room, ObjectGeometry& geometry,
                     MeshFaults& faults) {
    // Every room vertex carries its light: a colour per corner (a grey before TR5), no normals.
    const auto cornerOf = [&](uint16_t v, Corner& corner, float*, float colour[3]) {
        const RoomVertex& vertex = room.vertices[v];
        corner.position[0] = float(vertex.x);
        corner.position[1] = float(vertex.y);
        corner.position[2] = float(vertex.z);
        roomVertexColour(level.generation, room, v, colour);
        for (int c = 0; c < 3; ++c) colour[c] = clampUnit(colour[c]);
        corner.colour = colour;
    };
    // The reader has already taken bit 15 off room faces' texture words.
    addTexturedGroup<4>(level, room.vertexCount, room.quads, room.quadCount, false, geometry,
                        faults, 0, cornerOf);
    addTexturedGroup<3>(level, room.vertexCount, room.triangles, room.triangleCount, false,
                        geometry, faults, 0, cornerOf);
}

void addSpriteGeometry(const SpriteArea& area, const float position[3], float grey,
                       ObjectGeometry& geometry) {
    BatchKey key;
    key.page = area.page;
    key.kind = FaceKind::Sprite;
    key.doubleSided = true;
    FaceBatch& batch = geometry.batch(key);
    TexelRect rect;
    rect.page = area.page;
    rect.x = area.x;
    rect.y = area.y;
    rect.width = std::max(area.width, 1);
    rect.height = std::max(area.height, 1);
    const uint32_t number = geometry.addRect(rect);
    const float left = area.offsets[0], top = area.offsets[1];
    const float right = area.offsets[2], bottom = area.offsets[3];
    const float across[4] = {left, right, right, left};
    const float down[4] = {top, top, bottom, bottom};
    const float texelX[4] = {float(area.x), float(area.x + area.width),
                             float(area.x + area.width), float(area.x)};
    const float texelY[4] = {float(area.y), float(area.y), float(area.y + area.height),
                             float(area.y + area.height)};
    const float colour[3] = {grey, grey, grey};
    Corner corners[4];
    for (int c = 0; c < 4; ++c) {
        corners[c] = Corner{{position[0] + across[c], position[1] + down[c], position[2]},
                            nullptr,
                            colour,
                            {texelX[c], texelY[c]},
                            number};
    }
    addFace<4>(batch, corners, true, geometry.skinned, 0, geometry.triangles);
}
