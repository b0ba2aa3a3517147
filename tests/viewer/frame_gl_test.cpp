// One frame of the main window in a real GLUT window, read back: the model, the overlay's lines
// and their colour, the one-shot status line, and the matrix stack left as posing found it.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glut.h>

#include <cstring>
#include <string>

#include "app/main_window.h"
#include "viewer/animation.h"
#include "viewer/display.h"
#include "viewer/posing.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using viewertest::GlViewerTest;
using viewertest::isBlackPixel;
using viewertest::isWhitePixel;

bool isRed(const uint8_t* rgba) { return rgba[0] > 180 && rgba[1] < 60 && rgba[2] < 60; }

class Frame : public GlViewerTest {
protected:
    // Moveable 0: two red boxes, the second hung below the first and pushed, then popped back.
    void useRedRobot() {
        LevelDraft draft;
        const uint16_t page = addPage16(draft, std::vector<uint16_t>(kPagePixels, 0xFC00));
        const uint16_t texture = addObjectTexture(draft, page, 0, 0, 64, 64);
        const MeshDraft box = makeBoxMesh({-150, -150, -150}, {150, 150, 150}, texture);
        const uint16_t robot = addMoveable(draft, 0, {box, box}, {{kMeshTreePush, 0, 300, 0}});
        addAnimation(draft, 2, robot, {FrameDraft{{}, {0, 0, 0}, {{}, {}}}});
        draft.staticMeshes.push_back(StaticMesh{3, 0, {}});
        useDrawnLevel(draft, 2);
        countMoveableAnimations();
        rewindToMoveableFrame();
        resetCamera();
    }

    // Right end of the first overlay line (rows above the detail lines), from the left edge.
    int firstLineEnd() { return rightEdgeShown(0, 4, 400, 24, isWhitePixel); }
};

TEST_F(Frame, ShowsTheModelAndTheOverlayText) {
    useRedRobot();
    displayMain();
    EXPECT_GT(countShown(270, 190, 370, 290, isRed), 5000);
    EXPECT_GT(countShown(0, 0, 250, 110, isWhitePixel), 300);
    // The text starts 10 pixels from the left edge.
    EXPECT_EQ(countShown(0, 0, 9, 110, isWhitePixel), 0);
    EXPECT_GT(countShown(10, 0, 14, 110, isWhitePixel), 0);
}

TEST_F(Frame, StatusLineShowsOnceInPlaceOfTheObjectLine) {
    useRedRobot();
    viewer.showDetails = 0;
    std::strcpy(viewer.statusText, "Culling OFF and more");
    displayMain();
    EXPECT_STREQ(viewer.statusText, "");
    const int statusEnd = firstLineEnd();
    displayMain();
    const int objectEnd = firstLineEnd();
    const auto width = [](const char* text) {
        return glutBitmapLength(GLUT_BITMAP_HELVETICA_18,
                                reinterpret_cast<const unsigned char*>(text));
    };
    EXPECT_NEAR(statusEnd, 10 + width("Culling OFF and more"), 3);
    EXPECT_NEAR(objectEnd, 10 + width("Moveable 0"), 3);
}

TEST_F(Frame, DetailLinesShowOnlyWhileSwitchedOn) {
    useRedRobot();
    displayMain();
    EXPECT_GT(countShown(0, 30, 250, 110, isWhitePixel), 200);
    viewer.showDetails = 0;
    displayMain();
    EXPECT_EQ(countShown(0, 30, 250, 110, isWhitePixel), 0);
    EXPECT_GT(countShown(0, 0, 250, 26, isWhitePixel), 20);
}

TEST_F(Frame, TextTurnsBlackOnAWhiteBackground) {
    useRedRobot();
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    setBackgroundColour(white);
    displayMain();
    EXPECT_GT(countShown(0, 0, 250, 110, isWhitePixel), 20000);  // the background
    EXPECT_GT(countShown(0, 0, 250, 110, isBlackPixel), 300);
}

TEST_F(Frame, StaticMeshModeDrawsTheStaticMeshsMesh) {
    useRedRobot();
    viewer.viewMode = ViewModeStaticMesh;
    viewer.currentMesh = 1;
    viewer.selectedObject = 0;
    displayMain();
    EXPECT_EQ(viewer.currentMesh, 0);
    EXPECT_GT(countShown(270, 190, 370, 290, isRed), 5000);
}

TEST_F(Frame, NothingIsDrawnForAMeshTheLevelLacks) {
    useRedRobot();
    viewer.viewMode = ViewModeMesh;
    viewer.currentMesh = 9;
    displayMain();
    // Only the red X axis crosses the middle: a line, not a box.
    EXPECT_LT(countShown(270, 190, 370, 290, isRed), 300);
}

TEST_F(Frame, PosingLeavesTheModelViewMatrixAsItFoundIt) {
    useRedRobot();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    double before[16];
    double after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    poseMoveable();
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST_F(Frame, TheCameraLooksFromTheEyeWithMinusYUp) {
    useRedRobot();
    viewer.theta = 0.0;
    viewer.phi = 0.0;
    displayMain();
    EXPECT_EQ(viewer.eye[0], 1536.0f);
    // Looking along -X with -Y up: +Z lies to the screen's left... the saved matrix says so.
    EXPECT_NEAR(viewer.modelviewMatrix[14], -1536.0, 1e-6);
    EXPECT_NEAR(viewer.modelviewMatrix[5], -1.0, 1e-9);  // world Y maps to screen -Y
}

}  // namespace
