// The faces of exported meshes: quads split into two triangles turned counter-clockwise, corner
// texture coordinates, one primitive per page plus one for coloured faces in an order that does
// not depend on the order the mesh holds its faces, light and face colours clamped as OpenGL does,
// the TR3 full-brightness groups, usable normals only, and faulty faces left out and counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "export_fixture.h"
#include "model/texels.h"

using namespace exporttest;

namespace {

const std::vector<Vertex16> kSquare = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};

TEST(ExportGeometry, QuadBecomesTwoTrianglesTurnedCounterClockwise) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    draft.meshes.push_back(makeMesh(kSquare, {makeQuadFace(0, 1, 2, 3, texture)}));
    OwnedLevel level(loadDraft(draft, 4));
    ExportOptions wholePages;
    wholePages.wholePages = true;
    const BuiltObject built = buildObject(*level, {ExportKind::Mesh, 0}, wholePages);
    ASSERT_EQ(built.document.meshes.size(), 1u);
    const GltfPrimitive& primitive = built.document.meshes[0].primitives.at(0);
    // The viewer draws (0,1,2,3) clockwise as its front; glTF's front is counter-clockwise.
    EXPECT_EQ(accessorValues(built.document, primitive.indices),
              (std::vector<double>{0, 2, 1, 0, 3, 2}));
    EXPECT_EQ(accessorValues(built.document, attributeOf(primitive, "POSITION")),
              (std::vector<double>{0, 0, 0, 100, 0, 0, 100, 100, 0, 0, 100, 0}));
    std::vector<double> texCoords;
    for (const ObjectTextureCorner& corner : level->objectTextures[texture].corners) {
        texCoords.push_back(fixedPointTexCoord(corner.xPixel, corner.xFlag));
        texCoords.push_back(fixedPointTexCoord(corner.yPixel, corner.yFlag));
    }
    EXPECT_EQ(accessorValues(built.document, attributeOf(primitive, "TEXCOORD_0")), texCoords);
    EXPECT_EQ(built.result.summary.triangles, 2);
    EXPECT_EQ(built.document.accessors[size_t(attributeOf(primitive, "POSITION"))].max,
              (std::vector<double>{100, 100, 0}));
}

// With whole pages; in an atlas the pages share one primitive per kind of face.
TEST(ExportGeometry, OnePrimitivePerPageAndOneForColouredFacesWhateverTheFaceOrder) {
    LevelDraft draft;
    setPaletteEntry(draft, 5, 63, 0, 0);
    const uint16_t onFirst = addWhiteTexture(draft);
    const uint16_t onSecond = addWhiteTexture(draft);
    MeshDraft mesh =
        makeMesh(kSquare,
                 {makeQuadFace(0, 1, 2, 3, onSecond), makeQuadFace(3, 2, 1, 0, onFirst),
                  makeQuadFace(1, 2, 3, 0, onSecond)},
                 {makeTriangleFace(0, 1, 2, onFirst)});
    mesh.colouredTriangles = {makeTriangleFace(0, 2, 3, colourWord(5))};
    draft.meshes.push_back(mesh);
    OwnedLevel level(loadDraft(draft, 2));
    ExportOptions wholePages;
    wholePages.wholePages = true;
    const BuiltObject built = buildObject(*level, {ExportKind::Mesh, 0}, wholePages);
    const std::vector<GltfPrimitive>& primitives = built.document.meshes.at(0).primitives;
    ASSERT_EQ(primitives.size(), 3u);
    std::vector<std::string> materials;
    std::vector<size_t> indexCounts;
    for (const GltfPrimitive& primitive : primitives) {
        materials.push_back(built.document.materials.at(size_t(primitive.material)).name);
        indexCounts.push_back(built.document.accessors[size_t(primitive.indices)].count);
    }
    EXPECT_EQ(materials, (std::vector<std::string>{"coloured faces", "page 0 opaque",
                                                   "page 1 opaque"}));
    EXPECT_EQ(indexCounts, (std::vector<size_t>{3, 9, 12}));
    EXPECT_EQ(built.result.summary.pages, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(accessorValues(built.document, attributeOf(primitives[0], "COLOR_0")),
              (std::vector<double>{63 / 64.0f, 0, 0, 63 / 64.0f, 0, 0, 63 / 64.0f, 0, 0}));

    // The viewer sorts a mesh's faces in place (and not stably) when it builds its render mesh;
    // an export after that must give the same bytes.
    ObjectExport before, after;
    ASSERT_TRUE(exportObject(*level, {ExportKind::Mesh, 0}, {}, before));
    Mesh& held = level->meshes[0];
    std::reverse(held.texturedQuads, held.texturedQuads + held.texturedQuadCount);
    ASSERT_TRUE(exportObject(*level, {ExportKind::Mesh, 0}, {}, after));
    EXPECT_TRUE(before.glb == after.glb);
}

// The COLOR_0 of a textured square lit by one light value, or none.
std::vector<double> lightColours(LevelVersion version, int16_t light, uint16_t attribute = 0) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft, attribute);
    MeshDraft mesh = makeMesh(kSquare, {makeQuadFace(0, 1, 2, 3, texture)});
    litByLights(mesh, light);
    draft.meshes.push_back(mesh);
    OwnedLevel level(loadDraft(draft, version));
    const BuiltObject built = buildObject(*level, {ExportKind::Mesh, 0});
    const int32_t colours = attributeOf(built.document.meshes.at(0).primitives.at(0), "COLOR_0");
    if (colours == kGltfNone) return {};
    const std::vector<double> values = accessorValues(built.document, colours);
    return std::vector<double>(values.begin(), values.begin() + 3);
}

