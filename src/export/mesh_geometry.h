// The triangles of a level's meshes as glTF wants them: every face corner its own vertex, quads
// split in two, counter-clockwise fronts, faces grouped into one batch per texture page and one
// for coloured faces, with texture coordinates, light or face colours and normals by the face
// rules the render meshes are built with (model/face_rules.h, model/texels.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "export/gltf_document.h"
#include "model/face_rules.h"

struct Level;
struct Mesh;
struct Room;

// The batch of the coloured faces, which have no page.
constexpr int32_t kColouredFaces = -1;

// One future glTF primitive: per-corner arrays in step, three indices per triangle.
struct FaceBatch {
    int32_t page = kColouredFaces;
    std::vector<float> positions;  // xyz
    std::vector<float> normals;    // xyz, kept only while every corner has a usable normal
    bool normalsUsable = true;
    std::vector<float> colours;  // rgb; white for corners of faces that carry no colour
    bool hasColours = false;
    std::vector<float> texCoords;  // uv, textured batches only
    std::vector<uint16_t> joints;  // the joint of each corner, skinned geometry only
    std::vector<uint32_t> indices;
};

// The faces of one object. Batches are keyed by page, so they come out in page order with the
// coloured faces first (their key is -1); within a batch faces keep a fixed order (see
// addMeshGeometry).
struct ObjectGeometry {
    std::map<int32_t, FaceBatch> batches;
    bool skinned = false;
    int32_t triangles = 0;
};

// Adds the faces of `mesh` that can be drawn, each vertex moved by `offset` (and weighted to
// `joint` when the geometry is skinned); the faces left out go to `faults`. Faces are taken in the
// order of their contents (page, then vertices, then texture), not in the order the mesh holds
// them, so that the result does not depend on whether the viewer has already sorted the faces.
void addMeshGeometry(const Level& level, const Mesh& mesh, const double offset[3], uint16_t joint,
                     ObjectGeometry& geometry, MeshFaults& faults);

// Adds the quads and triangles of `room` that can be drawn, at their coordinates within the room
// (its position is left to its node), each corner grey from its light value by the room shading
// rule; the faces left out go to `faults`. Rooms have textured faces only, and no normals.
void addRoomGeometry(const Level& level, const Room& room, ObjectGeometry& geometry,
                     MeshFaults& faults);

// One glTF mesh of the batches, each with the material `materialOf` gives its page; returns the
// mesh's index, or kGltfNone when there are no faces.
template <typename MaterialOf>
int32_t addGeometryMesh(GltfDocument& document, const ObjectGeometry& geometry,
                        const std::string& name, MaterialOf materialOf);

// The primitive of one batch (used by addGeometryMesh).
GltfPrimitive addBatchPrimitive(GltfDocument& document, const FaceBatch& batch, bool skinned);

template <typename MaterialOf>
int32_t addGeometryMesh(GltfDocument& document, const ObjectGeometry& geometry,
                        const std::string& name, MaterialOf materialOf) {
    if (geometry.batches.empty()) return kGltfNone;
    GltfMesh mesh;
    mesh.name = name;
    for (const auto& [page, batch] : geometry.batches) {
        GltfPrimitive primitive = addBatchPrimitive(document, batch, geometry.skinned);
        primitive.material = materialOf(page);
        mesh.primitives.push_back(std::move(primitive));
    }
    document.meshes.push_back(std::move(mesh));
    return int32_t(document.meshes.size() - 1);
}
