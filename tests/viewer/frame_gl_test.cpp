// One frame of the main window in a real GLUT window, read back: the model, the overlay's lines
// and their colour, the one-shot status line, and the matrix stack left as posing found it.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glut.h>

#include <cstring>
#include <string>

#include "viewer/main_view.h"
#include "render/render.h"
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
    useRedRobot();  // its tree pushes once and never pops
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    double before[16];
    double after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    GLint depthBefore = 0;
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    poseMoveable();
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(depthAfter, depthBefore);
}

// A tree that pushes more than it pops, with a pop back to a turned root: were the pushes left on
// the stack, it would fill after some thirty frames, and the pop would then reach a matrix left
// over from an earlier frame.
TEST_F(Frame, AnUnbalancedMeshTreePosesAlikeInEveryFrame) {
    LevelDraft draft;
    const uint16_t page = addPage16(draft, std::vector<uint16_t>(kPagePixels, 0xFC00));
    const uint16_t texture = addObjectTexture(draft, page, 0, 0, 64, 64);
    const MeshDraft box = makeBoxMesh({-50, -50, -50}, {50, 50, 50}, texture);
    const uint16_t robot = addMoveable(
        draft, 0, {box, box, box},
        {{kMeshTreePush, 0, 300, 0}, {kMeshTreePop | kMeshTreePush, 300, 0, 0}});
    addAnimation(draft, 2, robot, {FrameDraft{{}, {0, 0, 0}, {{0, 0, 256}, {}, {}}}});
    useDrawnLevel(draft, 2);
    countMoveableAnimations();
    rewindToMoveableFrame();
    resetCamera();
    viewer.showDetails = 0;
    displayMain();
    const int first = countShown(0, 0, 640, 480, isRed);
    const int firstEdge = rightEdgeShown(0, 0, 640, 480, isRed);
    for (int frame = 0; frame < 80; ++frame) {
        viewer.theta = frame % 2 == 0 ? 1.0 : kPi * 0.25;
        displayMain();
    }
    EXPECT_EQ(countShown(0, 0, 640, 480, isRed), first);
    EXPECT_EQ(rightEdgeShown(0, 0, 640, 480, isRed), firstEdge);
    displayMain();
    EXPECT_EQ(countShown(0, 0, 640, 480, isRed), first);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

TEST_F(Frame, TheCameraLooksFromTheEyeWithMinusYUp) {
    useRedRobot();
    viewer.theta = 0.0;
    viewer.phi = 0.0;
    displayMain();
    EXPECT_EQ(viewer.eye[0], 1536.0f);
    // Looking along -X with -Y up, +Z lies to the screen's right. The saved matrix is stored by
    // columns: element 4 * column + row.
    EXPECT_NEAR(viewer.modelviewMatrix[14], -1536.0, 1e-6);
    EXPECT_NEAR(viewer.modelviewMatrix[8], 1.0, 1e-9);   // world Z maps to screen X
    EXPECT_NEAR(viewer.modelviewMatrix[5], -1.0, 1e-9);  // world Y maps to screen -Y
    EXPECT_NEAR(viewer.modelviewMatrix[2], 1.0, 1e-9);   // world X points at the eye
}

bool isGreen(const uint8_t* rgba) { return rgba[1] > 180 && rgba[0] < 60 && rgba[2] < 60; }

TEST_F(Frame, TheGreenAxisRunsUpAndDownTheScreenThroughTheMiddle) {
    useRedRobot();
    viewer.viewMode = ViewModeMesh;
    viewer.currentMesh = 9;  // nothing drawn over the axes
    viewer.theta = 0.0;
    viewer.phi = 0.0;
    viewer.showDetails = 0;
    displayMain();
    EXPECT_GT(countShown(318, 300, 322, 470, isGreen), 100);
    EXPECT_EQ(countShown(0, 300, 300, 470, isGreen), 0);
}

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Whatever the mode and the switches, a frame leaves the matrix stacks, the colour array and the
// current colour as the next frame and the mesh drawing expect them.
TEST_F(Frame, LeavesTheMatrixStacksAndTheColourArrayAsItFoundThem) {
    useRedRobot();
    for (int32_t mode : {int32_t(ViewModeMoveable), int32_t(ViewModeMesh),
                         int32_t(ViewModeStaticMesh), int32_t(7)}) {
        for (int32_t details : {0, 1}) {
            viewer.viewMode = mode;
            viewer.showDetails = details;
            std::strcpy(viewer.statusText, "status");
            displayMain();
            glMatrixMode(GL_MODELVIEW);
            EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), 1) << "mode " << mode;
            EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), 1) << "mode " << mode;
            EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << "mode " << mode;
            EXPECT_EQ(colourArrayEnabled, 0);
            EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
        }
    }
    drawAxes();
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
}

}  // namespace
