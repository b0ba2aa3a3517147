// In a real GLUT window: what playback draws straight into the control panel, outside a redraw of
// the whole panel.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

#include <vector>

#include "mui/draw.h"
#include "mui/mui.h"
#include "support/gl_window.h"
#include "ui/panel.h"
#include "viewer/animation.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using viewertest::GlViewerTest;
using viewertest::addAnimationRecord;
using viewertest::addMoveableRecord;
using viewertest::meshOfRadius;

using PanelDrawing = GlViewerTest;

// Dark pixels (text) in the panel's back buffer within x0..x1, y0..y1 (window pixels from the
// bottom-left corner, bounds included).
int textPixels(int x0, int y0, int x1, int y1) {
    glFinish();
    const std::vector<uint8_t> rgba = testsupport::readBackBuffer(640, 180);
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) n += rgba[size_t(y * 640 + x) * 4] < 100 ? 1 : 0;
    }
    return n;
}

TEST_F(PanelDrawing, ASteppedFrameLabelLeavesNothingOfALongerOldText) {
    // Twelve frames of 10 words: playback steps from frame 0 to 1 after the panel showed 11/11.
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(10));
    addAnimationRecord(draft, 0, 10);
    draft.frames.assign(120, 0);
    addMoveableRecord(draft, 0, 1, 0, 0, 0, 0);
    useLevel(draft, 2);
    countMoveableAnimations();
    ASSERT_EQ(viewer.animationFrameCount, 12);

    glutSetWindow(viewer.panelWindow);
    glViewport(0, 0, 640, 180);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 640, 0, 180);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    viewer.currentFrame = 11;
    refreshPanelLabels();
    muiDrawUIList(1);
    const int oldRight = frameLabel->xmax;

    viewer.playing = 1;
    stepAnimation();
    ASSERT_EQ(viewer.currentFrame, 1);
    glutSetWindow(viewer.panelWindow);
    ASSERT_LT(frameLabel->xmax, oldRight);
    EXPECT_GT(textPixels(frameLabel->xmin, frameLabel->ymin, frameLabel->xmax, frameLabel->ymax),
              0);
    // Between the new text's end and the old one's, only background.
    EXPECT_EQ(textPixels(frameLabel->xmax + 1, frameLabel->ymin, oldRight, frameLabel->ymax), 0);
}

}  // namespace
