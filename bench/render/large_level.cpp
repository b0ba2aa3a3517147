// The in-memory large TR4 level of the render benchmarks, from a fixed pseudo-random sequence so
// that every run measures the same level.
#include "large_level.h"

#include <cstdint>

namespace {

constexpr int kPages = 48;
constexpr int kMeshes = 2000;
// 64 object textures per page, 3072 in all: the range every face's texture index is drawn from.
constexpr int kObjectTextures = kPages * 64;

// A linear congruential sequence with a fixed seed, so every run draws the same numbers; next
// keeps the upper 24 bits of the state.
struct Sequence {
    uint32_t state = 12345;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int below(int limit) { return static_cast<int>(next() % static_cast<uint32_t>(limit)); }
    // Inclusive of both ends: between(24, 120) is 24 + below(97), so 24 to 120.
    int between(int low, int high) { return low + below(high - low + 1); }
};

template <typename T>
T* table(size_t count) {
    // Zero-filled, so fields the generator never sets, such as the coloured face counts, stay
    // zero.
    return static_cast<T*>(allocZeroed(sizeof(T) * count));
}

void fillMesh(Sequence& random, Mesh& mesh) {
    const int vertexCount = random.between(24, 120);
    mesh.vertexCount = static_cast<int16_t>(vertexCount);
    mesh.vertices = table<Vertex16>(vertexCount);
    for (int v = 0; v < vertexCount; ++v)
        mesh.vertices[v] = {static_cast<int16_t>(random.between(-512, 512)),
                            static_cast<int16_t>(random.between(-512, 512)),
                            static_cast<int16_t>(random.between(-512, 512))};
    mesh.normalCount = static_cast<int16_t>(vertexCount);
    // About 3 meshes in 10 get per-vertex lights instead of normals; either way normalCount
    // matches the vertex count.
    if (random.below(10) < 3) {
        mesh.vertexLights = table<int16_t>(vertexCount);
        for (int v = 0; v < vertexCount; ++v)
            mesh.vertexLights[v] = static_cast<int16_t>(random.between(0, 16384));
    } else {
        mesh.normals = table<Vertex16>(vertexCount);
        for (int v = 0; v < vertexCount; ++v) mesh.normals[v] = {0, -16384, 0};
    }
    mesh.texturedQuadCount = static_cast<int16_t>(random.between(20, 90));
    mesh.texturedQuads = table<Quad>(mesh.texturedQuadCount);
    for (int k = 0; k < mesh.texturedQuadCount; ++k) {
        Quad& quad = mesh.texturedQuads[k];
        // Indices are drawn below vertexCount, so every face corner names an existing vertex.
        for (uint16_t& vertex : quad.vertices) vertex = static_cast<uint16_t>(random.below(vertexCount));
        quad.texture = static_cast<uint16_t>(random.below(kObjectTextures));
    }
    mesh.texturedTriangleCount = static_cast<int16_t>(random.between(5, 40));
    mesh.texturedTriangles = table<Triangle>(mesh.texturedTriangleCount);
    for (int k = 0; k < mesh.texturedTriangleCount; ++k) {
        Triangle& triangle = mesh.texturedTriangles[k];
        for (uint16_t& vertex : triangle.vertices)
            vertex = static_cast<uint16_t>(random.below(vertexCount));
        triangle.texture = static_cast<uint16_t>(random.below(kObjectTextures));
    }
}

}  // namespace

Level* makeLargeRenderLevel() {
    Sequence random;
    Level* level = table<Level>(1);
    level->generation = 4;
    level->pageCount = kPages;
    level->pages16 = table<uint16_t>(static_cast<size_t>(kPages) * kPagePixels);
    for (size_t i = 0; i < static_cast<size_t>(kPages) * kPagePixels; ++i)
        level->pages16[i] = static_cast<uint16_t>(random.next() | (random.below(8) ? 0x8000 : 0));

    level->objectTextureCount = kObjectTextures;
    level->objectTextures = table<ObjectTexture>(kObjectTextures);
    for (int i = 0; i < kObjectTextures; ++i) {
        ObjectTexture& texture = level->objectTextures[i];
        texture.page = static_cast<uint16_t>(random.below(kPages));
        // Attribute 2 for about one object texture in 10, 0 for the rest.
        texture.attribute = random.below(10) == 0 ? 2 : 0;
        // Multiples of 32 from 0 to 192, so the 32-by-32 square's far edge, at most 223, fits in a
        // byte.
        const int x = random.below(7) * 32, y = random.below(7) * 32;
        const int corners[4][2] = {{x, y}, {x + 31, y}, {x + 31, y + 31}, {x, y + 31}};
        for (int c = 0; c < 4; ++c) {
            // Corners on the far edge get flag 255, those on the near edge 1: with x = 64 the x
            // pixels are 64, 95, 95, 64 and the flags 1, 255, 255, 1.
            texture.corners[c].xFlag = corners[c][0] > x ? 255 : 1;
            texture.corners[c].xPixel = static_cast<uint8_t>(corners[c][0]);
            texture.corners[c].yFlag = corners[c][1] > y ? 255 : 1;
            texture.corners[c].yPixel = static_cast<uint8_t>(corners[c][1]);
        }
    }

    level->meshCount = kMeshes;
    level->meshes = table<Mesh>(kMeshes);
    for (int m = 0; m < kMeshes; ++m) fillMesh(random, level->meshes[m]);
    return level;
}

long long faceCornerCount(const Level& level) {
    long long corners = 0;
    for (uint32_t m = 0; m < level.meshCount; ++m) {
        const Mesh& mesh = level.meshes[m];
        // Four corners per quad and three per triangle: a mesh with 20 quads and 5 triangles adds
        // 95.
        corners += 4LL * (mesh.texturedQuadCount + mesh.colouredQuadCount) +
                   3LL * (mesh.texturedTriangleCount + mesh.colouredTriangleCount);
    }
    return corners;
}
