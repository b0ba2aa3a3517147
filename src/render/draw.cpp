// Drawing of one `RenderMesh` with client vertex arrays: one bind and one draw call per run of
// faces on the same page, one draw call per coloured face. Every GL call goes through `renderGl`.
// Relies on the GL state that the main window sets up and on the settings' `perVertexLighting`,
// which room geometry ignores.
#include "render/render.h"

// Tracks whether GL_COLOR_ARRAY is enabled. setColourArray keeps it in step with the GL state, and
// drawWithShading sets it back to 0 whenever it disables the array directly. If it were left at a
// stale 1, setColourArray would skip an enable that is needed.
int32_t colourArrayEnabled = 0;

// Builds a table of the real GL functions. Tests that swap wrappers into renderGl restore the real
// calls with this.
RenderGl realRenderGl() {
    RenderGl gl;
    gl.enable = glEnable;
    gl.disable = glDisable;
    gl.enableClientState = glEnableClientState;
    gl.disableClientState = glDisableClientState;
    gl.color3fv = glColor3fv;
    gl.color4fv = glColor4fv;
    gl.colorPointer = glColorPointer;
    gl.normalPointer = glNormalPointer;
    gl.vertexPointer = glVertexPointer;
    gl.texCoordPointer = glTexCoordPointer;
    gl.bindTexture = glBindTexture;
    gl.drawArrays = glDrawArrays;
    return gl;
}

RenderGl renderGl = realRenderGl();

namespace {

const GLfloat kWhite[3] = {1.0f, 1.0f, 1.0f};

// Makes a GL call only when the request differs from colourArrayEnabled, so repeated requests cost
// nothing.
void setColourArray(bool enabled) {
    if (enabled && !colourArrayEnabled) {
        renderGl.enableClientState(GL_COLOR_ARRAY);
        colourArrayEnabled = 1;
    } else if (!enabled && colourArrayEnabled) {
        renderGl.disableClientState(GL_COLOR_ARRAY);
        colourArrayEnabled = 0;
    }
}

// The strides are 16, 12 and 8 bytes, which is 4, 3 and 2 floats, so they match the tightly packed
// build arrays. A group with colours but shaded false draws with the colour array and the normal
// array both off. Its faces then take the current colour, white, set by drawWithShading.
void drawTexturedGroup(const TexturedFaceGroup& group, GLenum primitive, int n, bool shaded) {
    if (group.faceCount > 0) {
        if (group.colourArray != nullptr) {
            setColourArray(shaded);
            renderGl.colorPointer(4, GL_FLOAT, 16, group.colourArray);
            renderGl.disableClientState(GL_NORMAL_ARRAY);
        } else {
            setColourArray(false);
            if (group.normalArray != nullptr) {
                renderGl.enableClientState(GL_NORMAL_ARRAY);
                renderGl.normalPointer(GL_FLOAT, 12, group.normalArray);
            } else {
                renderGl.disableClientState(GL_NORMAL_ARRAY);
            }
        }
        renderGl.vertexPointer(3, GL_FLOAT, 12, group.vertexArray);
        renderGl.texCoordPointer(2, GL_FLOAT, 8, group.texCoordArray);

        // Every group starts with nothing recorded as bound, so its first run always binds.
        bool bound = false;
        GLuint boundTexture = 0;
        int32_t first = 0;
        // Each run of equal texture names becomes one draw. For quads with faceTextures {5,5,7,5},
        // the draws are (first 0, count 8), then (8, 4), then (12, 4), and the binds are 5, 7, 5.
        // Unbroken runs depend on the build having sorted the faces by page.
        while (first < group.faceCount) {
            const GLuint texture = group.faceTextures[first];
            if (!bound || texture != boundTexture) {
                renderGl.bindTexture(GL_TEXTURE_2D, texture);
                bound = true;
                boundTexture = texture;
            }
            int32_t end = first + 1;
            while (end < group.faceCount && group.faceTextures[end] == texture) ++end;
            renderGl.drawArrays(primitive, first * n, (end - first) * n);
            first = end;
        }
    }
    // Runs even for an empty group, so no normal array stays enabled for the group or the coloured
    // faces drawn next.
    renderGl.disableClientState(GL_NORMAL_ARRAY);
}

// Colours come one per face through color4fv. This only takes effect because the caller has
// disabled GL_COLOR_ARRAY first.
void drawColouredGroup(const ColouredFaceGroup& group, GLenum primitive, int n) {
    if (group.faceCount <= 0) return;
    renderGl.vertexPointer(3, GL_FLOAT, 12, group.vertexArray);
    if (group.normalArray != nullptr) {
        renderGl.normalPointer(GL_FLOAT, 12, group.normalArray);
        renderGl.enableClientState(GL_NORMAL_ARRAY);
    } else {
        renderGl.disableClientState(GL_NORMAL_ARRAY);
    }
    for (int32_t i = 0; i < group.faceCount; ++i) {
        renderGl.color4fv(group.faceColours + i * 4);
        renderGl.drawArrays(primitive, i * n, n);
    }
}

// Texture coordinates and GL_TEXTURE_2D are enabled only when some face is textured. White is set
// as the current colour for textured faces that have no colour array.
void drawWithShading(const RenderMesh* renderMesh, bool shaded) {
    if (renderMesh == nullptr) return;
    const bool textured = renderMesh->texturedQuadGroup.faceCount > 0 ||
                          renderMesh->texturedTriangleGroup.faceCount > 0;
    const bool coloured = renderMesh->colouredQuadGroup.faceCount > 0 ||
                          renderMesh->colouredTriangleGroup.faceCount > 0;

    if (textured) {
        renderGl.enableClientState(GL_TEXTURE_COORD_ARRAY);
        renderGl.enable(GL_TEXTURE_2D);
    }
    renderGl.color3fv(kWhite);
    drawTexturedGroup(renderMesh->texturedQuadGroup, GL_QUADS, 4, shaded);
    drawTexturedGroup(renderMesh->texturedTriangleGroup, GL_TRIANGLES, 3, shaded);

    if (coloured) {
        renderGl.disableClientState(GL_TEXTURE_COORD_ARRAY);
        renderGl.disable(GL_TEXTURE_2D);
    }
    // Disabled unconditionally, because an enabled colour array would override the per-face
    // colours of the coloured groups.
    renderGl.disableClientState(GL_COLOR_ARRAY);
    colourArrayEnabled = 0;
    drawColouredGroup(renderMesh->colouredQuadGroup, GL_QUADS, 4);
    drawColouredGroup(renderMesh->colouredTriangleGroup, GL_TRIANGLES, 3);

    // Resets the current colour to white so that later drawing is not tinted by the last face
    // colour.
    if (coloured) {
        renderGl.disableClientState(GL_COLOR_ARRAY);
        colourArrayEnabled = 0;
        renderGl.color3fv(kWhite);
    }
}

}  // namespace

// Passes the settings' perVertexLighting through as the shading switch.
void drawRenderMesh(const RenderMesh* renderMesh, const RenderSettings& settings) {
    drawWithShading(renderMesh, settings.perVertexLighting);
}

void drawShadedRenderMesh(const RenderMesh* renderMesh) { drawWithShading(renderMesh, true); }
