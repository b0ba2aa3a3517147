// startViewer in its order over the render data build (render/render.h), the animation operations,
// the camera reset, the popup menu and the window title.
#include "app/startup.h"

#include <GL/glut.h>

#include "render/render.h"
#include "ui/menu.h"
#include "viewer/animation.h"
#include "viewer/viewer_state.h"

void prepareViewer(Level* level) {
    viewer.level = level;
    buildRenderData(viewerRenderSettings());
    countMoveableAnimations();
    if (viewer.viewMode == ViewModeMoveable) rewindToMoveableFrame();
    resetCamera();
    createPopupMenu();
    refreshMenuLabels();
    updateWindowTitle();
}

void startViewer(Level* level) {
    prepareViewer(level);
    glutMainLoop();
}
