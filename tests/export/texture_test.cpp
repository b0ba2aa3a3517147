// Exported textures true to the level: corners read as 8.8 fixed-point texel positions for every
// style of fraction bytes, so that no triangle samples a texel outside its object texture; the
// atlas holding exactly the page texels under every triangle; materials per kind of face; a
// normal for every corner; sprites of items and rooms; the atlas packer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "export/mesh_geometry.h"
#include "export/texture_layout.h"
#include "export_fixture.h"
#include "model/texels.h"

using namespace exporttest;

namespace {

// A page whose texels differ from their neighbours, so that a texel taken from the wrong place
// shows.
std::vector<uint16_t> patternPage() {
    // Neighbouring texels always differ: a step in x changes the low 15 bits by 37 and a step in y
    // by 101, and neither is a multiple of 32768. Texel (1,0) holds 37 there and (0,1) holds 101,
    // so a coordinate off by one texel picks a different value.
    std::vector<uint16_t> page(kPagePixels);
    for (int y = 0; y < kPageSide; ++y)
        for (int x = 0; x < kPageSide; ++x)
            page[size_t(y * kPageSide + x)] = uint16_t(0x8000 | ((x * 37 + y * 101) & 0x7FFF));
    return page;
}

// A rectangle of texels on the page, in whole texels from the page's top-left corner.
struct Rect {
    int x, y, width, height;
};

// Rectangles in the middle of a page, at its edges and of one texel.
const Rect kRects[] = {{0, 0, 64, 64}, {64, 32, 16, 8}, {192, 192, 64, 64}, {100, 7, 1, 1},
                       {255, 0, 1, 32}, {3, 250, 40, 6}};

// A level with one mesh per rectangle and shape: a quad over the whole object texture, and a
// triangle over three of its corners.
struct FractionFixture {
    OwnedLevel level;
    // The rectangle under mesh m's texture. Meshes are pushed in pairs, the quad and then the
    // triangle, so each rectangle appears twice in a row.
    std::vector<Rect> rectOfMesh;
};

// Every mesh shares one pattern page and the same vertex square. Only the object textures differ,
// so each mesh's texture coordinates depend only on its rectangle, the fraction style and the
// version.
FractionFixture fractionFixture(CornerFractions style, LevelVersion version) {
    LevelDraft draft;
    draft.cornerFractions = style;
    const uint16_t page = addPage16(draft, patternPage());
    FractionFixture fixture;
    // The positions play no part in the texture checks; any non-degenerate square would do.
    const std::vector<Vertex16> square = {{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}};
    for (const Rect& r : kRects) {
        const uint16_t quad = addObjectTexture(draft, page, r.x, r.y, r.width, r.height);
        draft.meshes.push_back(makeMesh(square, {makeQuadFace(0, 1, 2, 3, quad)}));
        fixture.rectOfMesh.push_back(r);
        const uint16_t triangle =
            addTriangleObjectTexture(draft, page, r.x, r.y, r.width, r.height);
        // The triangle uses corners 0, 1 and 3, so it covers three of the four texture corners.
        draft.meshes.push_back(makeMesh(square, {}, {makeTriangleFace(0, 1, 3, triangle)}));
        fixture.rectOfMesh.push_back(r);
    }
    // The draft is loaded only once all meshes are added, so mesh m here is the m-th mesh pushed
    // above.
    fixture.level.reset(loadDraft(draft, version));
    return fixture;
}

// Points inside a triangle, as weights of its corners.
const double kInside[][3] = {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.8, 0.1, 0.1}, {0.1, 0.8, 0.1},
                             {0.1, 0.1, 0.8},            {0.45, 0.45, 0.1}, {0.1, 0.45, 0.45},
                             {0.45, 0.1, 0.45}};

