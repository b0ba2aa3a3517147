// The mesh build without OpenGL: arrays and corner order, sort by page, light and face colours,
// the TR3 full-brightness rule, faulty faces left out, and the render-mesh table.
// Face textures come from a stand-in lookup that names a page's texture 1000 + page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/level_fixture.h"
#include "render/render.h"
#include "render_settings.h"

using renderfixture::LevelFixture;
using renderfixture::MeshShape;
using renderfixture::objectTexture;
using renderfixture::squareMesh;

using rendertest::renderSettings;

namespace {

int lookupCalls = 0;

// Installed as faceTextureLookup. It names a face's texture 1000 plus the page of its object
// texture, so an object texture on page 3 gives 1003 and a test can read the page back by
// subtracting 1000. It indexes the level's object textures without a bounds check, so the build
// must only pass indices the level has.
GLuint pageName(const RenderSettings& settings, uint32_t objectTexture) {
    ++lookupCalls;
    return 1000 + settings.level->objectTextures[objectTexture].page;
}

class MeshBuild : public ::testing::Test {
protected:
    void SetUp() override {
        faceTextureLookup = pageName;
        lookupCalls = 0;
        // The fault counts are global and add up over every build. Without this reset, a test's
        // exact counts would include faults from earlier tests.
        renderBuildFaults = RenderBuildFaults{};
    }
    void TearDown() override {
        // Each mesh made through build() is owned by the test until here. releaseRenderMesh takes
        // the address of the pointer; ReleaseRenderMeshEmptiesItsSlot shows it sets that pointer
        // to null.
        for (RenderMesh*& renderMesh : built) releaseRenderMesh(&renderMesh);
        releaseRenderData();
        faceTextureLookup = textureForObjectTexture;
        renderSettings.level = nullptr;
    }

    // The fixture is wired again on every call because its vectors may have changed since the last
    // build. Wiring rebuilds its Mesh records. The result is kept in built for TearDown to free
    // and is dereferenced without a null check. The returned reference stays valid until TearDown.
    const RenderMesh& build(LevelFixture& fixture, uint32_t mesh = 0) {
        renderSettings.level = &fixture.wire();
        built.push_back(buildMeshRenderMesh(renderSettings, mesh));
        return *built.back();
    }

    // Runs the whole build and returns what it printed on standard error.
    std::string buildAll(LevelFixture& fixture) {
        // Unlike build(), this fills the whole render-mesh table through buildRenderData. Standard
        // error is captured so tests can compare the fault warnings word for word.
        renderSettings.level = &fixture.wire();
        ::testing::internal::CaptureStderr();
        buildRenderData(renderSettings);
        return ::testing::internal::GetCapturedStderr();
    }

