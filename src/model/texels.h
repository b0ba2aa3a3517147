// What a texel of a level's texture pages looks like once converted: the 16-bit to RGBA rule with
// the TR3/TR4 brightness alpha, and the texture coordinate of a face corner. Plain code with no
// OpenGL: the page upload hands these texels to OpenGL, the exporter writes them as PNG.
#pragma once

#include <cstdint>

struct Level;

// Bytes of one converted page: 256 × 256 texels of R, G, B, A.
constexpr int kPageRgbaBytes = 256 * 256 * 4;

// One 16-bit texel (bit 15 opaque, 5:5:5 red, green, blue) as RGBA bytes, components times 8.
void convertTexel(uint16_t texel, uint8_t rgba[4]);

// Converts page `page` of `level` into 256 × 256 RGBA bytes, with the TR3/TR4 rule that gives the
// texels under attribute-2 object textures an alpha that follows their brightness. The page must
// be one the level holds.
void convertTexturePage(const Level& level, int32_t page, uint8_t* rgba);

// One texture coordinate of a face corner: the pixel byte moved one texel towards the texture's
// inside (down when bit 7 of the flag byte is set, up otherwise), kept to 8 bits, over 255.
float cornerTexCoord(uint8_t pixel, uint8_t flag);
