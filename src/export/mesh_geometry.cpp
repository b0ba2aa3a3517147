// Mesh faces into glTF batches: the face rules decide which faces are drawn and how they are lit,
// the texel rules give their texture coordinates; quads are split into (0,1,2),(0,2,3) and every
// triangle is turned around, since the viewer's front faces are clockwise and glTF's are not.
#include "export/mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "level/level.h"
#include "model/texels.h"

namespace {

// A drawn face of one group with the key it is ordered by.
template <typename Face>
struct KeyedFace {
    int32_t page;
    const Face* face;
};

template <typename Face>
bool comesBefore(const KeyedFace<Face>& a, const KeyedFace<Face>& b) {
    if (a.page != b.page) return a.page < b.page;
    return std::memcmp(a.face, b.face, sizeof(Face)) < 0;
}

// One corner as glTF stores it; null pointers for what the corner lacks.
struct Corner {
    float position[3];
    const float* normal;  // null: the batch can have no normals
    const float* colour;
    const ObjectTextureCorner* texture;
};

// Appends one corner to the batch; returns its vertex number.
uint32_t addCorner(FaceBatch& batch, const Corner& corner, bool skinned, uint16_t joint) {
    const uint32_t number = uint32_t(batch.positions.size() / 3);
    batch.positions.insert(batch.positions.end(), corner.position, corner.position + 3);
    static const float kNoNormal[3] = {0, 0, 0};
    if (corner.normal == nullptr) batch.normalsUsable = false;
    const float* normal = corner.normal != nullptr ? corner.normal : kNoNormal;
    batch.normals.insert(batch.normals.end(), normal, normal + 3);
    if (corner.colour != nullptr) {
        batch.hasColours = true;
        batch.colours.insert(batch.colours.end(), corner.colour, corner.colour + 3);
    } else {
        batch.colours.insert(batch.colours.end(), {1.0f, 1.0f, 1.0f});
    }
    if (corner.texture != nullptr) {
        batch.texCoords.push_back(cornerTexCoord(corner.texture->xPixel, corner.texture->xFlag));
        batch.texCoords.push_back(cornerTexCoord(corner.texture->yPixel, corner.texture->yFlag));
    }
    if (skinned) batch.joints.push_back(joint);
    return number;
}

// The corners of an N-cornered face as triangles, each turned around for glTF's front side.
template <int N>
void addTriangles(FaceBatch& batch, const uint32_t (&corners)[N], int32_t& triangles) {
    for (int t = 0; t + 2 < N; ++t) {
        batch.indices.push_back(corners[0]);
        batch.indices.push_back(corners[t + 2]);
        batch.indices.push_back(corners[t + 1]);
        ++triangles;
    }
}

float clampUnit(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// The textured faces that texturedFaceFault passes for `vertexCount` vertices, into the batch of
// their page; `cornerOf(v, corner)` fills position, normal and colour of vertex v.
template <int N, typename Face, typename CornerOf>
void addTexturedGroup(const Level& level, int32_t vertexCount, const Face* faces, int32_t count,
                      ObjectGeometry& geometry, MeshFaults& faults, uint16_t joint,
                      CornerOf cornerOf) {
    if (faces == nullptr || count <= 0) return;
    std::vector<KeyedFace<Face>> drawn;
    for (int32_t k = 0; k < count; ++k) {
        const FaceFault fault = texturedFaceFault<N>(level, vertexCount, faces[k]);
        faults.count(fault);
        if (fault == FaceSound)
            drawn.push_back({int32_t(level.objectTextures[faces[k].texture].page), &faces[k]});
    }
    faults.drawnTexturedFaces += int32_t(drawn.size());
    std::sort(drawn.begin(), drawn.end(), comesBefore<Face>);
    for (const KeyedFace<Face>& keyed : drawn) {
        FaceBatch& batch = geometry.batches[keyed.page];
        batch.page = keyed.page;
        const ObjectTexture& texture = level.objectTextures[keyed.face->texture];
        uint32_t corners[N];
        for (int i = 0; i < N; ++i) {
            Corner corner{{0, 0, 0}, nullptr, nullptr, &texture.corners[i]};
            float normal[3], colour[3];
            cornerOf(keyed.face->vertices[i], corner, normal, colour);
            corners[i] = addCorner(batch, corner, geometry.skinned, joint);
        }
        addTriangles<N>(batch, corners, geometry.triangles);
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
    addTexturedGroup<N>(corners.level, corners.mesh.vertexCount, faces, count, geometry, faults,
                        joint, group);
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
        if (fault == FaceSound) drawn.push_back({kColouredFaces, &faces[k]});
    }
    faults.drawnColouredFaces += int32_t(drawn.size());
    std::sort(drawn.begin(), drawn.end(), comesBefore<Face>);
    MeshCorners plain = source;
    plain.lightColours = false;
    for (const KeyedFace<Face>& keyed : drawn) {
        FaceBatch& batch = geometry.batches[kColouredFaces];
        float colour[4];
        faceColour(source.level, keyed.face->texture, colour);
        // TR1 palettes may hold more than six bits; OpenGL clamps what it is given.
        for (float& component : colour) component = clampUnit(component);
        uint32_t corners[N];
        for (int i = 0; i < N; ++i) {
            Corner corner{{0, 0, 0}, nullptr, nullptr, nullptr};
            float normal[3], unused[3];
            plain(keyed.face->vertices[i], corner, normal, unused);
            corner.colour = colour;
            corners[i] = addCorner(batch, corner, geometry.skinned, joint);
        }
        addTriangles<N>(batch, corners, geometry.triangles);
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
    // Every room vertex carries its light value: a grey per corner, no normals.
    const auto cornerOf = [&](uint16_t v, Corner& corner, float*, float colour[3]) {
        const RoomVertex& vertex = room.vertices[v];
        corner.position[0] = float(vertex.x);
        corner.position[1] = float(vertex.y);
        corner.position[2] = float(vertex.z);
        colour[0] = colour[1] = colour[2] = clampUnit(roomVertexGrey(level.generation, vertex));
        corner.colour = colour;
    };
    addTexturedGroup<4>(level, room.vertexCount, room.quads, room.quadCount, geometry, faults, 0,
                        cornerOf);
    addTexturedGroup<3>(level, room.vertexCount, room.triangles, room.triangleCount, geometry,
                        faults, 0, cornerOf);
}

GltfPrimitive addBatchPrimitive(GltfDocument& document, const FaceBatch& batch, bool skinned) {
    GltfPrimitive primitive;
    primitive.attributes.push_back(
        {"POSITION", addFloatAccessor(document, batch.positions, "VEC3", kGltfArrayBuffer, true)});
    if (batch.normalsUsable) {
        primitive.attributes.push_back(
            {"NORMAL", addFloatAccessor(document, batch.normals, "VEC3", kGltfArrayBuffer, false)});
    }
    if (!batch.texCoords.empty()) {
        primitive.attributes.push_back(
            {"TEXCOORD_0",
             addFloatAccessor(document, batch.texCoords, "VEC2", kGltfArrayBuffer, false)});
    }
    if (batch.hasColours) {
        primitive.attributes.push_back({"COLOR_0", addFloatAccessor(document, batch.colours, "VEC3",
                                                                    kGltfArrayBuffer, false)});
    }
    if (skinned) {
        primitive.attributes.push_back({"JOINTS_0", addJointAccessor(document, batch.joints)});
        std::vector<float> weights(batch.joints.size() * 4, 0.0f);
        for (size_t i = 0; i < batch.joints.size(); ++i) weights[i * 4] = 1.0f;
        primitive.attributes.push_back(
            {"WEIGHTS_0", addFloatAccessor(document, weights, "VEC4", kGltfArrayBuffer, false)});
    }
    primitive.indices = addIndexAccessor(document, batch.indices);
    return primitive;
}