// The texture coordinates of each corner of each triangle of a one-primitive mesh.
std::vector<std::array<double, 6>> triangleCoordinates(const GltfDocument& document) {
    // Assumes the built object has one mesh with a single primitive, as the fixtures here produce.
    const GltfPrimitive& primitive = document.meshes.at(0).primitives.at(0);
    const std::vector<double> uv =
        accessorValues(document, attributeOf(primitive, "TEXCOORD_0"));
    // Indices are read as doubles; each one selects a pair of entries in the flat uv array.
    const std::vector<double> indices = accessorValues(document, primitive.indices);
    std::vector<std::array<double, 6>> triangles;
    // Indices are taken three at a time; an incomplete last group would be ignored.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::array<double, 6> corners;
        for (int c = 0; c < 3; ++c) {
            // TEXCOORD_0 holds two values per vertex, so vertex i's u and v sit at 2i and 2i + 1.
            // The output lays out u0 v0 u1 v1 u2 v2.
            corners[size_t(c * 2)] = uv[size_t(indices[t + size_t(c)]) * 2];
            corners[size_t(c * 2 + 1)] = uv[size_t(indices[t + size_t(c)]) * 2 + 1];
        }
        triangles.push_back(corners);
    }
    return triangles;
}

// Blends the three corners by the given weights. With weights {0.8, 0.1, 0.1} and corner u values
// 0, 1 and 0, u comes out as 0.1.
void samplePoint(const std::array<double, 6>& corners, const double* weights, double& u,
                 double& v) {
    u = weights[0] * corners[0] + weights[1] * corners[2] + weights[2] * corners[4];
    v = weights[0] * corners[1] + weights[1] * corners[3] + weights[2] * corners[5];
}

// Scales a 0–1 coordinate to texels and tests whether it lies within 0.001 of a whole number. For
// example, 0.25 gives 64 texels, so it lies on an edge.
bool onTexelEdge(double coordinate) {
    const double texels = coordinate * kPageSide;
    return std::fabs(texels - std::round(texels)) < 1e-3;
}

struct StyleCase {
    CornerFractions style;
    LevelVersion version;
    const char* name;
};
// Each fraction style is paired with the versions it is checked on. Mixed is checked twice, on two
// versions.
const StyleCase kStyles[] = {
    {CornerFractions::OriginalTools, 1, "1/255, TR1"},
    {CornerFractions::OriginalTools, 4, "1/255, TR4"},
    {CornerFractions::TexelEdges, 4, "0, TR4"},
    {CornerFractions::TexelCentres, 3, "127, TR3"},
    {CornerFractions::Mixed, 2, "mixed, TR2"},
    {CornerFractions::Mixed, 4, "mixed, TR4"},
};

TEST(ExportTextures, NoTriangleSamplesOutsideItsObjectTextureForAnyFractionStyle) {
    for (const StyleCase& style : kStyles) {
        SCOPED_TRACE(style.name);
        FractionFixture fixture = fractionFixture(style.style, style.version);
        // The TR1 fixture is still built, so its draft goes through loading. Its sampling is
        // checked by the palette-page test further down.
        if (style.version == 1) continue;  // TR1 pages come from 8-bit pages: see below
        // With whole pages, coordinates are relative to the full page, so u times kPageSide is the
        // page texel the rectangle is compared with.
        ExportOptions wholePages;
        wholePages.wholePages = true;
        for (size_t m = 0; m < fixture.rectOfMesh.size(); ++m) {
            SCOPED_TRACE("mesh " + std::to_string(m));
            const Rect& rect = fixture.rectOfMesh[m];
            const BuiltObject built =
                buildObject(*fixture.level, {ExportKind::Mesh, int64_t(m)}, wholePages);
            for (const auto& corners : triangleCoordinates(built.document)) {
                // Only points strictly inside each triangle are sampled. Points on the edges of
                // the object texture could fall on either side of the boundary.
                for (const double* weights : kInside) {
                    double u, v;
                    samplePoint(corners, weights, u, v);
                    // Flooring gives the texel under the point. For example, u * kPageSide = 64.4
                    // lies in texel 64, the first column of the {64, 32, 16, 8} rectangle.
                    const int x = int(std::floor(u * kPageSide));
                    const int y = int(std::floor(v * kPageSide));
                    EXPECT_GE(x, rect.x);
                    EXPECT_LT(x, rect.x + rect.width);
                    EXPECT_GE(y, rect.y);
                    EXPECT_LT(y, rect.y + rect.height);
                }
            }
        }
    }
}

