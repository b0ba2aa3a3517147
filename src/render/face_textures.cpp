// The page texture of a textured face, taken from the face's object texture, and of a page itself
// (room sprites name their page directly). Relies on the level of the render settings and on the
// page upload.
#include "level/level.h"
#include "render/render.h"
#include "render/room_render.h"

GLuint (*faceTextureLookup)(const RenderSettings&, uint32_t) = textureForObjectTexture;
GLuint (*pageTextureLookup)(const RenderSettings&, int32_t) = textureForPage;

GLuint textureForObjectTexture(const RenderSettings& settings, uint32_t objectTexture) {
    uploadTexturePages(settings);
    const Level* level = settings.level;
    if (level == nullptr || objectTexture >= level->objectTextureCount) return 0;
    const uint16_t page = level->objectTextures[objectTexture].page;
    if (page >= pageTextureCount) return 0;
    return pageTextures[page];
}

GLuint textureForPage(const RenderSettings& settings, int32_t page) {
    uploadTexturePages(settings);
    return page >= 0 && page < pageTextureCount ? pageTextures[page] : 0;
}