    std::vector<RenderMesh*> built;
};

// Copies count floats from an array. A null array gives an empty vector, so a missing array fails
// a comparison instead of being read. The caller must not ask for more floats than the array
// holds.
std::vector<float> floats(const float* values, size_t count) {
    return values == nullptr ? std::vector<float>{} : std::vector<float>(values, values + count);
}

// The square mesh has vertices and normals but no faces. Every group must then have a face count
// of zero and null arrays, not empty allocations.
TEST_F(MeshBuild, MeshWithoutFacesHasFourEmptyGroups) {
    LevelFixture fixture(2);
    fixture.meshShapes.push_back(squareMesh());
    const RenderMesh& mesh = build(fixture);
    for (const TexturedFaceGroup* group : {&mesh.texturedQuadGroup, &mesh.texturedTriangleGroup}) {
        EXPECT_EQ(group->faceCount, 0);
        EXPECT_EQ(group->vertexArray, nullptr);
        EXPECT_EQ(group->normalArray, nullptr);
        EXPECT_EQ(group->colourArray, nullptr);
        EXPECT_EQ(group->texCoordArray, nullptr);
        EXPECT_EQ(group->faceTextures, nullptr);
    }
    for (const ColouredFaceGroup* group : {&mesh.colouredQuadGroup, &mesh.colouredTriangleGroup}) {
        EXPECT_EQ(group->faceCount, 0);
        EXPECT_EQ(group->vertexArray, nullptr);
        EXPECT_EQ(group->normalArray, nullptr);
        EXPECT_EQ(group->faceColours, nullptr);
    }
}

// The quad uses vertices 3, 0, 2, 1, so the vertex and normal arrays follow that order. Normals
// are divided by 16384: (8192, -8192, 4096) becomes (0.5, -0.5, 0.25). Texture coordinates stay in
// object-texture corner order 0 to 3 whatever the face's vertex order. A flag of 1 adds one to the
// pixel and a flag of 255 takes one away: pixel 10 with flag 1 gives 11/255, and pixel 30 with
// flag 255 gives 29/255.
TEST_F(MeshBuild, TexturedQuadCornersFollowTheFaceOrder) {
    LevelFixture fixture(2, 4);
    fixture.objectTextures.push_back(objectTexture(3, 0, {1, 10, 1, 20}, {255, 30, 1, 40},
                                                   {255, 50, 255, 60}, {1, 70, 255, 80}));
    MeshShape shape;
    shape.vertices = {{1, 2, 3}, {-4, 5, -6}, {7, -8, 9}, {100, 200, -300}, {0, 0, 0}};
    shape.normals = {{16384, 0, 0}, {0, 16384, 0}, {0, 0, -16384}, {8192, -8192, 4096}, {0, 0, 0}};
    shape.texturedQuads = {{{3, 0, 2, 1}, 0}};
    fixture.meshShapes.push_back(shape);
    const TexturedFaceGroup& group = build(fixture).texturedQuadGroup;

    ASSERT_EQ(group.faceCount, 1);
    EXPECT_EQ(floats(group.vertexArray, 12),
              (std::vector<float>{100, 200, -300, 1, 2, 3, 7, -8, 9, -4, 5, -6}));
    EXPECT_EQ(floats(group.normalArray, 12),
              (std::vector<float>{0.5f, -0.5f, 0.25f, 1, 0, 0, 0, 0, -1, 0, 1, 0}));
    // The mesh is lit by normals, so there are no per-corner colours.
    EXPECT_EQ(group.colourArray, nullptr);
    EXPECT_EQ(floats(group.texCoordArray, 8),
              (std::vector<float>{11.0f / 255, 21.0f / 255, 29.0f / 255, 41.0f / 255, 49.0f / 255,
                                  59.0f / 255, 71.0f / 255, 79.0f / 255}));
    EXPECT_EQ(group.faceTextures[0], 1003u);
}

// A triangle takes only corners 0 to 2 of its object texture. Corner 0 is (1,1,1,2) and gives
// 2/255 and 3/255. Corner 3's pixels 7 and 8 must not appear. Vertices 2, 1, 0 give the three
// positions in that order.
TEST_F(MeshBuild, TexturedTrianglesUseObjectTextureCorners0To2) {
    LevelFixture fixture(3, 1);
    fixture.objectTextures.push_back(
        objectTexture(0, 0, {1, 1, 1, 2}, {1, 3, 1, 4}, {1, 5, 1, 6}, {1, 7, 1, 8}));
    MeshShape shape = squareMesh();
    shape.texturedTriangles = {{{2, 1, 0}, 0}};
    fixture.meshShapes.push_back(shape);
    const TexturedFaceGroup& group = build(fixture).texturedTriangleGroup;
    ASSERT_EQ(group.faceCount, 1);
    EXPECT_EQ(floats(group.vertexArray, 9), (std::vector<float>{10, 10, 0, 10, 0, 0, 0, 0, 0}));
    EXPECT_EQ(floats(group.texCoordArray, 6),
              (std::vector<float>{2.0f / 255, 3.0f / 255, 4.0f / 255, 5.0f / 255, 6.0f / 255,
                                  7.0f / 255}));
    EXPECT_EQ(floats(group.normalArray, 3), (std::vector<float>{0, 0, 1}));
}

// The quads use object textures 0, 1, 2, 3, 0, 2, which are on pages 2, 0, 1, 0, 2, 1. After the
// build they must be ordered by page.
TEST_F(MeshBuild, TexturedFacesAreSortedByPageInTheLevelAndTheGroup) {
    LevelFixture fixture(4, 3);
    // Object textures on pages 2, 0, 1, 0; the x-pixel byte of corner 0 is 20 + page, so that each
    // face's texture coordinates show whether they moved with it.
    for (uint16_t page : {2, 0, 1, 0})
        fixture.objectTextures.push_back(objectTexture(page, 0, {1, uint8_t(20 + page), 1, 0}));
    MeshShape shape = squareMesh();
    for (uint16_t texture : {0, 1, 2, 3, 0, 2})
        shape.texturedQuads.push_back({{0, 1, 2, 3}, texture});
    for (uint16_t texture : {2, 0, 1}) shape.texturedTriangles.push_back({{0, 1, 2}, texture});
    fixture.meshShapes.push_back(shape);
    const RenderMesh& mesh = build(fixture);

    // The level's own face arrays are read back, so the build must reorder the fixture's face
    // vectors in place as well as the render groups.
    std::vector<int> quadPages, trianglePages;
    const Mesh& levelMesh = fixture.level.meshes[0];
    for (int k = 0; k < levelMesh.texturedQuadCount; ++k)
        quadPages.push_back(fixture.objectTextures[levelMesh.texturedQuads[k].texture].page);
    for (int k = 0; k < levelMesh.texturedTriangleCount; ++k)
        trianglePages.push_back(
            fixture.objectTextures[levelMesh.texturedTriangles[k].texture].page);
    EXPECT_EQ(quadPages, (std::vector<int>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(trianglePages, (std::vector<int>{0, 1, 2}));

    EXPECT_EQ(std::vector<GLuint>(mesh.texturedQuadGroup.faceTextures,
                                  mesh.texturedQuadGroup.faceTextures + 6),
              (std::vector<GLuint>{1000, 1000, 1001, 1001, 1002, 1002}));
    EXPECT_EQ(std::vector<GLuint>(mesh.texturedTriangleGroup.faceTextures,
                                  mesh.texturedTriangleGroup.faceTextures + 3),
              (std::vector<GLuint>{1000, 1001, 1002}));
    const struct {
        const TexturedFaceGroup& group;
        int corners;
    } groups[] = {{mesh.texturedQuadGroup, 4}, {mesh.texturedTriangleGroup, 3}};
    // Each face's first texture coordinate is (21 + page)/255: the corner 0 pixel 20 + page, plus
    // one for flag 1. It must match the page named by that face's texture, which shows the
    // coordinates moved with their face.
    for (const auto& g : groups) {
        for (int32_t k = 0; k < g.group.faceCount; ++k) {
            const GLuint page = g.group.faceTextures[k] - 1000;
            EXPECT_FLOAT_EQ(g.group.texCoordArray[k * g.corners * 2], (21.0f + page) / 255) << k;
        }
    }
    // Six quads and three triangles: one lookup per face, not one per page.
    EXPECT_EQ(lookupCalls, 9);
}

// For generations 1 and 2 the grey is 1 - light/8192, so 4096 gives 0.5 and -8192 gives 2.0,
// unclamped. From generation 3 on it is light/16384, so 4096 gives 0.25 and 0 gives black.
TEST_F(MeshBuild, LightValuesBecomeGreyColoursByGeneration) {
    struct Case {
        int32_t generation;
        int16_t light;
        float grey;
    };
    const Case cases[] = {
        {1, 0, 1.0f},     {2, 0, 1.0f},     {2, 4096, 0.5f},
        {1, 8192, 0.0f},  {2, -8192, 2.0f},  // not clamped here
        {3, 4096, 0.25f}, {4, 4096, 0.25f}, {3, 16384, 1.0f},
        {4, 0, 0.0f},     {5, 4096, 0.25f},
    };
    for (const Case& c : cases) {
        LevelFixture fixture(c.generation, 1);
        fixture.objectTextures.push_back(objectTexture(0));
        MeshShape shape = squareMesh();
        shape.normals.clear();
        shape.lights = {0, c.light, 0, 0};
        // The triangle uses vertex 1 three times, so every corner carries the case's light value.
        // Vertices 0, 2 and 3 have light 0.
        shape.texturedTriangles = {{{1, 1, 1}, 0}};
        fixture.meshShapes.push_back(shape);
        const TexturedFaceGroup& group = build(fixture).texturedTriangleGroup;
        SCOPED_TRACE(testing::Message() << "generation " << c.generation << " light " << c.light);
        // Light values give an RGBA colour per corner with alpha 1 and no normal array, because
        // wireMesh sets light values instead of normals.
        ASSERT_NE(group.colourArray, nullptr);
        EXPECT_EQ(group.normalArray, nullptr);
        for (int corner = 0; corner < 3; ++corner)
            EXPECT_EQ(floats(group.colourArray + corner * 4, 4),
                      (std::vector<float>{c.grey, c.grey, c.grey, 1.0f}));
    }
}

TEST_F(MeshBuild, FaceColoursComeFromThePaletteOfTheGeneration) {
    struct Case {
        int32_t generation;
        std::vector<float> colour;
    };
    // Colour word 0x1234: high byte 18, low byte 52.
    const Case cases[] = {
        {1, {63.0f / 64, 32.0f / 64, 1.0f / 64, 1}},
        {2, {255.0f / 256, 128.0f / 256, 0.0f, 1}},
        {3, {255.0f / 256, 128.0f / 256, 0.0f, 1}},
    };
    // The fixture has no pages, because coloured faces need none. The colour of the second
    // triangle, word 0, is not checked: only the first face's four floats are compared.
    for (const Case& c : cases) {
        LevelFixture fixture(c.generation, 0);
        // Generation 1 takes the 6-bit palette entry named by the low byte and divides it by 64.
        // Generation 2 and later take the 32-bit palette entry named by the high byte, divided by
        // 256, with alpha set to 1.
        fixture.level.palette[52][0] = 63;
        fixture.level.palette[52][1] = 32;
        fixture.level.palette[52][2] = 1;
        fixture.level.palette[18][0] = 5;  // must not be used for TR1
        fixture.level.palette32[18][0] = 255;
        fixture.level.palette32[18][1] = 128;
        fixture.level.palette32[18][2] = 0;
        fixture.level.palette32[18][3] = 77;  // ignored
        fixture.level.palette32[52][0] = 9;   // must not be used for TR2 and later
        MeshShape shape = squareMesh();
        shape.colouredQuads = {{{0, 1, 2, 3}, 0x1234}};
        shape.colouredTriangles = {{{0, 1, 2}, 0x1234}, {{0, 2, 3}, 0x0000}};
        fixture.meshShapes.push_back(shape);
        const RenderMesh& mesh = build(fixture);
        SCOPED_TRACE(c.generation);
        ASSERT_EQ(mesh.colouredQuadGroup.faceCount, 1);
        ASSERT_EQ(mesh.colouredTriangleGroup.faceCount, 2);
        EXPECT_EQ(floats(mesh.colouredQuadGroup.faceColours, 4), c.colour);
        EXPECT_EQ(floats(mesh.colouredTriangleGroup.faceColours, 4), c.colour);
        EXPECT_EQ(floats(mesh.colouredQuadGroup.vertexArray, 12),
                  (std::vector<float>{0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0}));
        // The second coloured triangle starts nine floats in and uses vertices 0, 2, 3.
        EXPECT_EQ(floats(mesh.colouredTriangleGroup.vertexArray + 9, 9),
                  (std::vector<float>{0, 0, 0, 10, 10, 0, 0, 10, 0}));
        // This mesh is lit by normals, so coloured faces keep a normal array.
        EXPECT_EQ(floats(mesh.colouredQuadGroup.normalArray, 3), (std::vector<float>{0, 0, 1}));
    }
}

// With light values, coloured faces get neither normals nor per-corner colours; their colour comes
// from faceColours alone.
TEST_F(MeshBuild, ColouredFacesOfAMeshLitByLightValuesHaveNoNormals) {
    LevelFixture fixture(2, 0);
    MeshShape shape = squareMesh();
    shape.normals.clear();
    shape.lights = {0, 0, 0, 0};
    shape.colouredQuads = {{{0, 1, 2, 3}, 0}};
    fixture.meshShapes.push_back(shape);
    const ColouredFaceGroup& group = build(fixture).colouredQuadGroup;
    EXPECT_EQ(group.faceCount, 1);
    EXPECT_EQ(group.normalArray, nullptr);
}

// A mesh lit by light values whose quads all use attribute-2 textures and whose triangles mix.
LevelFixture& fullBrightnessFixture(LevelFixture& fixture, bool trianglesAllAttribute2) {
    fixture.objectTextures.push_back(objectTexture(0, 2));
    fixture.objectTextures.push_back(objectTexture(0, 0));
    MeshShape shape = squareMesh();
    shape.normals.clear();
    shape.lights = {4096, 4096, 4096, 4096};
    shape.texturedQuads = {{{0, 1, 2, 3}, 0}, {{3, 2, 1, 0}, 0}};
    const uint16_t secondTriangleTexture = trianglesAllAttribute2 ? 0 : 1;
    shape.texturedTriangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, secondTriangleTexture}};
    fixture.meshShapes.push_back(shape);
    return fixture;
}

// In generation 3 the rule applies to a whole group. A group made only of attribute-2 faces loses
// both its colours and its normals, while the mixed triangle group keeps its colours.
TEST_F(MeshBuild, Tr3GroupsMadeOfAttribute2FacesLoseTheirLightColours) {
    LevelFixture mixed(3, 1);
    const RenderMesh& mesh = build(fullBrightnessFixture(mixed, false));
    EXPECT_EQ(mesh.texturedQuadGroup.colourArray, nullptr);
    EXPECT_EQ(mesh.texturedQuadGroup.normalArray, nullptr);
    EXPECT_NE(mesh.texturedTriangleGroup.colourArray, nullptr);

    LevelFixture allFull(3, 1);
    const RenderMesh& full = build(fullBrightnessFixture(allFull, true));
    EXPECT_EQ(full.texturedTriangleGroup.colourArray, nullptr);
}

// The same all-attribute-2 mesh keeps its light colours in generations 2, 4 and 5.
TEST_F(MeshBuild, Tr4AndTr2KeepLightColoursOfAttribute2Faces) {
    for (int32_t generation : {2, 4, 5}) {
        LevelFixture fixture(generation, 1);
        const RenderMesh& mesh = build(fullBrightnessFixture(fixture, true));
        EXPECT_NE(mesh.texturedQuadGroup.colourArray, nullptr) << generation;
        EXPECT_NE(mesh.texturedTriangleGroup.colourArray, nullptr) << generation;
    }
}

// For a mesh lit by normals, the generation 3 rule keeps the normals. There is no colour array
// because normals are used instead.
TEST_F(MeshBuild, Tr3RuleLeavesNormalsOfMeshesLitByNormals) {
    LevelFixture fixture(3, 1);
    fixture.objectTextures.push_back(objectTexture(0, 2));
    MeshShape shape = squareMesh();
    shape.texturedQuads = {{{0, 1, 2, 3}, 0}};
    fixture.meshShapes.push_back(shape);
    const TexturedFaceGroup& group = build(fixture).texturedQuadGroup;
    EXPECT_NE(group.normalArray, nullptr);
    EXPECT_EQ(group.colourArray, nullptr);
}

// The level has two pages. Object texture 0 is on page 1, which exists; object texture 1 is on
// page 2, which does not.
TEST_F(MeshBuild, FacesReferringToWhatTheLevelLacksAreLeftOut) {
    LevelFixture fixture(2, 2);
    fixture.objectTextures.push_back(objectTexture(1));
    fixture.objectTextures.push_back(objectTexture(2));  // no page 2
    MeshShape shape = squareMesh();
    shape.texturedQuads = {
        {{0, 1, 2, 3}, 0},
        {{0, 1, 2, 4}, 7},  // vertex 4 and object texture 7 missing: counted under vertices
        {{0, 1, 2, 3}, 2},  // object texture 2 missing: the level has 0 and 1
        {{3, 2, 1, 0}, 1},  // its page missing
        {{3, 2, 1, 0}, 0},
    };
    // 65535 is far past the four vertices, so this triangle is left out under missing vertices.
    shape.texturedTriangles = {{{0, 1, 65535}, 0}};
    shape.colouredQuads = {{{9, 1, 2, 3}, 0}, {{0, 1, 2, 3}, 0}};
    shape.colouredTriangles = {{{0, 1, 4}, 0}};
    fixture.meshShapes.push_back(shape);
    // Counted under missing vertices: the second quad, the triangle, the first coloured quad and
    // the coloured triangle, making 4 faces in one mesh. Only the first and last quads reach the
    // lookup, which keeps pageName from reading object texture 7 or 2.
    const RenderMesh& mesh = build(fixture);

    // The two sound quads share a page, so they may come in either order: their first corners are
    // vertex 0 and vertex 3.
    ASSERT_EQ(mesh.texturedQuadGroup.faceCount, 2);
    std::vector<std::vector<float>> firstCorners = {
        floats(mesh.texturedQuadGroup.vertexArray, 3),
        floats(mesh.texturedQuadGroup.vertexArray + 12, 3)};
    std::sort(firstCorners.begin(), firstCorners.end());
    EXPECT_EQ(firstCorners, (std::vector<std::vector<float>>{{0, 0, 0}, {0, 10, 0}}));
    EXPECT_EQ(mesh.texturedTriangleGroup.faceCount, 0);
    EXPECT_EQ(mesh.texturedTriangleGroup.vertexArray, nullptr);
    EXPECT_EQ(mesh.colouredQuadGroup.faceCount, 1);
    EXPECT_EQ(mesh.colouredTriangleGroup.faceCount, 0);
    EXPECT_EQ(mesh.colouredTriangleGroup.faceColours, nullptr);
    EXPECT_EQ(lookupCalls, 2);

    EXPECT_EQ(renderBuildFaults.missingVertices.faces, 4);
    EXPECT_EQ(renderBuildFaults.missingVertices.meshes, 1);
    EXPECT_EQ(renderBuildFaults.missingObjectTextures.faces, 1);
    EXPECT_EQ(renderBuildFaults.missingPages.faces, 1);
}

// Each of the three meshes has one textured face. Fault counts add up over the three builds,
// because SetUp reset them only once.
TEST_F(MeshBuild, MeshesShortOfLightDataAreDrawnUnlit) {
    LevelFixture fixture(2, 1);
    fixture.objectTextures.push_back(objectTexture(0));
    MeshShape fewLights = squareMesh();
    fewLights.normals.clear();
    // wireMesh stores three light values, fewer than the four vertices. The one textured quad is
    // counted under fewer light values.
    fewLights.lights = {0, 0, 0};  // four vertices
    fewLights.texturedQuads = {{{0, 1, 2, 3}, 0}};
    MeshShape fewNormals = squareMesh();
    // Three normals for four vertices. Both the textured quad and the coloured quad are counted,
    // giving 2 faces.
    fewNormals.normals.pop_back();
    fewNormals.texturedQuads = {{{0, 1, 2, 3}, 0}};
    fewNormals.colouredQuads = {{{0, 1, 2, 3}, 0}};
    MeshShape neither = squareMesh();
    // Neither normals nor lights, so both triangles count as unlit: 2 faces in 1 mesh.
    neither.normals.clear();
    neither.texturedTriangles = {{{0, 1, 2}, 0}};
    neither.colouredTriangles = {{{0, 1, 2}, 0}};
    fixture.meshShapes = {fewLights, fewNormals, neither};

    for (uint32_t m = 0; m < 3; ++m) {
        // Every call rewires the whole fixture but builds only mesh m.
        const RenderMesh& mesh = build(fixture, m);
        SCOPED_TRACE(m);
        for (const TexturedFaceGroup* group :
             {&mesh.texturedQuadGroup, &mesh.texturedTriangleGroup}) {
            EXPECT_EQ(group->colourArray, nullptr);
            EXPECT_EQ(group->normalArray, nullptr);
        }
        EXPECT_EQ(mesh.colouredQuadGroup.normalArray, nullptr);
        EXPECT_EQ(mesh.colouredTriangleGroup.normalArray, nullptr);
        EXPECT_EQ(mesh.texturedQuadGroup.faceCount + mesh.texturedTriangleGroup.faceCount, 1);
    }
    EXPECT_EQ(renderBuildFaults.fewerLightValues.faces, 1);
    EXPECT_EQ(renderBuildFaults.fewerNormals.faces, 2);
    EXPECT_EQ(renderBuildFaults.noLighting.faces, 2);
    EXPECT_EQ(renderBuildFaults.noLighting.meshes, 1);
}

// Missing vertices: vertex 8 in the first mesh and vertex 9 in both triangles of the third, making
// 3 faces in 2 meshes. Object texture 5 is missing once. The last mesh has no lighting. The
// faceless square mesh adds nothing.
TEST_F(MeshBuild, BuildPrintsOneLinePerKindOfFaultWithFaceAndMeshCounts) {
    LevelFixture fixture(2, 1);
    fixture.objectTextures.push_back(objectTexture(0));
    MeshShape broken = squareMesh();
    broken.texturedQuads = {{{0, 1, 2, 8}, 0}, {{0, 1, 2, 3}, 5}, {{0, 1, 2, 3}, 0}};
    MeshShape alsoBroken = squareMesh();
    alsoBroken.colouredTriangles = {{{0, 1, 9}, 0}, {{9, 1, 2}, 0}};
    MeshShape unlit = squareMesh();
    unlit.normals.clear();
    unlit.texturedQuads = {{{0, 1, 2, 3}, 0}};
    fixture.meshShapes = {broken, squareMesh(), alsoBroken, unlit};
    const std::string printed = buildAll(fixture);
    EXPECT_EQ(printed,
              "warning: 3 faces in 2 meshes refer to vertices they do not have; they are not "
              "drawn\n"
              "warning: 1 face in 1 mesh refers to an object texture the level does not have; it "
              "is not drawn\n"
              "warning: 1 face in 1 mesh has neither normals nor light values; it is drawn "
              "unlit\n");
}

// The empty MeshShape has no vertices, normals or faces. Faults are counted per face, so it prints
// nothing.
TEST_F(MeshBuild, SoundLevelPrintsNothing) {
    LevelFixture fixture(2, 1);
    fixture.objectTextures.push_back(objectTexture(0));
    MeshShape shape = squareMesh();
    shape.texturedQuads = {{{0, 1, 2, 3}, 0}};
    shape.colouredTriangles = {{{0, 1, 2}, 0}};
    fixture.meshShapes = {shape, squareMesh(), MeshShape{}};
    EXPECT_EQ(buildAll(fixture), "");
}

// The returned length must equal the string length of the text written.
std::string formatted(const RenderBuildFaults& faults) {
    char text[1024];
    const int length = formatRenderFaults(faults, text, sizeof text);
    EXPECT_EQ(length, static_cast<int>(std::string(text).size()));
    return text;
}

// A pointer to member lets one loop fill each kind of fault in turn.
TEST(FormatRenderFaults, EveryKindInTheFormsOfOneAndOfSeveral) {
    struct Case {
        RenderFaultCount RenderBuildFaults::*kind;
        const char* several;  // 12 faces in 3 meshes
        const char* one;      // 1 face in 1 mesh
    };
    const Case cases[] = {
        {&RenderBuildFaults::missingVertices,
         "refer to vertices they do not have; they are not drawn",
         "refers to vertices it does not have; it is not drawn"},
        {&RenderBuildFaults::missingObjectTextures,
         "refer to object textures the level does not have; they are not drawn",
         "refers to an object texture the level does not have; it is not drawn"},
        {&RenderBuildFaults::missingPages,
         "use texture pages the level does not have; they are not drawn",
         "uses a texture page the level does not have; it is not drawn"},
        {&RenderBuildFaults::fewerLightValues,
         "have fewer light values than vertices; they are drawn unlit",
         "has fewer light values than vertices; it is drawn unlit"},
        {&RenderBuildFaults::fewerNormals,
         "have fewer normals than vertices; they are drawn without normals",
         "has fewer normals than vertices; it is drawn without normals"},
        {&RenderBuildFaults::noLighting,
         "have neither normals nor light values; they are drawn unlit",
         "has neither normals nor light values; it is drawn unlit"},
    };
    for (const Case& c : cases) {
        RenderBuildFaults faults{};
        faults.*c.kind = {12, 3};
        EXPECT_EQ(formatted(faults),
                  std::string("warning: 12 faces in 3 meshes ") + c.several + "\n");
        faults.*c.kind = {1, 1};
        EXPECT_EQ(formatted(faults), std::string("warning: 1 face in 1 mesh ") + c.one + "\n");
        // With 2 faces in 1 mesh, the verb agrees with "faces" even though "mesh" stays singular.
        faults.*c.kind = {2, 1};  // the verb goes with the faces
        EXPECT_EQ(formatted(faults), std::string("warning: 2 faces in 1 mesh ") + c.several + "\n");
    }
}

// Lines come out in the fixed order of the kinds, not in the order they were set. No faults give
// an empty string.
TEST(FormatRenderFaults, OneLinePerKindFoundInTheirOrderAndWithinTheBuffer) {
    RenderBuildFaults faults{};
    EXPECT_EQ(formatted(faults), "");
    faults.noLighting = {1, 1};
    faults.missingPages = {4, 2};
    faults.fewerNormals = {6, 3};
    const std::string text = formatted(faults);
    EXPECT_EQ(text,
              "warning: 4 faces in 2 meshes use texture pages the level does not have; they are "
              "not drawn\n"
              "warning: 6 faces in 3 meshes have fewer normals than vertices; they are drawn "
              "without normals\n"
              "warning: 1 face in 1 mesh has neither normals nor light values; it is drawn "
              "unlit\n");

    // Cut inside the first line, and inside the second.
    for (size_t size : {size_t{20}, text.find('\n') + 10}) {
        std::vector<char> small(size, 'x');
        EXPECT_EQ(formatRenderFaults(faults, small.data(), static_cast<int>(size)),
                  static_cast<int>(size) - 1);
        EXPECT_EQ(std::string(small.data()), text.substr(0, size - 1));
    }
}

// Only slots 0 to 4 hold a render mesh. Every other slot up to the table's size must be null.
TEST_F(MeshBuild, TableHoldsOneRecordPerMeshAndNothingBeyond) {
    LevelFixture fixture(2, 0);
    fixture.meshShapes.assign(5, squareMesh());
    buildAll(fixture);
    // At least 768 slots; more only if a level with more meshes was built before in this process.
    EXPECT_GE(meshRenderMeshSlotCount, kRenderMeshSlots);
    for (uint32_t m = 0; m < meshRenderMeshSlotCount; ++m)
        EXPECT_EQ(meshRenderMeshes[m] != nullptr, m < 5) << m;
}

// The table grows past kRenderMeshSlots. Only the last mesh has a quad, so the face count of one
// in the last slot shows that slot index matches mesh index.
TEST_F(MeshBuild, LevelWithMoreMeshesThanSlotsGetsASlotForEveryMesh) {
    LevelFixture fixture(2, 1);
    fixture.objectTextures.push_back(objectTexture(0));
    MeshShape shape = squareMesh();
    fixture.meshShapes.assign(kRenderMeshSlots + 5, shape);
    fixture.meshShapes.back().texturedQuads = {{{0, 1, 2, 3}, 0}};
    buildAll(fixture);
    ASSERT_GE(meshRenderMeshSlotCount, kRenderMeshSlots + 5);
    for (uint32_t m = 0; m < kRenderMeshSlots + 5; ++m)
        ASSERT_NE(meshRenderMeshes[m], nullptr) << m;
    EXPECT_EQ(meshRenderMeshes[kRenderMeshSlots + 4]->texturedQuadGroup.faceCount, 1);

    // A smaller level built afterwards leaves the slots past its meshes empty.
    LevelFixture small(2, 0);
    small.meshShapes.assign(2, shape);
    buildAll(small);
    // The table keeps its larger size, so the loop covers every slot, including the ones the first
    // level used.
    for (uint32_t m = 0; m < meshRenderMeshSlotCount; ++m)
        EXPECT_EQ(meshRenderMeshes[m] != nullptr, m < 2) << m;
}

// Building a level with no meshes still clears the three slots the previous level filled.
TEST_F(MeshBuild, LevelWithoutMeshesLeavesEverySlotEmpty) {
    LevelFixture fixture(2, 0);
    fixture.meshShapes.assign(3, squareMesh());
    buildAll(fixture);
    LevelFixture empty(4, 0);
    buildAll(empty);
    for (uint32_t m = 0; m < meshRenderMeshSlotCount; ++m) EXPECT_EQ(meshRenderMeshes[m], nullptr);
}

TEST_F(MeshBuild, ReleaseRenderMeshEmptiesItsSlot) {
    LevelFixture fixture(2, 1);
    fixture.objectTextures.push_back(objectTexture(0));
    MeshShape shape = squareMesh();
    shape.texturedQuads = {{{0, 1, 2, 3}, 0}};
    shape.colouredTriangles = {{{0, 1, 2}, 0}};
    fixture.meshShapes.push_back(shape);
    renderSettings.level = &fixture.wire();
    // This mesh is not put in built, so it is released here rather than in TearDown.
    RenderMesh* slot = buildMeshRenderMesh(renderSettings, 0);
    ASSERT_NE(slot, nullptr);
    releaseRenderMesh(&slot);
    EXPECT_EQ(slot, nullptr);
    // A second release of a pointer that is already null is accepted and leaves it null.
    releaseRenderMesh(&slot);
    EXPECT_EQ(slot, nullptr);
}

}  // namespace