// The same mesh is exported twice, once against whole pages and once against a packed atlas.
// Matching points are then sampled in both to check that they read the same RGBA texel.
TEST(ExportTextures, AtlasTexelsUnderEveryTriangleAreThePageTexelsUnderIt) {
    for (const StyleCase& style : kStyles) {
        if (style.version == 1) continue;
        SCOPED_TRACE(style.name);
        FractionFixture fixture = fractionFixture(style.style, style.version);
        // The reference is page 0 converted to RGBA, four bytes per texel, row by row.
        std::vector<uint8_t> page(kPageRgbaBytes);
        convertTexturePage(*fixture.level, 0, page.data());
        ExportOptions wholePages;
        wholePages.wholePages = true;
        for (size_t m = 0; m < fixture.rectOfMesh.size(); ++m) {
            SCOPED_TRACE("mesh " + std::to_string(m));
            const ExportObject mesh{ExportKind::Mesh, int64_t(m)};
            const BuiltObject whole = buildObject(*fixture.level, mesh, wholePages);
            const BuiltObject atlas = buildObject(*fixture.level, mesh);
            ASSERT_EQ(atlas.document.images.size(), 1u);
            const DecodedImage image = decodeImage(atlas.document, 0);
            // Far smaller than the page when the rectangle is.
            const Rect& rect = fixture.rectOfMesh[m];
            // The atlas holds just the rectangle plus one border texel on each side. For example,
            // the 16×8 rectangle gives an image of 18 × 10 = 180 texels.
            EXPECT_EQ(image.width * image.height, (rect.width + 2) * (rect.height + 2));
            const auto pageTriangles = triangleCoordinates(whole.document);
            const auto atlasTriangles = triangleCoordinates(atlas.document);
            // Triangles are paired by position in the index list, so both builds must emit them in
            // the same order.
            ASSERT_EQ(pageTriangles.size(), atlasTriangles.size());
            for (size_t t = 0; t < pageTriangles.size(); ++t) {
                for (const double* weights : kInside) {
                    double u, v, ua, va;
                    samplePoint(pageTriangles[t], weights, u, v);
                    samplePoint(atlasTriangles[t], weights, ua, va);
                    // A point on the line between two texels may round to either.
                    if (onTexelEdge(u) || onTexelEdge(v)) continue;
                    const int x = int(std::floor(u * kPageSide));
                    const int y = int(std::floor(v * kPageSide));
                    // Atlas coordinates are scaled by the image's own size rather than by
                    // kPageSide.
                    const int xa = int(std::floor(ua * image.width));
                    const int ya = int(std::floor(va * image.height));
                    // An out-of-range atlas texel would make image.texel read outside the image,
                    // so the test stops here instead.
                    ASSERT_TRUE(xa >= 0 && xa < image.width && ya >= 0 && ya < image.height);
                    const uint8_t* expected = page.data() + (size_t(y) * kPageSide + x) * 4;
                    EXPECT_EQ(std::vector<uint8_t>(image.texel(xa, ya), image.texel(xa, ya) + 4),
                              std::vector<uint8_t>(expected, expected + 4))
                        << "page texel " << x << "," << y;
                }
            }
        }
    }
}

