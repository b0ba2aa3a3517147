// The build of one `RenderMesh` from a mesh of the level: faces sorted by page, per-corner arrays,
// light and face colours by the face rules (model/face_rules.h). Plain code; the textured faces
// are filled by the build shared with rooms (render/face_build.h). Relies on the level of the
// render settings and the zero-filling allocation.
#include "level/level.h"
#include "render/face_build.h"
#include "render/render.h"

namespace {

// Returns one RGBA per mesh vertex, indexed by vertex number rather than by corner, with alpha 1.
// Returns null when the mesh has no vertices. It is only called for LitByLightValues meshes, and
// reads vertexLights for every vertex.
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

// The stored components are divided by 16384, so 16384 becomes 1.0 and −8192 becomes −0.5.
void copyNormal(const Mesh& mesh, uint16_t v, float* out) {
    out[0] = mesh.normals[v].x / 16384.0f;
    out[1] = mesh.normals[v].y / 16384.0f;
    out[2] = mesh.normals[v].z / 16384.0f;
}

template <int N, typename Face>
void buildTexturedGroup(const RenderSettings& settings, const Mesh& mesh, const Face* faces,
                        int32_t count, MeshLighting lighting, const float* lightColours,
                        TexturedFaceGroup& group, MeshFaults& faults) {
    // Colours exist only for LitByLightValues and normals only for LitByNormals, so a group gets
    // at most one of the two.
    const CornerArrays arrays{lighting == LitByLightValues, lighting == LitByNormals};
    const Level& level = *settings.level;
    buildTexturedFaces<N>(settings, mesh.vertexCount, faces, count, arrays, group, faults,
                          [&](uint16_t v, float* position, float* colour, float* normal) {
                              // Copies the corner's vertex's four light floats from the per-vertex
                              // table into the per-corner colour slot.
                              if (colour != nullptr)
                                  for (int c = 0; c < 4; ++c) colour[c] = lightColours[v * 4 + c];
                              if (normal != nullptr) copyNormal(mesh, v, normal);
                              copyPosition(mesh, v, position);
                          });

    // When groupAtFullBrightness holds for these faces, the colour array is freed and nulled. With
    // no normals either, drawTexturedGroup then draws the group in plain white.
    if (groupAtFullBrightness<N>(level, mesh.vertexCount, faces, count)) {
        freeIfSet(group.colourArray);
        group.colourArray = nullptr;
    }
}

// Coloured faces use no light colours. They get normals only for LitByNormals, and one colour per
// face from faceColour.
template <int N, typename Face>
void buildColouredGroup(const Level& level, const Mesh& mesh, const Face* faces, int32_t count,
                        MeshLighting lighting, ColouredFaceGroup& group, MeshFaults& faults) {
    if (faces == nullptr || count <= 0) return;
    const auto faultOf = [&](const Face& face) {
        return colouredFaceFault<N>(mesh.vertexCount, face);
    };
    const int32_t drawn = countDrawnFaces(faces, count, faultOf, faults);
    faults.drawnColouredFaces += drawn;
    if (drawn == 0) return;

    const size_t corners = static_cast<size_t>(drawn) * N;
    group.faceCount = drawn;
    if (lighting == LitByNormals) group.normalArray = allocFloats(corners * 3);
    group.vertexArray = allocFloats(corners * 3);
    group.faceColours = allocFloats(static_cast<size_t>(drawn) * 4);

    // k counts only the faces that pass. Because the same faultOf is used here and by
    // countDrawnFaces, k ends equal to drawn and stays within the allocated arrays.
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

// Returns null when there is no level or meshIndex is out of range. Sorting rewrites the level's
// mesh face arrays in place before the build, so faceTextures comes out grouped by page.
RenderMesh* buildMeshRenderMesh(const RenderSettings& settings, uint32_t meshIndex) {
    const Level* level = settings.level;
    if (level == nullptr || meshIndex >= level->meshCount) return nullptr;
    Mesh& mesh = level->meshes[meshIndex];

    sortFacesByPage(*level, mesh.texturedQuads, mesh.texturedQuadCount);
    sortFacesByPage(*level, mesh.texturedTriangles, mesh.texturedTriangleCount);

    const MeshLighting lighting = lightingOf(mesh);
    // Built only for LitByLightValues. The groups copy from it, and it is freed once all four
    // groups are built.
    float* lightColours = lighting == LitByLightValues ? buildLightColours(*level, mesh) : nullptr;

    // Zero-filled, so a group that is skipped keeps faceCount 0 and null arrays, which the drawing
    // treats as empty.
    RenderMesh* renderMesh = static_cast<RenderMesh*>(allocZeroed(sizeof(RenderMesh)));
    // Collects the faults of all four groups. tallyMeshFaults then adds them to the process-wide
    // renderBuildFaults.
    MeshFaults faults;
    buildTexturedGroup<4>(settings, mesh, mesh.texturedQuads, mesh.texturedQuadCount, lighting,
                          lightColours, renderMesh->texturedQuadGroup, faults);
    buildTexturedGroup<3>(settings, mesh, mesh.texturedTriangles, mesh.texturedTriangleCount,
                          lighting, lightColours, renderMesh->texturedTriangleGroup, faults);
    buildColouredGroup<4>(*level, mesh, mesh.colouredQuads, mesh.colouredQuadCount, lighting,
                          renderMesh->colouredQuadGroup, faults);
    buildColouredGroup<3>(*level, mesh, mesh.colouredTriangles, mesh.colouredTriangleCount,
                          lighting, renderMesh->colouredTriangleGroup, faults);
    tallyMeshFaults(renderBuildFaults, mesh, faults);

    freeIfSet(lightColours);
    return renderMesh;
}
