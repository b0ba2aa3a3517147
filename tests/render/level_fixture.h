// Small levels built in memory for the render tests: meshes, object textures, palettes and pages
// described with vectors, wired into a `Level` whose tables point into them.
// Relies only on the `Level` record; the fixture owns every array it hands out.
#pragma once

#include <cstdint>
#include <vector>

#include "level/level.h"

namespace renderfixture {

struct MeshShape {
    std::vector<Vertex16> vertices;
    std::vector<Vertex16> normals;   // the mesh is lit by normals when these are given
    std::vector<int16_t> lights;     // ... and by light values when these are given
    std::vector<Quad> texturedQuads;
    std::vector<Triangle> texturedTriangles;
    std::vector<Quad> colouredQuads;
    std::vector<Triangle> colouredTriangles;
};

// Corners in the order x-flag, x-pixel, y-flag, y-pixel.
inline ObjectTexture objectTexture(uint16_t page, uint16_t attribute = 0,
                                   ObjectTextureCorner c0 = {0, 0, 0, 0},
                                   ObjectTextureCorner c1 = {255, 255, 0, 0},
                                   ObjectTextureCorner c2 = {255, 255, 255, 255},
                                   ObjectTextureCorner c3 = {0, 0, 255, 255}) {
    ObjectTexture texture{};
    texture.attribute = attribute;
    texture.page = page;
    texture.corners[0] = c0;
    texture.corners[1] = c1;
    texture.corners[2] = c2;
    texture.corners[3] = c3;
    return texture;
}

// Four vertices of a square in the z = 0 plane, with normals or light values.
inline MeshShape squareMesh() {
    MeshShape mesh;
    mesh.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    mesh.normals = {{0, 0, 16384}, {0, 0, 16384}, {0, 0, 16384}, {0, 0, 16384}};
    return mesh;
}

class LevelFixture {
public:
    explicit LevelFixture(int32_t generation, int32_t pageCount = 1) {
        level.generation = generation;
        pages.assign(static_cast<size_t>(pageCount) * kPagePixels, 0);
    }
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    Level level{};
    std::vector<uint16_t> pages;
    std::vector<uint32_t> pages32;  // TR5's 32-bit pages, when given (as many as `pages`)
    std::vector<ObjectTexture> objectTextures;
    std::vector<MeshShape> meshShapes;

    // Points the level's tables at the vectors; call again after changing any of them.
    Level& wire() {
        level.pageCount = static_cast<int32_t>(pages.size() / kPagePixels);
        level.pages16 = pages.empty() ? nullptr : pages.data();
        level.pages32 = pages32.empty() ? nullptr : pages32.data();
        level.objectTextureCount = static_cast<uint32_t>(objectTextures.size());
        level.objectTextures = objectTextures.empty() ? nullptr : objectTextures.data();
        meshes.assign(meshShapes.size(), Mesh{});
        for (size_t m = 0; m < meshShapes.size(); ++m) wireMesh(meshShapes[m], meshes[m]);
        level.meshCount = static_cast<uint32_t>(meshes.size());
        level.meshes = meshes.empty() ? nullptr : meshes.data();
        return level;
    }

    uint16_t& texel(int32_t page, int x, int y) { return pages[texelIndex(page, x, y)]; }
    // A texel of the 32-bit pages, which are made (all zero) the first time one is asked for.
    uint32_t& texel32(int32_t page, int x, int y) {
        pages32.resize(pages.size(), 0);
        return pages32[texelIndex(page, x, y)];
    }

private:
    std::vector<Mesh> meshes;

    static size_t texelIndex(int32_t page, int x, int y) {
        return static_cast<size_t>(page) * kPagePixels + static_cast<size_t>(y) * kPageSide + x;
    }

    template <typename T>
    static T* dataOrNull(std::vector<T>& values) {
        return values.empty() ? nullptr : values.data();
    }

    static void wireMesh(MeshShape& shape, Mesh& mesh) {
        mesh.vertexCount = static_cast<int16_t>(shape.vertices.size());
        mesh.vertices = dataOrNull(shape.vertices);
        if (!shape.lights.empty()) {
            mesh.normalCount = static_cast<int16_t>(shape.lights.size());
            mesh.vertexLights = shape.lights.data();
        } else {
            mesh.normalCount = static_cast<int16_t>(shape.normals.size());
            mesh.normals = dataOrNull(shape.normals);
        }
        mesh.texturedQuadCount = static_cast<int16_t>(shape.texturedQuads.size());
        mesh.texturedQuads = dataOrNull(shape.texturedQuads);
        mesh.texturedTriangleCount = static_cast<int16_t>(shape.texturedTriangles.size());
        mesh.texturedTriangles = dataOrNull(shape.texturedTriangles);
        mesh.colouredQuadCount = static_cast<int16_t>(shape.colouredQuads.size());
        mesh.colouredQuads = dataOrNull(shape.colouredQuads);
        mesh.colouredTriangleCount = static_cast<int16_t>(shape.colouredTriangles.size());
        mesh.colouredTriangles = dataOrNull(shape.colouredTriangles);
    }
};

}  // namespace renderfixture