TEST(ExportGeometry, LightValuesBecomeClampedGreysByTheGenerationsRule) {
    struct Case {
        LevelVersion version;
        int16_t light;
        float grey;
    };
    const Case cases[] = {
        {2, 6144, 0.25f},  // TR1 and TR2 store darkness
        {2, -8192, 1.0f},  // brighter than white is clamped
        {4, 4096, 0.25f},  // TR3 and later store brightness
        {4, 32767, 1.0f}, {3, -100, 0.0f}, {5, 8192, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light);
        EXPECT_EQ(lightColours(c.version, c.light), (std::vector<double>{c.grey, c.grey, c.grey}));
    }
}

TEST(ExportGeometry, Tr3GroupOfAttributeTwoFacesCarriesNoLightColours) {
    EXPECT_TRUE(lightColours(3, 4096, 2).empty());
    EXPECT_EQ(lightColours(3, 4096, 0).size(), 3u);
    // Only TR3 draws such groups at full brightness.
    EXPECT_EQ(lightColours(4, 4096, 2).size(), 3u);
}

TEST(ExportGeometry, NormalsAreUnitLengthAndTheFacesWhereOneCannotBe) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    MeshDraft mesh = makeMesh(kSquare, {makeQuadFace(0, 1, 2, 3, texture)});
    mesh.normals = {{0, 0, 16384}, {0, 0, -8000}, {3000, 4000, 0}, {0, 16384, 0}};
    draft.meshes.push_back(mesh);
    mesh.normals[3] = {0, 0, 0};
    draft.meshes.push_back(mesh);
    OwnedLevel level(loadDraft(draft, 2));

    const BuiltObject sound = buildObject(*level, {ExportKind::Mesh, 0});
    const GltfPrimitive& primitive = sound.document.meshes.at(0).primitives.at(0);
    EXPECT_EQ(accessorValues(sound.document, attributeOf(primitive, "NORMAL")),
              (std::vector<double>{0, 0, 1, 0, 0, -1, 0.6f, 0.8f, 0, 0, 1, 0}));
    // A zero normal takes the face's: the square winds clockwise seen from −Z.
    const BuiltObject zero = buildObject(*level, {ExportKind::Mesh, 1});
    const GltfPrimitive& withZero = zero.document.meshes.at(0).primitives.at(0);
    EXPECT_EQ(accessorValues(zero.document, attributeOf(withZero, "NORMAL")),
              (std::vector<double>{0, 0, 1, 0, 0, -1, 0.6f, 0.8f, 0, 0, 0, -1}));
}

TEST(ExportGeometry, FaultyFacesAreLeftOutCountedAndWarnedAsTheViewerDoes) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    MeshDraft mesh = makeMesh(kSquare,
                              {makeQuadFace(0, 1, 2, 3, texture), makeQuadFace(0, 1, 2, 9, texture),
                               makeQuadFace(0, 1, 2, 3, 77)},
                              {makeTriangleFace(0, 1, 7, texture)});
    mesh.normals.assign(4, Vertex16{0, 0, 16384});
    draft.meshes.push_back(mesh);
    OwnedLevel level(loadDraft(draft, 2));
    const BuiltObject built = buildObject(*level, {ExportKind::Mesh, 0});
    EXPECT_EQ(built.result.summary.triangles, 2);
    EXPECT_EQ(built.result.faults.faces.missingVertices.faces, 2);
    EXPECT_EQ(built.result.faults.faces.missingObjectTextures.faces, 1);
    EXPECT_EQ(
        formatExportFaults(built.result.faults),
        "warning: 2 faces in 1 mesh refer to vertices they do not have; they are not drawn\n"
        "warning: 1 face in 1 mesh refers to an object texture the level does not have; it is "
        "not drawn\n");
}

}  // namespace
