// The page texture of a textured face, taken from the face's object texture, and of a page itself
// (room sprites name their page directly). Relies on the `Level` of the viewer and on the page
// upload.
#include "level/level.h"
#include "render/render.h"
#include "render/room_render.h"
#include "viewer/viewer_state.h"

GLuint (*faceTextureLookup)(uint32_t objectTexture) = textureForObjectTexture;
GLuint (*pageTextureLookup)(int32_t page) = textureForPage;

GLuint textureForObjectTexture(uint32_t objectTexture) {
    uploadTexturePages();
    const Level* level = viewer.level;
    if (level == nullptr || objectTexture >= level->objectTextureCount) return 0;
    const uint16_t page = level->objectTextures[objectTexture].page;
    if (page >= pageTextureCount) return 0;
    return pageTextures[page];
}

GLuint textureForPage(int32_t page) {
    uploadTexturePages();
    return page >= 0 && page < pageTextureCount ? pageTextures[page] : 0;
}
