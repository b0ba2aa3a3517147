// The triangles of a level's meshes, rooms and sprites as glTF wants them: every face corner its
// own vertex, quads split in two, counter-clockwise fronts, faces grouped into one batch per kind
// of material (opaque, alpha-tested, additive, coloured; one- or two-sided; and per page when the
// file keeps whole pages), with texel positions, the texel rectangle each corner samples, light or
// face colours and normals by the face rules the render meshes are built with
// (model/face_rules.h, model/texels.h). Where the texels end up (an atlas or whole pages) is the
// document's business (export/texture_layout.h).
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
struct SpriteArea;

// The page of the coloured faces' batch, which have none.
constexpr int32_t kColouredFaces = -1;

// What a face is drawn as, which decides its material. Opaque faces ignore the texels' alpha,
// alpha-tested faces drop texels of alpha below one half, additive faces (TR3/TR4 attribute 2) blend
// by their texels' alpha, which follows their brightness; sprites are alpha-tested and seen from
// both sides.
enum class FaceKind : uint8_t { Coloured, Opaque, AlphaTested, Additive, Sprite };

// The kind of a textured face of object texture `texture`.
FaceKind faceKindOf(const Level& level, const ObjectTexture& texture);

struct BatchKey {
    int32_t page = kColouredFaces;  // kColouredFaces too for textured batches of every page
    FaceKind kind = FaceKind::Coloured;
    bool doubleSided = false;
    bool operator<(const BatchKey& other) const;
};

// A rectangle of texels on a page, which an atlas holds.
struct TexelRect {
    int32_t page = 0;
    int32_t x = 0, y = 0, width = 1, height = 1;
    bool operator<(const TexelRect& other) const;
    bool operator==(const TexelRect& other) const;
};

// One future glTF primitive: per-corner arrays in step, three indices per triangle.
struct FaceBatch {
    BatchKey key;
    std::vector<float> positions;  // xyz
    std::vector<float> normals;    // xyz, one per corner (the face's where the level has none)
    bool hasNormals = false;       // some corner had a normal of its own
    std::vector<float> colours;    // rgb; white for corners of faces that carry no colour
    bool hasColours = false;
    std::vector<float> texels;     // textured batches: the corner's position on its page, in texels
    std::vector<uint32_t> rects;   // ... and the rectangle it samples (ObjectGeometry::rects)
    std::vector<uint16_t> joints;  // the joint of each corner, skinned geometry only
    std::vector<uint32_t> indices;
};

// The faces of one object. Batches come out in the order of their keys, coloured faces first;
// within a batch faces keep a fixed order (see addMeshGeometry).
struct ObjectGeometry {
    std::map<BatchKey, FaceBatch> batches;
    bool skinned = false;
    bool batchByPage = false;  // one batch per page too (a file with whole pages)
    int32_t triangles = 0;
    // Every texel rectangle the faces sample, each once.
    std::vector<TexelRect> rects;
    std::map<TexelRect, uint32_t> rectNumbers;

    uint32_t addRect(const TexelRect& rect);
    FaceBatch& batch(BatchKey key);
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

// Adds a sprite as an upright quad of its own size and texels at `position`, facing +Z: its
// corners lie at the area's left, top, right and bottom offsets in X and Y (Y downwards, as in
// the level); `grey` shades it.
void addSpriteGeometry(const SpriteArea& area, const float position[3], float grey,
                       ObjectGeometry& geometry);
