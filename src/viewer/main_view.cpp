// The main window's background and text colours, and its reshape: viewport, projection and the
// matrices the overlay unprojects with. Relies on the viewer state and the window layer.
#include "viewer/main_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

// cycleBackgroundColour tells these colours apart by their red channel alone: 0, 0.5 and 1.
const float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const float kGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// Only the red channel is compared, and only exactly 1.0 counts: a background with red 0.99 gets
// white text.
void textColourFor(const float background[4], float text[4]) {
    const float* colour = background[0] == 1.0f ? kBlack : kWhite;
    for (int i = 0; i < 4; ++i) text[i] = colour[i];
}

void setBackgroundColour(const float colour[4]) {
    for (int i = 0; i < 4; ++i) viewer.backgroundColour[i] = colour[i];
    textColourFor(colour, viewer.textColour);
    // Before the window system is ready, the colour and text colour are only stored and no GL call
    // is made.
    if (windowRequests.windowSystemReady) glClearColor(colour[0], colour[1], colour[2], colour[3]);
}

// Black goes to grey and grey goes to white; any other red value, white included, goes to black.
void cycleBackgroundColour() {
    const float red = viewer.backgroundColour[0];
    if (red == 0.0f) {
        setBackgroundColour(kGrey);
    } else if (red == 0.5f) {
        setBackgroundColour(kWhite);
    } else {
        setBackgroundColour(kBlack);
    }
}

// For example, 800 x 0 gives 800.0 rather than a division by zero.
double aspectRatio(int width, int height) {
    return double(width) / double(height != 0 ? height : 1);
}

void reshapeMain(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The near plane is 10 and the far plane is 600000.
    gluPerspective(40.0, aspectRatio(width, height), 10.0, 600000.0);
    glGetDoublev(GL_PROJECTION_MATRIX, viewer.projectionMatrix);
    // These saved matrices are what drawOverlay passes to gluUnProject, so they must be refreshed
    // on every reshape.
    glGetIntegerv(GL_VIEWPORT, viewer.viewport);
    postRedisplayOf(viewer.mainWindow);
}
