// The page upload in a real GL context: texels read back from the textures, the TR3/TR4 alpha
// rule, the sampling of fast and slow settings, and the upload happening once, at the first face
// texture the build asks for.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "render/gl_context.h"
#include "render/level_fixture.h"

using renderfixture::LevelFixture;
using renderfixture::MeshShape;
using renderfixture::objectTexture;
using renderfixture::squareMesh;
using rendertest::RenderGlTest;
using rendertest::renderSettings;

namespace {

using Rgba = std::array<int, 4>;

// Reads one mip level of `texture` back as RGBA bytes into a buffer sized for a whole page; a
// smaller level fills only the front of it, so a 1 × 1 level leaves its one texel at index 0 and
// zeros after it.
std::vector<uint8_t> readTexture(GLuint texture, int level = 0) {
    std::vector<uint8_t> rgba(kPagePixels * 4, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Packing at 1 keeps the rows free of padding, so the rows lie at the kPageSide * 4 stride
    // that texelOf assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Texel (x, y) of a row-major page starts at byte (y * kPageSide + x) * 4, for example (3, 4) at
// (4 * kPageSide + 3) * 4.
Rgba texelOf(const std::vector<uint8_t>& rgba, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kPageSide + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Reads from whatever texture is bound on GL_TEXTURE_2D, so the caller binds the page first, as
// the sampling test does.
GLint textureParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Reads the width of one level of the bound texture; the slow-settings case expects 0 at level 8,
// a level that was never defined.
GLint levelWidth(int level) {
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

using PageUpload = RenderGlTest;

// Each page gets its own name, and its texels pass through the 16-bit conversion: 0x8000 | (31 <<
// 10) gives red 248 with alpha 255, and a texel the fixture never set reads back as all zero.
TEST_F(PageUpload, EveryPageBecomesATextureWithItsTexels) {
    renderSettings.fastSettings = 0;
    LevelFixture fixture(1, 3);
    fixture.texel(0, 0, 0) = 0x8000 | (31 << 10);
    fixture.texel(1, 3, 4) = 0x8000;
    fixture.texel(1, 4, 3) = 0x7FFF;
    fixture.texel(2, 255, 255) = 0xFFFF;
    renderSettings.level = &fixture.wire();
    uploadTexturePages(renderSettings);

    ASSERT_EQ(texturesUploaded, 1);
    ASSERT_EQ(pageTextureCount, 3);
    EXPECT_NE(pageTextures[0], pageTextures[1]);
    EXPECT_NE(pageTextures[1], pageTextures[2]);
    EXPECT_EQ(texelOf(readTexture(pageTextures[0]), 0, 0), (Rgba{248, 0, 0, 255}));
    const std::vector<uint8_t> page1 = readTexture(pageTextures[1]);
    EXPECT_EQ(texelOf(page1, 3, 4), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(texelOf(page1, 4, 3), (Rgba{248, 248, 248, 0}));
    EXPECT_EQ(texelOf(page1, 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(texelOf(readTexture(pageTextures[2]), 255, 255), (Rgba{248, 248, 248, 255}));
}

TEST_F(PageUpload, AttributeGivesAlphaByBrightnessOnlyFromTr3) {
    struct Case {
        int32_t generation;
        Rgba white;
        Rgba blue;
    };
    const Case cases[] = {
        {2, {248, 248, 248, 255}, {0, 0, 248, 255}},
        {3, {248, 248, 248, 248}, {0, 0, 248, 82}},
        {4, {248, 248, 248, 248}, {0, 0, 248, 82}},
    };
    for (const Case& c : cases) {
        // Each case releases the pages first, because an upload that has already happened makes
        // the next call do nothing.
        releaseTexturePages();
        LevelFixture fixture(c.generation, 2);
        fixture.texel(1, 10, 10) = 0xFFFF;
        fixture.texel(1, 11, 10) = 0x8000 | 31;
        fixture.texel(1, 12, 10) = 0x7FFF;
        fixture.texel(1, 13, 10) = 0xFFFF;  // outside the box
        fixture.objectTextures.push_back(
            objectTexture(1, 2, {0, 10, 0, 10}, {0, 12, 0, 10}, {0, 12, 0, 12}, {0, 0, 0, 0}));
        renderSettings.level = &fixture.wire();
        uploadTexturePages(renderSettings);
        const std::vector<uint8_t> page = readTexture(pageTextures[1]);
        SCOPED_TRACE(c.generation);
        EXPECT_EQ(texelOf(page, 10, 10), c.white);
        EXPECT_EQ(texelOf(page, 11, 10), c.blue);
        EXPECT_EQ(texelOf(page, 12, 10), (Rgba{248, 248, 248, 0}));
        EXPECT_EQ(texelOf(page, 13, 10), (Rgba{248, 248, 248, 255}));
    }
}

// With a page side of 256 a full mipmap chain ends at level 8, since 256 >> 8 = 1. Fast settings
// give trilinear filtering over that chain, while slow settings give nearest filtering with no
// chain at all. The page is uniformly green so that the averaged 1 × 1 level must stay (0, 248, 0,
// 255).
TEST_F(PageUpload, FastAndSlowSettingsSampleDifferently) {
    struct Case {
        int32_t fastSettings;
        GLint minFilter;
        GLint magFilter;
        GLint smallestLevelWidth;  // level 8 is 1 × 1 with a full mipmap chain
    };
    const Case cases[] = {
        {1, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 1},
        {0, GL_NEAREST, GL_NEAREST, 0},
    };
    for (const Case& c : cases) {
        releaseTexturePages();
        renderSettings.fastSettings = c.fastSettings;
        LevelFixture fixture(2, 1);
        for (int y = 0; y < kPageSide; ++y)
            for (int x = 0; x < kPageSide; ++x) fixture.texel(0, x, y) = 0x8000 | (31 << 5);
        renderSettings.level = &fixture.wire();
        uploadTexturePages(renderSettings);
        glBindTexture(GL_TEXTURE_2D, pageTextures[0]);
        SCOPED_TRACE(c.fastSettings);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), c.minFilter);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), c.magFilter);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(levelWidth(0), 256);
        EXPECT_EQ(levelWidth(8), c.smallestLevelWidth);
        if (c.fastSettings) {
            EXPECT_EQ(texelOf(readTexture(pageTextures[0], 8), 0, 0), (Rgba{0, 248, 0, 255}));
        }
        // Both settings leave the texture environment set to modulate.
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(mode, GL_MODULATE);
    }
}

// The second call keeps the table, the count and the names, and ignores the other level with 5
// pages. The texel changed after the first upload still reads white, which shows that nothing was
// uploaded again.
TEST_F(PageUpload, SecondCallDoesNothing) {
    LevelFixture fixture(2, 2);
    fixture.texel(0, 0, 0) = 0xFFFF;
    renderSettings.level = &fixture.wire();
    uploadTexturePages(renderSettings);
    const GLuint* table = pageTextures;
    const std::vector<GLuint> names(pageTextures, pageTextures + 2);

    fixture.texel(0, 0, 0) = 0x8000;
    LevelFixture other(2, 5);
    renderSettings.level = &other.wire();
    uploadTexturePages(renderSettings);
    EXPECT_EQ(pageTextures, table);
    EXPECT_EQ(pageTextureCount, 2);
    EXPECT_EQ(std::vector<GLuint>(pageTextures, pageTextures + 2), names);
    EXPECT_EQ(texelOf(readTexture(names[0]), 0, 0), (Rgba{248, 248, 248, 255}));
}

// A level with no pages still sets the uploaded flag, so later requests do not try again, and the
// table stays null.
TEST_F(PageUpload, LevelWithoutPagesMakesNoTexturesButCountsAsUploaded) {
    LevelFixture fixture(2, 0);
    renderSettings.level = &fixture.wire();
    uploadTexturePages(renderSettings);
    EXPECT_EQ(texturesUploaded, 1);
    EXPECT_EQ(pageTextureCount, 0);
    EXPECT_EQ(pageTextures, nullptr);
}

// The first lookup triggers the upload and returns the texture of the object texture's page, so
// object textures 0 and 2 both give page 1. Object texture 3 names page 7, which the level lacks,
// and index 4 is past the end of the list; both give name 0.
TEST_F(PageUpload, FirstFaceTextureRequestUploadsAndSamePageGivesSameName) {
    LevelFixture fixture(2, 2);
    fixture.objectTextures = {objectTexture(1), objectTexture(0), objectTexture(1),
                              objectTexture(7)};
    renderSettings.level = &fixture.wire();
    EXPECT_EQ(texturesUploaded, 0);
    const GLuint first = textureForObjectTexture(renderSettings, 0);
    EXPECT_EQ(texturesUploaded, 1);
    ASSERT_EQ(pageTextureCount, 2);
    EXPECT_EQ(first, pageTextures[1]);
    EXPECT_EQ(textureForObjectTexture(renderSettings, 2), first);
    EXPECT_EQ(textureForObjectTexture(renderSettings, 1), pageTextures[0]);
    // Nothing the level lacks is looked up.
    EXPECT_EQ(textureForObjectTexture(renderSettings, 3), 0u);
    EXPECT_EQ(textureForObjectTexture(renderSettings, 4), 0u);
}

// Mesh 0 has no textured faces, so the upload happens at mesh 1's quad. A second build reuses the
// same names and shows none of the texel change made in between.
TEST_F(PageUpload, BuildUploadsAtTheFirstTexturedFaceAndNeverAgain) {
    LevelFixture fixture(2, 1);
    fixture.texel(0, 0, 0) = 0xFFFF;
    fixture.objectTextures.push_back(objectTexture(0));
    MeshShape textured = squareMesh();
    textured.texturedQuads = {{{0, 1, 2, 3}, 0}};
    fixture.meshShapes = {squareMesh(), textured};
    renderSettings.level = &fixture.wire();
    buildRenderData(renderSettings);
    ASSERT_EQ(texturesUploaded, 1);
    const GLuint name = pageTextures[0];
    EXPECT_EQ(meshRenderMeshes[1]->texturedQuadGroup.faceTextures[0], name);

    fixture.texel(0, 0, 0) = 0x8000;
    buildRenderData(renderSettings);
    EXPECT_EQ(pageTextures[0], name);
    EXPECT_EQ(meshRenderMeshes[1]->texturedQuadGroup.faceTextures[0], name);
    EXPECT_EQ(texelOf(readTexture(name), 0, 0), (Rgba{248, 248, 248, 255}));
}

// A level with only coloured faces leaves its three pages unuploaded.
TEST_F(PageUpload, BuildOfALevelWithoutTexturedFacesUploadsNothing) {
    LevelFixture fixture(2, 3);
    MeshShape coloured = squareMesh();
    coloured.colouredQuads = {{{0, 1, 2, 3}, 0}};
    fixture.meshShapes = {coloured, squareMesh()};
    renderSettings.level = &fixture.wire();
    buildRenderData(renderSettings);
    EXPECT_EQ(texturesUploaded, 0);
    EXPECT_EQ(pageTextures, nullptr);
}

}  // namespace
