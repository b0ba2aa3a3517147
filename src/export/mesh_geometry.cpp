// Mesh faces into glTF batches: the face rules decide which faces are drawn and how they are lit,
// the texel rules give their texture coordinates; quads are split into (0,1,2),(0,2,3) and every
// triangle is turned around, since the viewer's front faces are clockwise and glTF's are not.
#include "export/mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "level/level.h"
#include "render/texels.h"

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

struct CornerSource {
    const Level& level;
    const Mesh& mesh;
    const double* offset;
    uint16_t joint;
    MeshLighting lighting;
    bool skinned;
};

// Appends one corner of a face to the batch; returns its vertex number.
uint32_t addCorner(FaceBatch& batch, const CornerSource& source, uint16_t v, const float colour[3],
                   const ObjectTextureCorner* corner) {
    const uint32_t number = uint32_t(batch.positions.size() / 3);
    const Vertex16& position = source.mesh.vertices[v];
    batch.positions.push_back(float(position.x + source.offset[0]));
    batch.positions.push_back(float(position.y + source.offset[1]));
    batch.positions.push_back(float(position.z + source.offset[2]));

    float normal[3] = {0, 0, 0};
    if (source.lighting == LitByNormals) {
        const Vertex16& n = source.mesh.normals[v];
        const double x = n.x / 16384.0, y = n.y / 16384.0, z = n.z / 16384.0;
        const double length = std::sqrt(x * x + y * y + z * z);
        if (length > 0) {
            normal[0] = float(x / length);
            normal[1] = float(y / length);
            normal[2] = float(z / length);
        } else {
            batch.normalsUsable = false;
        }
    } else {
        batch.normalsUsable = false;
    }
    batch.normals.insert(batch.normals.end(), normal, normal + 3);

    if (colour != nullptr) {
        batch.hasColours = true;
        batch.colours.insert(batch.colours.end(), colour, colour + 3);
    } else {
        batch.colours.insert(batch.colours.end(), {1.0f, 1.0f, 1.0f});
    }
    if (corner != nullptr) {
        batch.texCoords.push_back(cornerTexCoord(corner->xPixel, corner->xFlag));
        batch.texCoords.push_back(cornerTexCoord(corner->yPixel, corner->yFlag));
    }
    if (source.skinned) batch.joints.push_back(source.joint);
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

template <int N, typename Face>
void addTexturedGroup(const CornerSource& source, const Face* faces, int32_t count,
                      ObjectGeometry& geometry, MeshFaults& faults) {
    if (faces == nullptr || count <= 0) return;
    const Level& level = source.level;
    const Mesh& mesh = source.mesh;
    std::vector<KeyedFace<Face>> drawn;
    for (int32_t k = 0; k < count; ++k) {
        const FaceFault fault = texturedFaceFault<N>(level, mesh.vertexCount, faces[k]);
        faults.count(fault);
        if (fault == FaceSound)
            drawn.push_back({int32_t(level.objectTextures[faces[k].texture].page), &faces[k]});
    }
    faults.drawnTexturedFaces += int32_t(drawn.size());
    std::sort(drawn.begin(), drawn.end(), comesBefore<Face>);

    // Light colours, as OpenGL clamps them; none for a TR3 group drawn at full brightness.
    const bool lightColours = source.lighting == LitByLightValues &&
                              !groupAtFullBrightness<N>(level, mesh.vertexCount, faces, count);
    for (const KeyedFace<Face>& keyed : drawn) {
        FaceBatch& batch = geometry.batches[keyed.page];
        batch.page = keyed.page;
        const ObjectTexture& texture = level.objectTextures[keyed.face->texture];
        uint32_t corners[N];
        for (int i = 0; i < N; ++i) {
            const uint16_t v = keyed.face->vertices[i];
            float grey[3];
            if (lightColours)
                grey[0] = grey[1] = grey[2] =
                    clampUnit(lightGrey(level.generation, mesh.vertexLights[v]));
            corners[i] =
                addCorner(batch, source, v, lightColours ? grey : nullptr, &texture.corners[i]);
        }
        addTriangles<N>(batch, corners, geometry.triangles);
    }
}

template <int N, typename Face>
void addColouredGroup(const CornerSource& source, const Face* faces, int32_t count,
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
    for (const KeyedFace<Face>& keyed : drawn) {
        FaceBatch& batch = geometry.batches[kColouredFaces];
        float colour[4];
        faceColour(source.level, keyed.face->texture, colour);
        // TR1 palettes may hold more than six bits; OpenGL clamps what it is given.
        for (float& component : colour) component = clampUnit(component);
        uint32_t corners[N];
        for (int i = 0; i < N; ++i)
            corners[i] = addCorner(batch, source, keyed.face->vertices[i], colour, nullptr);
        addTriangles<N>(batch, corners, geometry.triangles);
    }
}

}  // namespace

void addMeshGeometry(const Level& level, const Mesh& mesh, const double offset[3], uint16_t joint,
                     ObjectGeometry& geometry, MeshFaults& faults) {
    const CornerSource source{level, mesh, offset, joint, lightingOf(mesh), geometry.skinned};
    addTexturedGroup<4>(source, mesh.texturedQuads, mesh.texturedQuadCount, geometry, faults);
    addTexturedGroup<3>(source, mesh.texturedTriangles, mesh.texturedTriangleCount, geometry,
                        faults);
    addColouredGroup<4>(source, mesh.colouredQuads, mesh.colouredQuadCount, geometry, faults);
    addColouredGroup<3>(source, mesh.colouredTriangles, mesh.colouredTriangleCount, geometry,
                        faults);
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
