// GLUT start-up, the main window's callbacks and fast or slow GL state; the control panel is built
// from here (ui/panel.h) and the callbacks come from the viewer and interaction subsystems.
#include "app/main_window.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>
#include <strings.h>

#include <cstdio>

#include "render/render.h"
#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/panel.h"
#include "viewer/display.h"
#include "viewer/main_view.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

// Mid-grey and fully opaque: the clear colour the main window gets with either settings.
const float kGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

// Works on the arguments glutInit left. For example, "-S level.tr2" gives argc 3, so argv[1]
// becomes "level.tr2" and the result is 0. "-x level.tr2" is dropped the same way but gives 1. A
// lone "-s" (argc 2) stays in place and is taken as the level name.
int32_t applySettingsOption(int argc, char** argv) {
    if (argc <= 2 || argv[1] == nullptr || argv[1][0] != '-') return 1;
    const bool slow = strcasecmp(argv[1], "-slow") == 0 || strcasecmp(argv[1], "-s") == 0;
    // argv[2] and the count stay as they were, so the caller finds the level in slot 1 either way.
    argv[1] = argv[2];
    return slow ? 0 : 1;
}

const char* settingsName(int32_t fastSettings) { return fastSettings == 1 ? "Fast" : "Slow"; }

void applyMainWindowGlState(bool fast) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // With culling on and the default back-face culling, counter-clockwise faces are not drawn.
    glFrontFace(GL_CW);
    setBackgroundColour(kGrey);
    glDisable(GL_LIGHTING);
    if (fast) {
        glEnable(GL_BLEND);
        // The source colour is added unscaled, so this blend expects colours already multiplied by
        // their alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_ALPHA_TEST);
        // Fragments with alpha 0 are dropped and write no depth.
        glAlphaFunc(GL_GREATER, 0.0f);
    } else {
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }
    glShadeModel(GL_SMOOTH);
    const GLenum hint = fast ? GL_NICEST : GL_FASTEST;
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, hint);
    glHint(GL_FOG_HINT, hint);
    glDisable(GL_COLOR_MATERIAL);
    if (fast) {
        glEnable(GL_DITHER);
        glEnable(GL_POLYGON_SMOOTH);
    } else {
        glDisable(GL_DITHER);
        glDisable(GL_POLYGON_SMOOTH);
    }
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_AUTO_NORMAL);
    glDisable(GL_LOGIC_OP);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_FOG);
    glDisable(GL_NORMALIZE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // Kept in step with the colour array just disabled on the client side.
    colourArrayEnabled = 0;
    glPolygonMode(GL_FRONT, GL_FILL);
}

void setupGraphics(int& argc, char** argv) {
    // glutInit takes GLUT's own options out of argc and argv, so the settings option is read from
    // what is left.
    glutInit(&argc, argv);
    windowRequests.windowSystemReady = true;
    viewer.fastSettings = 1;
    viewer.perVertexLighting = 0;
    if (applySettingsOption(argc, argv) == 0) {
        viewer.fastSettings = 0;
        viewer.perVertexLighting = 1;
    }
    std::printf("Using %s OpenGL settings.\n", settingsName(viewer.fastSettings));
    // The lines reach a pipe before the windows open, not only when the program ends.
    std::fflush(stdout);

    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    viewer.mainWindow = glutCreateWindow("Velkorin TR Mesh Viewer");
    glutDisplayFunc(displayMain);
    glutReshapeFunc(reshapeMain);
    glutSpecialFunc(specialKeys);
    glutKeyboardFunc(keyboardKeys);
    glutMouseFunc(mousePress);
    glutMotionFunc(mouseMotion);
    // GL state belongs to the window just created and made current, so it can only be set after
    // glutCreateWindow.
    applyMainWindowGlState(viewer.fastSettings == 1);
    glutReshapeWindow(640, 480);

    buildControlPanel();
    // glutPostRedisplay acts on the current window, so the main window is made current again after
    // the panel is built.
    glutSetWindow(viewer.mainWindow);
    glutPostRedisplay();
}
