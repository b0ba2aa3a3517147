// The build of one `RenderMesh` from a mesh of the level: faces sorted by page, per-corner arrays,
// light and face colours by the face rules (render/face_rules.h). Plain code; the face textures
// come through `faceTextureLookup`. Relies on the `Level` of the viewer and the zero-filling
// allocation.
#include <cstdlib>

#include "level/level.h"
#include "render/render.h"
#include "viewer/viewer_state.h"

namespace {

constexpr uint32_t kPageAfterAll = 0x10000;  // sorts faces without an object texture last

// qsort gives its comparison no context, so the object textures of the level being built sit here.
const Level* sortLevel = nullptr;

uint32_t pageOfFace(uint16_t texture) {
    return texture < sortLevel->objectTextureCount ? sortLevel->objectTextures[texture].page
                                                   : kPageAfterAll;
}

template <typename Face>
int compareFacePages(const void* a, const void* b) {
    const uint32_t pageA = pageOfFace(static_cast<const Face*>(a)->texture);
    const uint32_t pageB = pageOfFace(static_cast<const Face*>(b)->texture);
    return (pageA > pageB) - (pageA < pageB);
}

template <typename Face>
void sortFacesByPage(const Level& level, Face* faces, int32_t count) {
    if (faces == nullptr || count <= 1) return;
    sortLevel = &level;
    std::qsort(faces, static_cast<size_t>(count), sizeof(Face), compareFacePages<Face>);
    sortLevel = nullptr;
}

float* allocFloats(size_t count) { return static_cast<float*>(allocZeroed(sizeof(float) * count)); }

float* buildLightColours(const Level& level, const Mesh& mesh) {
    const int32_t count = mesh.vertexCount;
    if (count <= 0) return nullptr;
    float* colours = allocFloats(4 * static_cast<size_t>(count));
    for (int32_t v = 0; v < count; ++v) {
        const float grey = lightGrey(level.generation, mesh.vertexLights[v]);
        colours[v * 4 + 0] = grey;
        colours[v * 4 + 1] = grey;
        colours[v * 4 + 2] = grey;
        colours[v * 4 + 3] = 1.0f;
    }
    return colours;
}

void copyPosition(const Mesh& mesh, uint16_t v, float* out) {
    out[0] = mesh.vertices[v].x;
    out[1] = mesh.vertices[v].y;
    out[2] = mesh.vertices[v].z;
}

void copyNormal(const Mesh& mesh, uint16_t v, float* out) {
    out[0] = mesh.normals[v].x / 16384.0f;
    out[1] = mesh.normals[v].y / 16384.0f;
    out[2] = mesh.normals[v].z / 16384.0f;
}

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

template <int N, typename Face>
void buildTexturedGroup(const Level& level, const Mesh& mesh, const Face* faces, int32_t count,
                        MeshLighting lighting, const float* lightColours, TexturedFaceGroup& group,
                        MeshFaults& faults) {
    if (faces == nullptr || count <= 0) return;
    const auto faultOf = [&](const Face& face) { return texturedFaceFault<N>(level, mesh.vertexCount, face); };
    const int32_t drawn = countDrawnFaces(faces, count, faultOf, faults);
    faults.drawnTexturedFaces += drawn;
    if (drawn == 0) return;

    const size_t corners = static_cast<size_t>(drawn) * N;
    group.faceCount = drawn;
    if (lighting == LitByLightValues) group.colourArray = allocFloats(corners * 4);
    if (lighting == LitByNormals) group.normalArray = allocFloats(corners * 3);
    group.vertexArray = allocFloats(corners * 3);
    group.texCoordArray = allocFloats(corners * 2);
    group.faceTextures =
        static_cast<GLuint*>(allocZeroed(sizeof(GLuint) * static_cast<size_t>(drawn)));

    int32_t k = 0;
    for (int32_t f = 0; f < count; ++f) {
        const Face& face = faces[f];
        if (faultOf(face) != FaceSound) continue;
        const ObjectTexture& texture = level.objectTextures[face.texture];
        group.faceTextures[k] = faceTextureLookup(face.texture);
        for (int i = 0; i < N; ++i) {
            const size_t e = static_cast<size_t>(k) * N + i;
            const uint16_t v = face.vertices[i];
            if (group.colourArray != nullptr)
                for (int c = 0; c < 4; ++c) group.colourArray[e * 4 + c] = lightColours[v * 4 + c];
            if (group.normalArray != nullptr) copyNormal(mesh, v, group.normalArray + e * 3);
            copyPosition(mesh, v, group.vertexArray + e * 3);
            const ObjectTextureCorner& corner = texture.corners[i];
            group.texCoordArray[e * 2 + 0] = cornerTexCoord(corner.xPixel, corner.xFlag);
            group.texCoordArray[e * 2 + 1] = cornerTexCoord(corner.yPixel, corner.yFlag);
        }
        ++k;
    }

    if (groupAtFullBrightness<N>(level, mesh.vertexCount, faces, count)) {
        freeIfSet(group.colourArray);
        group.colourArray = nullptr;
    }
}

template <int N, typename Face>
void buildColouredGroup(const Level& level, const Mesh& mesh, const Face* faces, int32_t count,
                        MeshLighting lighting, ColouredFaceGroup& group, MeshFaults& faults) {
    if (faces == nullptr || count <= 0) return;
    const auto faultOf = [&](const Face& face) { return colouredFaceFault<N>(mesh.vertexCount, face); };
    const int32_t drawn = countDrawnFaces(faces, count, faultOf, faults);
    faults.drawnColouredFaces += drawn;
    if (drawn == 0) return;

    const size_t corners = static_cast<size_t>(drawn) * N;
    group.faceCount = drawn;
    if (lighting == LitByNormals) group.normalArray = allocFloats(corners * 3);
    group.vertexArray = allocFloats(corners * 3);
    group.faceColours = allocFloats(static_cast<size_t>(drawn) * 4);

    int32_t k = 0;
    for (int32_t f = 0; f < count; ++f) {
        const Face& face = faces[f];
        if (faultOf(face) != FaceSound) continue;
        for (int i = 0; i < N; ++i) {
            const size_t e = static_cast<size_t>(k) * N + i;
            const uint16_t v = face.vertices[i];
            if (group.normalArray != nullptr) copyNormal(mesh, v, group.normalArray + e * 3);
            copyPosition(mesh, v, group.vertexArray + e * 3);
        }
        faceColour(level, face.texture, group.faceColours + static_cast<size_t>(k) * 4);
        ++k;
    }
}

}  // namespace

