// Window selection, redisplay requests, buffer swaps and direct frames over GLUT; a thin layer
// that records each request and forwards it once the window system is up.
#include "viewer/windows.h"

#include <GL/glut.h>

#include "viewer/display.h"
#include "viewer/viewer_state.h"

WindowRequests windowRequests;

void useWindow(int32_t window) {
    windowRequests.currentWindow = window;
    if (windowRequests.windowSystemReady && window > 0) glutSetWindow(window);
}

void postRedisplayOf(int32_t window) {
    useWindow(window);
    if (window == viewer.mainWindow) ++windowRequests.mainRedisplays;
    if (window == viewer.panelWindow) ++windowRequests.panelRedisplays;
    if (windowRequests.windowSystemReady && window > 0) glutPostRedisplay();
}

void postRedisplayWithoutSwitching(int32_t window) {
    if (windowRequests.windowSystemReady && window > 0) glutPostWindowRedisplay(window);
}

void swapPanelBuffersNow() {
    ++windowRequests.panelSwaps;
    if (windowRequests.windowSystemReady) glutSwapBuffers();
}

void renderMainNow() {
    ++windowRequests.mainRenders;
    if (windowRequests.windowSystemReady) displayMain();
}
