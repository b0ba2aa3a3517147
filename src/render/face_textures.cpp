// The page texture of a textured face, taken from the face's object texture. Relies on the `Level`
// of the viewer and on the page upload.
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