// TR1 keeps 8-bit pages: the same checks through a palette page.
TEST(ExportTextures, Tr1FilesWithTheOriginalFractionsSampleInside) {
    LevelDraft draft;
    // Palette entries 1 to 255 are set, with the first component cycling through 0–63. Entry 0 is
    // left untouched.
    for (int i = 1; i < 256; ++i) setPaletteEntry(draft, uint8_t(i), uint8_t(i % 64), 0, 0);
    std::vector<uint8_t> indices(kPagePixels);
    // Indices run from 1 to 255, so no texel uses palette entry 0.
    for (int i = 0; i < kPagePixels; ++i) indices[size_t(i)] = uint8_t(1 + i % 255);
    const uint16_t page = addIndexedPage(draft, indices);
    // A 32×32 rectangle at (16, 16), so every sample must land in [16, 48) on both axes.
    const uint16_t texture = addObjectTexture(draft, page, 16, 16, 32, 32);
    draft.meshes.push_back(makeMesh({{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}},
                                    {makeQuadFace(0, 1, 2, 3, texture)}));
    OwnedLevel level(loadDraft(draft, 1));
    ExportOptions wholePages;
    wholePages.wholePages = true;
    const BuiltObject built = buildObject(*level, {ExportKind::Mesh, 0}, wholePages);
    for (const auto& corners : triangleCoordinates(built.document)) {
        for (const double* weights : kInside) {
            double u, v;
            samplePoint(corners, weights, u, v);
            // Compared in texel units without flooring, so a point exactly at 48 still fails.
            EXPECT_GE(u * kPageSide, 16);
            EXPECT_LT(u * kPageSide, 48);
            EXPECT_GE(v * kPageSide, 16);
            EXPECT_LT(v * kPageSide, 48);
        }
    }
}

// The material of each primitive by the kind of its faces.
TEST(ExportTextures, MaterialsFollowTheKindOfEachFace) {
    LevelDraft draft;
    const uint16_t page = addPage16(draft, patternPage());
    // The last argument chooses the face kind. The expectations below read 0 as opaque, 1 as
    // alpha-tested and 2 as additive.
    const uint16_t opaque = addObjectTexture(draft, page, 0, 0, 32, 32, 0);
    const uint16_t tested = addObjectTexture(draft, page, 32, 0, 32, 32, 1);
    const uint16_t additive = addObjectTexture(draft, page, 64, 0, 32, 32, 2);
    const std::vector<Vertex16> square = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    draft.meshes.push_back(makeMesh(square,
                                    {makeQuadFace(0, 1, 2, 3, opaque),
                                     makeQuadFace(0, 1, 2, 3, tested),
                                     makeQuadFace(0, 1, 2, 3, additive),
                                     makeQuadFace(0, 1, 2, 3, uint16_t(opaque | 0x8000))}));
    struct Case {
        LevelVersion version;
        std::map<std::string, std::string> modes;  // material name → alpha mode and sides
    };
    const Case cases[] = {
        {4,
         {{"opaque", "OPAQUE one"},
          {"alpha-tested", "MASK one"},
          {"additive", "BLEND one"},
          {"opaque two-sided", "OPAQUE two"}}},
        // TR1 knows neither additive faces nor the two-sided bit (a texture word the level lacks).
        {1, {{"opaque", "OPAQUE one"}, {"alpha-tested", "MASK one"}}},
    };
    // The same draft is loaded once per version, so any difference in the materials comes from the
    // version alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        OwnedLevel level(loadDraft(draft, c.version));
        const BuiltObject built = buildObject(*level, {ExportKind::Mesh, 0});
        std::map<std::string, std::string> modes;
        for (const GltfPrimitive& primitive : built.document.meshes.at(0).primitives) {
            const GltfMaterial& material = built.document.materials.at(size_t(primitive.material));
            const char* mode = material.alphaMode == GltfAlphaMode::Opaque ? "OPAQUE"
                               : material.alphaMode == GltfAlphaMode::Mask ? "MASK"
                                                                            : "BLEND";
            // Results are keyed by material name, so primitives that share a material give a
            // single entry. For TR1 the four faces therefore yield only the two entries expected.
            modes[material.name] =
                std::string(mode) + (material.doubleSided ? " two" : " one");
            // A blended material must carry exactly one extra, which marks the blend as additive.
            if (material.alphaMode == GltfAlphaMode::Blend) {
                ASSERT_EQ(material.extras.size(), 1u);
                EXPECT_EQ(material.extras[0].key, "blend");
                EXPECT_EQ(material.extras[0].text, "additive");
            }
            // Every material samples the file's one atlas.
            EXPECT_EQ(material.image, 0);
        }
        EXPECT_EQ(modes, c.modes);
        EXPECT_EQ(built.document.images.size(), 1u);
    }
}