RenderMesh* buildMeshRenderMesh(uint32_t meshIndex) {
    const Level* level = viewer.level;
    if (level == nullptr || meshIndex >= level->meshCount) return nullptr;
    Mesh& mesh = level->meshes[meshIndex];

    sortFacesByPage(*level, mesh.texturedQuads, mesh.texturedQuadCount);
    sortFacesByPage(*level, mesh.texturedTriangles, mesh.texturedTriangleCount);

    const MeshLighting lighting = lightingOf(mesh);
    float* lightColours = lighting == LitByLightValues ? buildLightColours(*level, mesh) : nullptr;

    RenderMesh* renderMesh = static_cast<RenderMesh*>(allocZeroed(sizeof(RenderMesh)));
    MeshFaults faults;
    buildTexturedGroup<4>(*level, mesh, mesh.texturedQuads, mesh.texturedQuadCount, lighting,
                          lightColours, renderMesh->texturedQuadGroup, faults);
    buildTexturedGroup<3>(*level, mesh, mesh.texturedTriangles, mesh.texturedTriangleCount,
                          lighting, lightColours, renderMesh->texturedTriangleGroup, faults);
    buildColouredGroup<4>(*level, mesh, mesh.colouredQuads, mesh.colouredQuadCount, lighting,
                          renderMesh->colouredQuadGroup, faults);
    buildColouredGroup<3>(*level, mesh, mesh.colouredTriangles, mesh.colouredTriangleCount,
                          lighting, renderMesh->colouredTriangleGroup, faults);
    tallyMeshFaults(renderBuildFaults, mesh, faults);

    freeIfSet(lightColours);
    return renderMesh;
}
