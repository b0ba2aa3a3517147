// What a texel of a level's texture pages looks like once converted: the 16-bit and TR5's 32-bit
// to RGBA rules with the brightness alpha of TR3 and later, and the texture coordinate of a face
// corner. Plain code with no
// OpenGL: the page upload hands these texels to OpenGL, the exporter writes them as PNG.
#pragma once

#include <cstdint>

struct Level;
struct ObjectTexture;

// Bytes of one converted page: 256 × 256 texels of R, G, B, A.
constexpr int kPageRgbaBytes = 256 * 256 * 4;

// One 16-bit texel (bit 15 opaque, 5:5:5 red, green, blue) as RGBA bytes, components times 8.
void convertTexel(uint16_t texel, uint8_t rgba[4]);

// One 32-bit texel (0xAARRGGBB) as RGBA bytes, its alpha as it is.
void convertTexel32(uint32_t texel, uint8_t rgba[4]);

// `count` texels of page `page` from texel `first` (y × 256 + x) on, as RGBA bytes before any
// brightness alpha: from the 32-bit pages when the level has them (TR5), else from the 16-bit
// ones.
void convertPageTexels(const Level& level, int32_t page, int first, int count, uint8_t* rgba);

// The texels of an attribute-2 object texture whose alpha follows their brightness (TR3 on): the
// bounding box of the texture's corners (three of them when corner 3 is all zero), bounds included.
struct TexelBox {
    int minX, minY, maxX, maxY;
};
TexelBox brightnessAlphaBox(const ObjectTexture& texture);
// True when the level's texels under `texture` take their alpha from their brightness.
bool hasBrightnessAlpha(const Level& level, const ObjectTexture& texture);
// The alpha of a converted texel in such a box: the mean of its red, green and blue, 0 for a
// transparent texel.
uint8_t brightnessAlpha(const uint8_t rgba[4]);

// Converts page `page` of `level` into 256 × 256 RGBA bytes (see convertPageTexel), with the rule
// of TR3 and later that gives the texels under attribute-2 object textures an alpha that follows
// their brightness. The page must
// be one the level holds.
void convertTexturePage(const Level& level, int32_t page, uint8_t* rgba);

// A corner's pixel and fraction bytes are an unsigned 8.8 fixed-point texel position: the pixel
// byte the whole part, the fraction byte 255ths of a texel. Its position in texels, 0 to 256.
inline float cornerTexelPosition(uint8_t pixel, uint8_t fraction) {
    return float(pixel) + float(fraction) / 255.0f;
}

// The viewer's texture coordinate of a face corner. The games' own tools write the fraction bytes
// 1 (just after a texel's left edge) and 255 (the right edge of the last texel), and for those the
// pixel byte moves one texel towards the texture's inside (down for 255, up for 1), kept to 8 bits,
// over 255, as the viewer has always drawn them. Every other fraction byte (today's tools write 0
// and 127, a texel's edge or its centre) takes the fixed-point position over 256.
float cornerTexCoord(uint8_t pixel, uint8_t flag);

// The exporter's texture coordinate of a face corner: the fixed-point position over 256, for every
// fraction byte.
inline float fixedPointTexCoord(uint8_t pixel, uint8_t fraction) {
    return cornerTexelPosition(pixel, fraction) / 256.0f;
}