TEST(ExportTextures, EveryCornerKeepsItsNormalAndAnUnusableOneTakesTheFaces) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    // The quad lies flat in the y = 0 plane, so its face normal is along the y axis.
    MeshDraft mesh = makeMesh({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}},
                              {makeQuadFace(0, 1, 2, 3, texture)});
    litByNormals(mesh);
    // A zero vector cannot be normalised, so corner 2's stored normal is unusable and the face's
    // is expected in its place.
    mesh.normals[2] = {0, 0, 0};
    draft.meshes.push_back(mesh);
    OwnedLevel level(loadDraft(draft, 4));
    const BuiltObject built = buildObject(*level, {ExportKind::Mesh, 0});
    const GltfPrimitive& primitive = built.document.meshes.at(0).primitives.at(0);
    const std::vector<double> normals =
        accessorValues(built.document, attributeOf(primitive, "NORMAL"));
    // Four corners of three components each; the quad is not split into per-triangle vertices.
    ASSERT_EQ(normals.size(), 12u);
    // The stored normals of corners 0, 1 and 3; the face's (the same plane) for corner 2.
    for (int corner = 0; corner < 4; ++corner) {
        const double* n = &normals[size_t(corner) * 3];
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-6) << corner;
        // Comparing each corner with corner 0 checks that corner 2's replacement points the same
        // way as the stored normals, not merely that it has unit length.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(n[c], normals[size_t(c)], 1e-6) << corner;
    }
}

TEST(ExportTextures, PickupsAndRoomSpritesAreUprightQuadsOfTheirTexels) {
    LevelDraft draft;
    const uint16_t page = addPage16(draft, patternPage());
    const uint16_t floor = addObjectTexture(draft, page, 0, 0, 64, 64);
    // The last four values become the quad's extent: x from -128 to 128 and y from -256 to 0,
    // which are the position bounds checked below.
    const uint16_t pickupSprite = addSpriteTexture(draft, page, 64, 64, 32, 16, -128, -256, 128, 0);
    const uint16_t roomSprite = addSpriteTexture(draft, page, 128, 0, 8, 8, -64, -64, 64, 64);
    // The sequence ties item type 84 to the pickup sprite, so the item placed below is drawn as a
    // sprite quad.
    addSpriteSequence(draft, 84, pickupSprite, 1);
    RoomDraft room = makeFloorRoom(0, 0, 2, 2, {floor});
    addRoomSprite(room, 512, -300, 512, roomSprite, 4096);
    draft.rooms.push_back(room);
    addItem(draft, 84, 0, 1024, 0, 1024, 16384);
    // The level is loaded as version 1.
    OwnedLevel level(loadDraft(draft, 1));
    const BuiltObject built = buildObject(*level, {ExportKind::Room, 0});
    // The item must be placed, not counted among the objects left out.
    EXPECT_EQ(built.result.faults.placedLeftOut, 0);
    EXPECT_EQ(built.result.summary.placedItems, 1);
    const GltfNode* pickup = nullptr;
    for (const GltfNode& node : built.document.nodes)
        if (node.name.find("(item 0)") != std::string::npos) pickup = &node;
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->name, "Pistols (item 0)");
    ASSERT_NE(pickup->mesh, kGltfNone);
    const GltfPrimitive& quad = built.document.meshes.at(size_t(pickup->mesh)).primitives.at(0);
    const GltfAccessor& positions =
        built.document.accessors.at(size_t(attributeOf(quad, "POSITION")));
    // z is 0 at both bounds, so the quad is flat and its plane turns only with the node's
    // rotation.
    EXPECT_EQ(positions.min, (std::vector<double>{-128, -256, 0}));
    EXPECT_EQ(positions.max, (std::vector<double>{128, 0, 0}));
    // Six indices make the quad's two triangles.
    EXPECT_EQ(accessorValues(built.document, quad.indices).size(), 6u);
    const GltfMaterial& material = built.document.materials.at(size_t(quad.material));
    EXPECT_EQ(material.alphaMode, GltfAlphaMode::Mask);
    EXPECT_TRUE(material.doubleSided);
    // Facing the item's angle: a quarter turn about Y.
    EXPECT_TRUE(pickup->hasRotation);
    // The room's geometry holds its floor and its sprite: 8 floor and 2 sprite triangles.
    EXPECT_EQ(built.result.summary.triangles, 8 + 2 + 2);
}

