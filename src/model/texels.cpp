// The 16-bit and 32-bit to RGBA texel conversions with the brightness alpha of TR3 and later, and corner texture
// coordinates. Relies on the `Level` record only.
#include "model/texels.h"

#include "level/generation.h"
#include "level/level.h"

namespace {

constexpr uint16_t kBrightnessAlphaAttribute = 2;

inline uint8_t redOf(uint16_t texel) { return static_cast<uint8_t>(((texel >> 10) & 31) * 8); }
inline uint8_t greenOf(uint16_t texel) { return static_cast<uint8_t>(((texel >> 5) & 31) * 8); }
inline uint8_t blueOf(uint16_t texel) { return static_cast<uint8_t>((texel & 31) * 8); }
inline bool opaque(uint16_t texel) { return (texel & 0x8000) != 0; }

// Texels under an attribute-2 object texture blend by their brightness.
void applyBrightnessAlpha(const ObjectTexture& texture, uint8_t* rgba) {
    const TexelBox box = brightnessAlphaBox(texture);
    for (int y = box.minY; y <= box.maxY; ++y) {
        for (int x = box.minX; x <= box.maxX; ++x) {
            uint8_t* texel = rgba + (y * kPageSide + x) * 4;
            texel[3] = brightnessAlpha(texel);
        }
    }
}

}  // namespace

TexelBox brightnessAlphaBox(const ObjectTexture& texture) {
    const ObjectTextureCorner* corners = texture.corners;
    const int cornerCount = (corners[3].xPixel != 0 || corners[3].yPixel != 0) ? 4 : 3;
    TexelBox box{corners[0].xPixel, corners[0].yPixel, corners[0].xPixel, corners[0].yPixel};
    for (int i = 1; i < cornerCount; ++i) {
        if (corners[i].xPixel < box.minX) box.minX = corners[i].xPixel;
        if (corners[i].xPixel > box.maxX) box.maxX = corners[i].xPixel;
        if (corners[i].yPixel < box.minY) box.minY = corners[i].yPixel;
        if (corners[i].yPixel > box.maxY) box.maxY = corners[i].yPixel;
    }
    return box;
}

bool hasBrightnessAlpha(const Level& level, const ObjectTexture& texture) {
    return hasBrightnessAlpha(level.generation) && texture.attribute == kBrightnessAlphaAttribute;
}

uint8_t brightnessAlpha(const uint8_t rgba[4]) {
    const int sum = rgba[0] + rgba[1] + rgba[2];
    return rgba[3] != 0 ? static_cast<uint8_t>(sum / 3) : 0;
}

void convertTexel(uint16_t texel, uint8_t rgba[4]) {
    rgba[0] = redOf(texel);
    rgba[1] = greenOf(texel);
    rgba[2] = blueOf(texel);
    rgba[3] = opaque(texel) ? 255 : 0;
}

void convertTexel32(uint32_t texel, uint8_t rgba[4]) {
    rgba[0] = static_cast<uint8_t>(texel >> 16);
    rgba[1] = static_cast<uint8_t>(texel >> 8);
    rgba[2] = static_cast<uint8_t>(texel);
    rgba[3] = static_cast<uint8_t>(texel >> 24);
}

void convertPageTexels(const Level& level, int32_t page, int first, int count, uint8_t* rgba) {
    const size_t at = static_cast<size_t>(page) * kPagePixels + static_cast<size_t>(first);
    if (level.pages32 != nullptr) {
        const uint32_t* texels = level.pages32 + at;
        for (int i = 0; i < count; ++i) convertTexel32(texels[i], rgba + i * 4);
    } else {
        const uint16_t* texels = level.pages16 + at;
        for (int i = 0; i < count; ++i) convertTexel(texels[i], rgba + i * 4);
    }
}

void convertTexturePage(const Level& level, int32_t page, uint8_t* rgba) {
    convertPageTexels(level, page, 0, kPagePixels, rgba);

    if (!hasBrightnessAlpha(level.generation)) return;
    for (uint32_t i = 0; i < level.objectTextureCount; ++i) {
        const ObjectTexture& texture = level.objectTextures[i];
        if (texture.page == page && hasBrightnessAlpha(level, texture))
            applyBrightnessAlpha(texture, rgba);
    }
}

float cornerTexCoord(uint8_t pixel, uint8_t flag) {
    // The side rule below reads any fraction byte as a side, which moves a corner written at a
    // texel's edge or centre one texel the wrong way: only 1 and 255 mean a side.
    if (flag != 1 && flag != 255) return fixedPointTexCoord(pixel, flag);
    // High-side corners move one texel down and low-side corners one texel up, so that sampling
    // stays inside the texture's area; the byte wraps, so 0 on the high side lands on 255.
    const uint8_t moved =
        (flag & 0x80) ? static_cast<uint8_t>(pixel - 1) : static_cast<uint8_t>(pixel + 1);
    return moved / 255.0f;
}
