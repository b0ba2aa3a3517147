// The texture pages of the level as OpenGL textures: the 16-bit to RGBA conversion with the TR3/TR4
// brightness alpha (plain code), and the one-time upload into the current context.
// Relies on the `Level` record, the zero-filling allocation and the viewer's `fastSettings`.
#include <GL/glu.h>

#include "level/level.h"
#include "render/render.h"
#include "viewer/viewer_state.h"

GLuint* pageTextures = nullptr;
int32_t pageTextureCount = 0;
int32_t texturesUploaded = 0;

namespace {

constexpr int kPageBytes = kPagePixels * 4;
constexpr uint16_t kBrightnessAlphaAttribute = 2;

inline uint8_t redOf(uint16_t texel) { return static_cast<uint8_t>(((texel >> 10) & 31) * 8); }
inline uint8_t greenOf(uint16_t texel) { return static_cast<uint8_t>(((texel >> 5) & 31) * 8); }
inline uint8_t blueOf(uint16_t texel) { return static_cast<uint8_t>((texel & 31) * 8); }
inline bool opaque(uint16_t texel) { return (texel & 0x8000) != 0; }

// Texels under an attribute-2 object texture blend by their brightness. The area is the bounding
// box of the texture's corners (three of them when corner 3 is all zero), bounds included.
void applyBrightnessAlpha(const ObjectTexture& texture, const uint16_t* texels, uint8_t* rgba) {
    const ObjectTextureCorner* corners = texture.corners;
    const int cornerCount = (corners[3].xPixel != 0 || corners[3].yPixel != 0) ? 4 : 3;
    int minX = corners[0].xPixel, maxX = minX;
    int minY = corners[0].yPixel, maxY = minY;
    for (int i = 1; i < cornerCount; ++i) {
        if (corners[i].xPixel < minX) minX = corners[i].xPixel;
        if (corners[i].xPixel > maxX) maxX = corners[i].xPixel;
        if (corners[i].yPixel < minY) minY = corners[i].yPixel;
        if (corners[i].yPixel > maxY) maxY = corners[i].yPixel;
    }
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const int index = y * kPageSide + x;
            const uint16_t texel = texels[index];
            const int sum = redOf(texel) + greenOf(texel) + blueOf(texel);
            rgba[index * 4 + 3] = opaque(texel) ? static_cast<uint8_t>(sum / 3) : 0;
        }
    }
}

}  // namespace

void uploadPageTexels(const uint8_t* rgba) {
    const bool fast = viewer.fastSettings != 0;
    if (fast) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, kPageSide, kPageSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, 4, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, fast ? GL_LINEAR : GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void convertTexel(uint16_t texel, uint8_t rgba[4]) {
    rgba[0] = redOf(texel);
    rgba[1] = greenOf(texel);
    rgba[2] = blueOf(texel);
    rgba[3] = opaque(texel) ? 255 : 0;
}

void convertTexturePage(const Level& level, int32_t page, uint8_t* rgba) {
    const uint16_t* texels = level.pages16 + static_cast<size_t>(page) * kPagePixels;
    for (int i = 0; i < kPagePixels; ++i) convertTexel(texels[i], rgba + i * 4);

    if (level.generation < 3) return;
    for (uint32_t i = 0; i < level.objectTextureCount; ++i) {
        const ObjectTexture& texture = level.objectTextures[i];
        if (texture.page == page && texture.attribute == kBrightnessAlphaAttribute)
            applyBrightnessAlpha(texture, texels, rgba);
    }
}

void uploadTexturePages() {
    if (texturesUploaded) return;
    const Level* level = viewer.level;
    const int32_t count = (level != nullptr && level->pages16 != nullptr) ? level->pageCount : 0;
    if (count > 0) {
        pageTextures =
            static_cast<GLuint*>(allocZeroed(sizeof(GLuint) * static_cast<size_t>(count)));
        pageTextureCount = count;
        glGenTextures(count, pageTextures);
        uint8_t* buffer = static_cast<uint8_t*>(allocZeroed(kPageBytes));
        for (int32_t page = 0; page < count; ++page) {
            glBindTexture(GL_TEXTURE_2D, pageTextures[page]);
            convertTexturePage(*level, page, buffer);
            uploadPageTexels(buffer);
        }
        freeIfSet(buffer);
    }
    texturesUploaded = 1;
}

void releaseTexturePages() {
    if (pageTextureCount > 0) glDeleteTextures(pageTextureCount, pageTextures);
    freeIfSet(pageTextures);
    pageTextures = nullptr;
    pageTextureCount = 0;
    texturesUploaded = 0;
}