TEST(ExportAtlas, PacksEachRectangleOnceInsideItsHolderOrTheWholePage) {
    // The fields read as page, x, y, width and height. "inside" lies wholly within a on page 0,
    // "other" is on page 1, and a is passed twice.
    const TexelRect a{0, 10, 10, 20, 20};
    const TexelRect inside{0, 12, 15, 4, 4};
    const TexelRect other{1, 0, 0, 8, 8};
    const Atlas atlas = packAtlas({a, inside, other, a});
    // Two blocks: "inside" reuses a's block, and the duplicate a adds nothing.
    ASSERT_EQ(atlas.blocks.size(), 2u);
    // The area is bounded by twice the summed bordered sizes, 22 × 22 for a and 10 × 10 for other.
    EXPECT_LE(atlas.width * atlas.height, 2 * (22 * 22 + 10 * 10));
    const AtlasPlace placeA = atlas.places.at(a), placeInside = atlas.places.at(inside);
    // A contained rectangle keeps its offset within its holder: 12 − 10 = 2 across and 15 − 10 = 5
    // down.
    EXPECT_EQ(placeInside.x - placeA.x, 2);
    EXPECT_EQ(placeInside.y - placeA.y, 5);
    // Blocks never overlap and stay inside the atlas.
    for (size_t i = 0; i < atlas.blocks.size(); ++i) {
        const AtlasBlock& b = atlas.blocks[i];
        // Each block takes its source size plus two, one border texel on each side, and must fit
        // within the atlas.
        EXPECT_LE(b.x + b.source.width + 2, atlas.width);
        EXPECT_LE(b.y + b.source.height + 2, atlas.height);
        for (size_t j = i + 1; j < atlas.blocks.size(); ++j) {
            const AtlasBlock& c = atlas.blocks[j];
            // Two blocks are apart when their bordered extents are separated on at least one axis;
            // touching edges count as apart.
            const bool apart = b.x + b.source.width + 2 <= c.x || c.x + c.source.width + 2 <= b.x ||
                               b.y + b.source.height + 2 <= c.y || c.y + c.source.height + 2 <= b.y;
            EXPECT_TRUE(apart);
        }
    }
    // A page cut into many rectangles that cover most of it goes in whole.
    std::vector<TexelRect> tiles;
    // 256 tiles of 16×16 cover page 2 completely.
    for (int y = 0; y < 256; y += 16)
        for (int x = 0; x < 256; x += 16) tiles.push_back({2, x, y, 16, 16});
    const Atlas whole = packAtlas(tiles);
    ASSERT_EQ(whole.blocks.size(), 1u);
    EXPECT_EQ(whole.blocks[0].source.width, 256);
    // tiles[17] is row 1, column 1, at page (16, 16). Its place is one border texel plus its
    // 16-texel offset in the page.
    EXPECT_EQ(whole.places.at(tiles[17]).x, 1 + 16);
}

