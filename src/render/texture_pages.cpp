// The texture pages of the level as OpenGL textures: the one-time upload into the current context
// of the pages converted by model/texels.h. Relies on the `Level` record, the zero-filling
// allocation and the settings' `fastSettings`.
#include <GL/glu.h>

#include "level/level.h"
#include "render/render.h"

// There is one GL texture name per level page. texturesUploaded makes the upload happen once until
// releaseTexturePages clears it.
GLuint* pageTextures = nullptr;
int32_t pageTextureCount = 0;
int32_t texturesUploaded = 0;

void uploadPageTexels(const uint8_t* rgba, bool fast) {
    // The fast setting builds mipmaps and samples them trilinearly. Otherwise only the base level
    // is loaded, with nearest filtering, which needs no mipmaps.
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
    // GL_MODULATE multiplies each texel by the vertex colour, so the per-corner greys shade the
    // page.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void uploadTexturePages(const RenderSettings& settings) {
    // Later calls return at once, even for another level, until the flag is cleared.
    if (texturesUploaded) return;
    const Level* level = settings.level;
    // A level without pages16 gives a count of 0 and is still marked as uploaded.
    const int32_t count = (level != nullptr && level->pages16 != nullptr) ? level->pageCount : 0;
    if (count > 0) {
        pageTextures =
            static_cast<GLuint*>(allocZeroed(sizeof(GLuint) * static_cast<size_t>(count)));
        pageTextureCount = count;
        glGenTextures(count, pageTextures);
        // One scratch buffer serves every page, because the upload reads the texels during the
        // call and the buffer can then be refilled.
        uint8_t* buffer = static_cast<uint8_t*>(allocZeroed(kPageRgbaBytes));
        for (int32_t page = 0; page < count; ++page) {
            glBindTexture(GL_TEXTURE_2D, pageTextures[page]);
            convertTexturePage(*level, page, buffer);
            uploadPageTexels(buffer, settings.fastSettings);
        }
        freeIfSet(buffer);
    }
    texturesUploaded = 1;
}

void releaseTexturePages() {
    // Names are deleted only when some were generated.
    if (pageTextureCount > 0) glDeleteTextures(pageTextureCount, pageTextures);
    freeIfSet(pageTextures);
    pageTextures = nullptr;
    pageTextureCount = 0;
    texturesUploaded = 0;
}
