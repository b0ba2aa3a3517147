// The GL context of the render tests: one window for the whole test process with the state that
// the main window gives the drawing (vertex array on, no colour array), a pixel-exact projection,
// and the viewer switches reset before every test.
#pragma once

#include <GL/glut.h>

#include "render/render.h"
#include "render/room_render.h"
#include "render_settings.h"
#include "support/gl_window.h"

namespace rendertest {

constexpr int kWindowSide = 64;

inline void prepareRenderWindow() {
    static int window = 0;
    if (window == 0) window = testsupport::createWindow(kWindowSide, kWindowSide, "render tests");
    glutSetWindow(window);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWindowSide, 0, kWindowSide, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    colourArrayEnabled = 0;
}

// Every render test starts from no page textures, no render meshes or room render data and the
// default switches.
class RenderGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        VELKORIN_REQUIRE_DISPLAY();
        prepareRenderWindow();
        releaseTexturePages();
        renderSettings.fastSettings = 1;
        renderSettings.perVertexLighting = 0;
        faceTextureLookup = textureForObjectTexture;
        renderGl = realRenderGl();
    }
    void TearDown() override {
        releaseRenderData();
        releaseRoomRenderData();
        if (testsupport::initGlut()) releaseTexturePages();
        renderGl = realRenderGl();
        faceTextureLookup = textureForObjectTexture;
        renderSettings.level = nullptr;
        renderSettings.fastSettings = 0;
        renderSettings.perVertexLighting = 0;
    }
};

}  // namespace rendertest
