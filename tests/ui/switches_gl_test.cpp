// In a real GLUT window: the main window's GL state for fast and slow settings, the switches that
// keys and the menu flip (alpha test, blending, culling), the menu's reading of them, the
// background colours and the reshape.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glut.h>

#include <cmath>

#include "app/main_window.h"
#include "render/render.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/switches.h"
#include "viewer/display.h"
#include "viewer/main_view.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using viewertest::GlViewerTest;

// GL queries read the context of whichever GLUT window is current, so callers select the window
// first.
bool on(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

// Starts at 0, so a query that sets nothing returns 0 instead of an uninitialised value.
GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

using MainWindowState = GlViewerTest;

// Fast settings enable the depth test with GL_LESS, culling with clockwise front faces, blending
// with (GL_ONE, GL_ONE_MINUS_SRC_ALPHA), the alpha test with GL_GREATER, dither and polygon
// smoothing, and ask for the nicest hints.
TEST_F(MainWindowState, FastSettingsBlendDitherAndSmoothPolygons) {
    applyMainWindowGlState(true);
    EXPECT_TRUE(on(GL_DEPTH_TEST));
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_TRUE(on(GL_CULL_FACE));
    EXPECT_EQ(integer(GL_FRONT_FACE), GL_CW);
    EXPECT_TRUE(on(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(on(GL_ALPHA_TEST));
    EXPECT_EQ(integer(GL_ALPHA_TEST_FUNC), GL_GREATER);
    EXPECT_TRUE(on(GL_DITHER));
    EXPECT_TRUE(on(GL_POLYGON_SMOOTH));
    EXPECT_EQ(integer(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    EXPECT_EQ(integer(GL_FOG_HINT), GL_NICEST);
    EXPECT_EQ(integer(GL_SHADE_MODEL), GL_SMOOTH);
    // Each listed capability must be off; printing the enum in hex names the one that failed.
    for (GLenum off : {GL_LIGHTING, GL_COLOR_MATERIAL, GL_LINE_SMOOTH, GL_POINT_SMOOTH,
                       GL_AUTO_NORMAL, GL_LOGIC_OP, GL_TEXTURE_1D, GL_STENCIL_TEST, GL_FOG,
                       GL_NORMALIZE, GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_EDGE_FLAG_ARRAY}) {
        EXPECT_FALSE(on(off)) << std::hex << off;
    }
    // Among the client arrays only the vertex array is on, and the viewer's own colourArrayEnabled
    // record must agree at 0.
    EXPECT_TRUE(on(GL_VERTEX_ARRAY));
    EXPECT_EQ(colourArrayEnabled, 0);
    GLint polygonMode[2];
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_FILL);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // The start-up clear colour is grey with red 0.5 and alpha 1.
    EXPECT_EQ(clear[0], 0.5f);
    EXPECT_EQ(clear[3], 1.0f);
}

// Slow settings drop blending, the alpha test, dither and smoothing and ask for the fastest hints,
// but they keep the depth test and culling on.
TEST_F(MainWindowState, SlowSettingsLeaveBlendAlphaDitherAndSmoothingOff) {
    applyMainWindowGlState(false);
    EXPECT_FALSE(on(GL_BLEND));
    EXPECT_FALSE(on(GL_ALPHA_TEST));
    EXPECT_FALSE(on(GL_DITHER));
    EXPECT_FALSE(on(GL_POLYGON_SMOOTH));
    EXPECT_EQ(integer(GL_PERSPECTIVE_CORRECTION_HINT), GL_FASTEST);
    EXPECT_EQ(integer(GL_FOG_HINT), GL_FASTEST);
    EXPECT_TRUE(on(GL_DEPTH_TEST));
    EXPECT_TRUE(on(GL_CULL_FACE));
}

TEST_F(MainWindowState, BackgroundCyclesGreyWhiteBlackAndPicksAReadableTextColour) {
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    setBackgroundColour(grey);
    // Starting from grey, the cycle goes white, black, grey, white, and the text's red channel is
    // 0 on white and 1 on black and grey.
    const float expectedRed[] = {1.0f, 0.0f, 0.5f, 1.0f};
    const float expectedText[] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        cycleBackgroundColour();
        EXPECT_EQ(viewer.backgroundColour[0], expectedRed[i]) << "step " << i;
        EXPECT_EQ(viewer.textColour[0], expectedText[i]) << "step " << i;
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(clear[0], expectedRed[i]);
    }
    // A bright red background gets text with red 0 and alpha 1.
    const float reddish[4] = {1.0f, 0.2f, 0.2f, 1.0f};
    setBackgroundColour(reddish);
    EXPECT_EQ(viewer.textColour[0], 0.0f);
    EXPECT_EQ(viewer.textColour[3], 1.0f);
    // Just short of pure white, the text gets red 1, unlike the 0 that pure white gets in the
    // cycle.
    const float almost[4] = {0.999f, 1.0f, 1.0f, 1.0f};
    setBackgroundColour(almost);
    EXPECT_EQ(viewer.textColour[0], 1.0f);
}

TEST_F(MainWindowState, ReshapeSavesTheViewportAndAFiniteProjectionEvenForHeight0) {
    reshapeMain(320, 200);
    EXPECT_EQ(viewer.viewport[2], 320);
    EXPECT_EQ(viewer.viewport[3], 200);
    // For a perspective projection, element 5 over element 0 is the aspect ratio: 320 / 200 = 1.6.
    EXPECT_NEAR(viewer.projectionMatrix[5] / viewer.projectionMatrix[0], 1.6, 1e-5);
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_PROJECTION);
    reshapeMain(640, 0);
    // A height of 0 gives an aspect of 640, as if the height were 1, so every projection element
    // stays finite.
    EXPECT_EQ(aspectRatio(640, 0), 640.0);
    for (double element : viewer.projectionMatrix) EXPECT_TRUE(std::isfinite(element));
    EXPECT_NEAR(viewer.projectionMatrix[5] / viewer.projectionMatrix[0], 640.0, 1e-3);
    // Puts the window back to its usual size for the tests that follow.
    reshapeMain(640, 480);
}

using Switches = GlViewerTest;

// The a key switches only the alpha test and leaves GL_BLEND as it was; drawAxes in the next frame
// then brings blending into line with the alpha switch.
TEST_F(Switches, KeyATogglesTheAlphaTestAndBlendingFollowsAtTheNextFrame) {
    keyboardKeys('a', 0, 0);
    // The main window is made current so that the GL queries read its context and not the panel's.
    glutSetWindow(viewer.mainWindow);
    EXPECT_FALSE(on(GL_ALPHA_TEST));
    EXPECT_STREQ(viewer.statusText, "Alpha Transparency OFF");
    EXPECT_TRUE(on(GL_BLEND));  // the key leaves blending alone...
    drawAxes();
    EXPECT_FALSE(on(GL_BLEND));  // ...until the axes of the next frame
    keyboardKeys('A', 0, 0);
    glutSetWindow(viewer.mainWindow);
    EXPECT_TRUE(on(GL_ALPHA_TEST));
    EXPECT_EQ(integer(GL_ALPHA_TEST_FUNC), GL_GREATER);
    EXPECT_STREQ(viewer.statusText, "Alpha Transparency ON");
    drawAxes();
    EXPECT_TRUE(on(GL_BLEND));
}

TEST_F(Switches, KeyCTogglesCulling) {
    keyboardKeys('c', 0, 0);
    glutSetWindow(viewer.mainWindow);
    EXPECT_FALSE(on(GL_CULL_FACE));
    EXPECT_STREQ(viewer.statusText, "Culling OFF");
    keyboardKeys('C', 0, 0);
    glutSetWindow(viewer.mainWindow);
    EXPECT_TRUE(on(GL_CULL_FACE));
    EXPECT_STREQ(viewer.statusText, "Culling ON");
}

// Unlike the a key, the menu entry switches blending and the blend function together with the
// alpha test, and it does so at once.
TEST_F(Switches, MenuAlphaSwitchesBlendingWithIt) {
    applyMainWindowGlState(false);  // slow settings: no blend function set by start-up
    menuSelect(MenuAlpha);
    glutSetWindow(viewer.mainWindow);
    EXPECT_TRUE(on(GL_ALPHA_TEST));
    EXPECT_TRUE(on(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_STREQ(viewer.statusText, "Alpha Transparency ON");
    menuSelect(MenuAlpha);
    glutSetWindow(viewer.mainWindow);
    EXPECT_FALSE(on(GL_ALPHA_TEST));
    EXPECT_FALSE(on(GL_BLEND));
    EXPECT_STREQ(viewer.statusText, "Alpha Transparency OFF");
    menuSelect(MenuCulling);
    glutSetWindow(viewer.mainWindow);
    EXPECT_FALSE(on(GL_CULL_FACE));
    EXPECT_STREQ(viewer.statusText, "Culling OFF");
}

// The two windows get opposite switches, and mainWindowSwitches must report the main window's
// switches while leaving the panel as the current window afterwards.
TEST_F(Switches, MenuMarksReadTheMainWindowWhileThePanelIsCurrent) {
    glutSetWindow(viewer.mainWindow);
    setAlphaTest(true);
    setCulling(false);
    glutSetWindow(viewer.panelWindow);
    setAlphaTest(false);
    setCulling(true);
    bool alpha = false;
    bool culling = true;
    mainWindowSwitches(alpha, culling);
    EXPECT_TRUE(alpha);
    EXPECT_FALSE(culling);
    EXPECT_EQ(glutGetWindow(), viewer.panelWindow);
}

// The ` key brings a 300 by 200 window back to 640 by 480, which shows in the viewport that the
// reshape saves.
TEST_F(Switches, GraveAccentRestoresThe640By480Window) {
    reshapeMain(300, 200);
    keyboardKeys('`', 0, 0);
    EXPECT_EQ(viewer.viewport[2], 640);
    EXPECT_EQ(viewer.viewport[3], 480);
}

}  // namespace
