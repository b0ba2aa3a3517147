// Mouse press and motion of the main window over the viewer's pointer and camera fields.
#include "ui/mouse.h"

#include <GL/glut.h>

#include "viewer/camera.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

int signOf(int value) { return value > 0 ? 1 : -1; }

int magnitude(int value) { return value < 0 ? -value : value; }

}  // namespace

void mousePress(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON) return;
    if (state == GLUT_UP) {
        viewer.dragging = 0;
        return;
    }
    viewer.dragging = 1;
    viewer.lastMouseX = x;
    viewer.lastMouseY = y;
}

void mouseMotion(int x, int y) {
    if (viewer.dragging == 0) return;
    bool changed = false;
    const int dx = x - viewer.lastMouseX;
    if (magnitude(dx) > 1 && viewer.zoomMode == 0) {
        // Dragging to the right turns the scene with the pointer, lowering theta.
        viewer.theta = stepAngle(viewer.theta, -signOf(dx));
        changed = true;
    }
    const int dy = y - viewer.lastMouseY;
    if (magnitude(dy) > 1) {
        if (viewer.zoomMode != 0) {
            viewer.viewDistance = clampZoom(viewer.viewDistance + 100 * signOf(dy));
        } else {
            viewer.phi = stepAngle(viewer.phi, signOf(dy));
        }
        changed = true;
    }
    viewer.lastMouseX = x;
    viewer.lastMouseY = y;
    if (changed) {
        postRedisplayOf(viewer.panelWindow);
        postRedisplayOf(viewer.mainWindow);
    }
}
