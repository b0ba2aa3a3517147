// Texture coordinates and page textures of textured faces, both taken from the face's object
// texture. Relies on the `Level` of the viewer and on the page upload.
#include "level/level.h"
#include "render/render.h"
#include "viewer/viewer_state.h"

GLuint (*faceTextureLookup)(uint32_t objectTexture) = textureForObjectTexture;

GLuint textureForObjectTexture(uint32_t objectTexture) {
    uploadTexturePages();
    const Level* level = viewer.level;
    if (level == nullptr || objectTexture >= level->objectTextureCount) return 0;
    const uint16_t page = level->objectTextures[objectTexture].page;
    if (page >= pageTextureCount) return 0;
    return pageTextures[page];
}

float cornerTexCoord(uint8_t pixel, uint8_t flag) {
    // High-side corners move one texel down and low-side corners one texel up, so that sampling
    // stays inside the texture's area; the byte wraps, so 0 on the high side lands on 255.
    const uint8_t moved =
        (flag & 0x80) ? static_cast<uint8_t>(pixel - 1) : static_cast<uint8_t>(pixel + 1);
    return moved / 255.0f;
}
