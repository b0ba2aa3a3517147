// The pure halves of the page upload and of the texture coordinates: 16-bit and TR5's 32-bit
// texels to RGBA, the brightness alpha over attribute-2 boxes from TR3 on, and the corner
// coordinate rule.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "render/level_fixture.h"
#include "render/render.h"

using renderfixture::LevelFixture;
using renderfixture::objectTexture;

namespace {

using Rgba = std::array<int, 4>;

Rgba texelOf(const std::vector<uint8_t>& rgba, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kPageSide + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::vector<uint8_t> convertPage(const Level& level, int32_t page) {
    std::vector<uint8_t> rgba(kPagePixels * 4, 0xAB);
    convertTexturePage(level, page, rgba.data());
    return rgba;
}

TEST(ConvertTexel, ScalesFiveBitFieldsByEightAndTakesAlphaFromBit15) {
    struct Case {
        uint16_t texel;
        Rgba rgba;
    };
    const Case cases[] = {
        {0x8000, {0, 0, 0, 255}},
        {0x7FFF, {248, 248, 248, 0}},
        {0xFFFF, {248, 248, 248, 255}},
        {0x8000 | (31 << 10), {248, 0, 0, 255}},
        {0x8000 | (1 << 5), {0, 8, 0, 255}},
        {0x0000 | 16, {0, 0, 128, 0}},
    };
    for (const Case& c : cases) {
        uint8_t out[4];
        convertTexel(c.texel, out);
        EXPECT_EQ((Rgba{out[0], out[1], out[2], out[3]}), c.rgba) << std::hex << c.texel;
    }
}

TEST(ConvertTexturePage, KeepsRowMajorOrderOfTheRightPage) {
    LevelFixture fixture(2, 3);
    fixture.texel(1, 5, 7) = 0xFFFF;
    fixture.texel(1, 7, 5) = 0x8000 | 31;
    fixture.texel(0, 5, 7) = 0x8000 | (31 << 10);  // another page: must not show
    const std::vector<uint8_t> rgba = convertPage(fixture.wire(), 1);
    EXPECT_EQ(texelOf(rgba, 5, 7), (Rgba{248, 248, 248, 255}));
    EXPECT_EQ(texelOf(rgba, 7, 5), (Rgba{0, 0, 248, 255}));
    EXPECT_EQ(texelOf(rgba, 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(texelOf(rgba, 255, 255), (Rgba{0, 0, 0, 0}));
}

// A page whose texels inside and outside one attribute-2 area show the alpha rule.
struct AlphaFixture {
    explicit AlphaFixture(int32_t generation) : fixture(generation, 2) {
        for (int y = 0; y < kPageSide; ++y)
            for (int x = 0; x < kPageSide; ++x) fixture.texel(0, x, y) = 0xFFFF;
        fixture.texel(0, 20, 30) = 0x8000 | 31;  // opaque, blue only
        fixture.texel(0, 21, 30) = 0x7FFF;       // transparent white
        // Box x 10..40, y 30..50 from four corners given out of order.
        fixture.objectTextures.push_back(
            objectTexture(0, 2, {0, 40, 0, 30}, {0, 10, 0, 50}, {0, 25, 0, 35}, {0, 12, 0, 31}));
    }
    LevelFixture fixture;
};

TEST(ConvertTexturePage, Tr3AndTr4GiveAttribute2TexelsAlphaByBrightness) {
    for (int32_t generation : {3, 4}) {
        AlphaFixture alpha(generation);
        const std::vector<uint8_t> rgba = convertPage(alpha.fixture.wire(), 0);
        SCOPED_TRACE(generation);
        EXPECT_EQ(texelOf(rgba, 10, 30), (Rgba{248, 248, 248, 248}));
        EXPECT_EQ(texelOf(rgba, 40, 50), (Rgba{248, 248, 248, 248}));
        EXPECT_EQ(texelOf(rgba, 20, 30), (Rgba{0, 0, 248, 82}));
        EXPECT_EQ(texelOf(rgba, 21, 30), (Rgba{248, 248, 248, 0}));
        // Just outside the box on every side.
        EXPECT_EQ(texelOf(rgba, 9, 40), (Rgba{248, 248, 248, 255}));
        EXPECT_EQ(texelOf(rgba, 41, 40), (Rgba{248, 248, 248, 255}));
        EXPECT_EQ(texelOf(rgba, 20, 29), (Rgba{248, 248, 248, 255}));
        EXPECT_EQ(texelOf(rgba, 20, 51), (Rgba{248, 248, 248, 255}));
    }
}

TEST(ConvertTexturePage, Tr5TexelsComeFromTheThirtyTwoBitPagesWithTheirAlpha) {
    LevelFixture fixture(5, 2);
    fixture.texel(1, 0, 0) = 0xFFFF;        // the 16-bit page says white, opaque
    fixture.texel32(1, 0, 0) = 0xFF123456;  // the 32-bit page decides
    fixture.texel32(1, 1, 0) = 0x00FFFFFF;  // a transparent texel keeps alpha 0
    fixture.texel32(1, 2, 0) = 0x80FF0000;
    // Attribute 2 blends by brightness as in TR4: the mean of the channels.
    fixture.texel32(1, 50, 50) = 0xFF0000FF;
    fixture.objectTextures.push_back(
        objectTexture(1, 2, {0, 40, 0, 40}, {0, 60, 0, 40}, {0, 60, 0, 60}, {0, 40, 0, 60}));
    const std::vector<uint8_t> rgba = convertPage(fixture.wire(), 1);
    EXPECT_EQ(texelOf(rgba, 0, 0), (Rgba{0x12, 0x34, 0x56, 255}));
    EXPECT_EQ(texelOf(rgba, 1, 0), (Rgba{255, 255, 255, 0}));
    EXPECT_EQ(texelOf(rgba, 2, 0), (Rgba{255, 0, 0, 0x80}));
    EXPECT_EQ(texelOf(rgba, 50, 50), (Rgba{0, 0, 255, 85}));
    EXPECT_EQ(texelOf(rgba, 40, 41), (Rgba{0, 0, 0, 0}));  // inside the box, transparent
}

TEST(ConvertTexturePage, Tr1AndTr2IgnoreTheAttribute) {
    for (int32_t generation : {1, 2}) {
        AlphaFixture alpha(generation);
        const std::vector<uint8_t> rgba = convertPage(alpha.fixture.wire(), 0);
        SCOPED_TRACE(generation);
        EXPECT_EQ(texelOf(rgba, 10, 30), (Rgba{248, 248, 248, 255}));
        EXPECT_EQ(texelOf(rgba, 20, 30), (Rgba{0, 0, 248, 255}));
    }
}

TEST(ConvertTexturePage, AlphaRuleOnlyForAttribute2TexturesOfThatPage) {
    AlphaFixture alpha(3);
    alpha.fixture.objectTextures[0].attribute = 1;
    alpha.fixture.objectTextures.push_back(objectTexture(1, 2, {0, 0, 0, 0}, {0, 255, 0, 0},
                                                         {0, 255, 0, 255}, {0, 0, 0, 255}));
    const std::vector<uint8_t> rgba = convertPage(alpha.fixture.wire(), 0);
    EXPECT_EQ(texelOf(rgba, 10, 30), (Rgba{248, 248, 248, 255}));
    EXPECT_EQ(texelOf(rgba, 0, 0), (Rgba{248, 248, 248, 255}));
}

TEST(ConvertTexturePage, ZeroCorner3MeansThreeCornersAndOneColumnBoxes) {
    LevelFixture fixture(4, 1);
    for (int y = 0; y < kPageSide; ++y)
        for (int x = 0; x < kPageSide; ++x) fixture.texel(0, x, y) = 0xFFFF;
    // Corner 3 all zero: were it counted, the box would reach (0, 0).
    fixture.objectTextures.push_back(
        objectTexture(0, 2, {0, 100, 0, 100}, {0, 100, 0, 110}, {0, 100, 0, 105}, {0, 0, 0, 0}));
    // Corner 3 with only its x byte set counts: the box reaches y = 0 at x = 200.
    fixture.objectTextures.push_back(
        objectTexture(0, 2, {0, 200, 0, 10}, {0, 200, 0, 12}, {0, 200, 0, 11}, {0, 200, 0, 0}));
    // Corner 3 with only its y byte set counts: the box reaches x = 0 on row 32.
    fixture.objectTextures.push_back(
        objectTexture(0, 2, {0, 150, 0, 30}, {0, 150, 0, 40}, {0, 150, 0, 35}, {0, 0, 0, 32}));
    const std::vector<uint8_t> rgba = convertPage(fixture.wire(), 0);
    EXPECT_EQ(texelOf(rgba, 100, 100)[3], 248);
    EXPECT_EQ(texelOf(rgba, 100, 110)[3], 248);
    EXPECT_EQ(texelOf(rgba, 99, 105)[3], 255);
    EXPECT_EQ(texelOf(rgba, 101, 105)[3], 255);
    EXPECT_EQ(texelOf(rgba, 0, 0)[3], 255);
    EXPECT_EQ(texelOf(rgba, 200, 0)[3], 248);
    EXPECT_EQ(texelOf(rgba, 200, 12)[3], 248);
    EXPECT_EQ(texelOf(rgba, 200, 13)[3], 255);
    EXPECT_EQ(texelOf(rgba, 0, 32)[3], 248);
    EXPECT_EQ(texelOf(rgba, 0, 29)[3], 255);
}

TEST(ConvertTexturePage, BoxAtThePageEdgeStaysInsideThePage) {
    LevelFixture fixture(3, 1);
    fixture.objectTextures.push_back(objectTexture(0, 2, {0, 250, 0, 250}, {0, 255, 0, 250},
                                                   {0, 255, 0, 255}, {0, 250, 0, 255}));
    fixture.texel(0, 255, 255) = 0xFFFF;
    const std::vector<uint8_t> rgba = convertPage(fixture.wire(), 0);
    EXPECT_EQ(texelOf(rgba, 255, 255), (Rgba{248, 248, 248, 248}));
}

// Fraction bytes 1 and 255 (the games' own tools) move the pixel one texel inwards, wrap and divide
// by 255; every other fraction byte is the fixed-point position over 256.
TEST(CornerTexCoord, SidesForOneAnd255FixedPointForTheRest) {
    struct Case {
        uint8_t pixel;
        uint8_t flag;
        float coordinate;
    };
    const Case cases[] = {
        {0, 1, 1.0f / 255},
        {255, 255, 254.0f / 255},
        {63, 255, 62.0f / 255},
        {255, 1, 0.0f},
        {0, 255, 1.0f},
        {0, 0, 0.0f},
        {64, 0, 0.25f},
        {100, 127, (100 + 127.0f / 255) / 256},
        {100, 128, (100 + 128.0f / 255) / 256},
        {255, 254, (255 + 254.0f / 255) / 256},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(cornerTexCoord(c.pixel, c.flag), c.coordinate)
            << "pixel " << int(c.pixel) << " flag " << int(c.flag);
}

}  // namespace