TEST(ExportAtlas, TheBorderRepeatsTheRectanglesOwnEdge) {
    LevelDraft draft;
    addPage16(draft, patternPage());
    OwnedLevel level(loadDraft(draft, 4));
    // A 3×2 rectangle at (40, 50) packs into 5×4 texels once the border is added.
    const TexelRect rect{0, 40, 50, 3, 2};
    const Atlas atlas = packAtlas({rect});
    const std::vector<uint8_t> texels = atlasTexels(*level, atlas);
    ASSERT_EQ(atlas.width * atlas.height, 5 * 4);
    std::vector<uint8_t> page(kPageRgbaBytes);
    convertTexturePage(*level, 0, page.data());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Clamping x − 1 to 0..2 maps the border columns onto the rectangle's own edge. Atlas
            // x = 0 reads page texel 40 and x = 4 reads page texel 42.
            const int px = 40 + std::min(std::max(x - 1, 0), 2);
            const int py = 50 + std::min(std::max(y - 1, 0), 1);
            const uint8_t* expected = page.data() + (size_t(py) * kPageSide + px) * 4;
            // Atlas texels are RGBA, row by row, atlas.width texels to a row.
            const uint8_t* got = texels.data() + (size_t(y) * atlas.width + x) * 4;
            EXPECT_EQ(std::vector<uint8_t>(got, got + 4), std::vector<uint8_t>(expected, expected + 4))
                << x << "," << y;
        }
    }
}

TEST(ExportNames, NodesScenesAndFilesCarryTheObjectsName) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture);
    // Two meshes with one tree entry give the moveable a second joint, which is the node the name
    // check below reads.
    addMoveable(draft, 7, {box, box}, {{0, 0, -50, 0}});
    // The second moveable is used to check the fallback when the level has no name for an object.
    addMoveable(draft, 9999, {box}, {});
    OwnedLevel level(loadDraft(draft, 1));
    const BuiltObject wolf = buildObject(*level, {ExportKind::Moveable, 0}, {});
    EXPECT_EQ(wolf.document.nodes.at(0).name, "Wolf");
    EXPECT_EQ(wolf.document.sceneName, "Wolf");
    // Node j + 1 is joint j, so node 2 is the joint with index 1.
    EXPECT_EQ(wolf.document.nodes.at(2).name, "Wolf joint 1");
    EXPECT_EQ(wolf.result.summary.name, "Wolf");
    EXPECT_EQ(wolf.result.summary.nameKind, "model");
    EXPECT_EQ(objectFileStem(*level, {ExportKind::Moveable, 0}, {}), "moveable0-wolf");
    const BuiltObject nameless = buildObject(*level, {ExportKind::Moveable, 1}, {});
    // Without a name, the node falls back to the kind and index while the summary's name stays
    // empty.
    EXPECT_EQ(nameless.document.nodes.at(0).name, "moveable 1");
    EXPECT_EQ(nameless.result.summary.name, "");
    // The file stem drops its name suffix when there is no name.
    EXPECT_EQ(objectFileStem(*level, {ExportKind::Moveable, 1}, {}), "moveable1");
}

TEST(ExportNames, OddNamesBecomeSafeFileNameParts) {
    const std::pair<const char*, const char*> cases[] = {
        {"Wolf", "wolf"},
        {"Lara's Home / Gym", "lara-s-home-gym"},
        {"Key 1 (Pickup)", "key-1-pickup"},
        {"../../etc/passwd", "etc-passwd"},
        {"Caf\xc3\xa9 Table", "caf-table"},
        {"  spaced  out  ", "spaced-out"},
        {"\xe6\x97\xa5\xe6\x9c\xac", ""},
        {"", ""},
    };
    // The expectations show lowercasing, path pieces dropped, and each run of characters other
    // than ASCII letters and digits turned into one hyphen, with none at either end. A name made
    // only of bytes outside ASCII therefore comes out empty.
    for (const auto& [name, part] : cases) EXPECT_EQ(fileNamePart(name), part) << name;
}

}  // namespace
