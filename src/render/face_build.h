// What the render-mesh builds of meshes and of rooms share: faces sorted by page, the faces that
// can be drawn counted (the others tallied by their fault), and a textured group filled corner by
// corner with its page textures and texture coordinates. Internal to src/render; relies on the
// face rules and on `faceTextureLookup`.
#pragma once

#include <cstddef>

#include "level/level.h"
#include "render/render.h"

// Sorts faces by the page of their object texture, in place; faces without one go last.
void sortFacesByPage(const Level& level, Quad* faces, int32_t count);
void sortFacesByPage(const Level& level, Triangle* faces, int32_t count);

float* allocFloats(size_t count);

// Counts the faces of a group that can be drawn, and tallies each other one under its fault;
// the arrays are then allocated once, at the size of the faces drawn.
template <typename Face, typename FaultOf>
int32_t countDrawnFaces(const Face* faces, int32_t count, FaultOf faultOf, MeshFaults& faults) {
    int32_t drawn = 0;
    for (int32_t k = 0; k < count; ++k) {
        const FaceFault fault = faultOf(faces[k]);
        if (fault == FaceSound) ++drawn;
        faults.count(fault);
    }
    return drawn;
}

// Which per-corner arrays a textured group gets besides positions and texture coordinates.
struct CornerArrays {
    bool colours;
    bool normals;
};

// Fills `group` with the faces that texturedFaceFault passes for `vertexCount` vertices: a page
// texture per face, texture coordinates from the object texture's corners, and for each corner
// `cornerOf(v, position, colour, normal)`, which writes what vertex v gives (colour and normal are
// null when the group has no such array). Adds the faces drawn to `faults.drawnTexturedFaces`.
template <int N, typename Face, typename CornerOf>
void buildTexturedFaces(const RenderSettings& settings, int32_t vertexCount, const Face* faces,
                        int32_t count, CornerArrays arrays, TexturedFaceGroup& group,
                        MeshFaults& faults, CornerOf cornerOf) {
    if (faces == nullptr || count <= 0) return;
    const Level& level = *settings.level;
    const auto faultOf = [&](const Face& face) {
        return texturedFaceFault<N>(level, vertexCount, face);
    };
    const int32_t drawn = countDrawnFaces(faces, count, faultOf, faults);
    faults.drawnTexturedFaces += drawn;
    if (drawn == 0) return;

    const size_t corners = static_cast<size_t>(drawn) * N;
    group.faceCount = drawn;
    if (arrays.colours) group.colourArray = allocFloats(corners * 4);
    if (arrays.normals) group.normalArray = allocFloats(corners * 3);
    group.vertexArray = allocFloats(corners * 3);
    group.texCoordArray = allocFloats(corners * 2);
    group.faceTextures =
        static_cast<GLuint*>(allocZeroed(sizeof(GLuint) * static_cast<size_t>(drawn)));

    int32_t k = 0;
    for (int32_t f = 0; f < count; ++f) {
        const Face& face = faces[f];
        if (faultOf(face) != FaceSound) continue;
        const ObjectTexture& texture = level.objectTextures[face.texture];
        group.faceTextures[k] = faceTextureLookup(settings, face.texture);
        for (int i = 0; i < N; ++i) {
            const size_t e = static_cast<size_t>(k) * N + i;
            cornerOf(face.vertices[i], group.vertexArray + e * 3,
                     group.colourArray != nullptr ? group.colourArray + e * 4 : nullptr,
                     group.normalArray != nullptr ? group.normalArray + e * 3 : nullptr);
            const ObjectTextureCorner& corner = texture.corners[i];
            group.texCoordArray[e * 2 + 0] = cornerTexCoord(corner.xPixel, corner.xFlag);
            group.texCoordArray[e * 2 + 1] = cornerTexCoord(corner.yPixel, corner.yFlag);
        }
        ++k;
    }
}
