// Orbit and zoom by dragging in the main window: fixed steps whatever the distance moved, the
// 1-pixel dead zone, zoom mode, wraps and the redisplays posted.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include "ui/mouse.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;
using viewertest::kMainWindow;

// Fixture whose press() starts a left-button drag, so each mouseMotion after it is measured
// against the pressed point and then against the last accepted position.
class Mouse : public ViewerTest {
protected:
    // A left-button down sets the reference point (lastMouseX/Y) and the dragging flag that
    // mouseMotion needs before it turns or zooms anything.
    void press(int x, int y) { mousePress(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y); }
};

// dx and dy are offsets from the pressed point (300, 200); thetaSteps and phiSteps count
// kCameraStep steps, and distanceChange is the absolute change in view distance.
struct MotionCase {
    const char* name;
    int zoomMode;
    int dx, dy;
    double thetaSteps, phiSteps, distanceChange;
};

class MouseMotion : public Mouse, public ::testing::WithParamInterface<MotionCase> {};

// A start distance of 1000 keeps a ±100 zoom step clear of the 15 and 20000 limits, so each case
// sees the plain step.
TEST_P(MouseMotion, TurnsOrZoomsByOneStepPerAxis) {
    const MotionCase c = GetParam();
    viewer.zoomMode = c.zoomMode;
    viewer.viewDistance = 1000.0;
    press(300, 200);
    mouseMotion(300 + c.dx, 200 + c.dy);
    // These exact comparisons expect theta and phi to start at zero and move by whole steps.
    EXPECT_EQ(viewer.theta, c.thetaSteps * kCameraStep);
    EXPECT_EQ(viewer.phi, c.phiSteps * kCameraStep);
    EXPECT_EQ(viewer.viewDistance, 1000.0 + c.distanceChange);
    // The reference point ends at the moved position in every case, including the dead-zone and
    // ignored-axis ones.
    EXPECT_EQ(viewer.lastMouseX, 300 + c.dx);
    EXPECT_EQ(viewer.lastMouseY, 200 + c.dy);
}

// The cases show the fixed step: 2 and 40 pixels right both lower theta by one step, dx=1 with
// dy=-1 stays inside the 1-pixel dead zone on both axes, and zoom mode reads only dy, at ±100 per
// move.
INSTANTIATE_TEST_SUITE_P(
    Drags, MouseMotion,
    ::testing::Values(MotionCase{"RightLowersTheta", 0, 2, 0, -1, 0, 0},
                      MotionCase{"FarRightIsStillOneStep", 0, 40, 0, -1, 0, 0},
                      MotionCase{"LeftRaisesTheta", 0, -5, 0, 1, 0, 0},
                      MotionCase{"DownRaisesPhi", 0, 0, 3, 0, 1, 0},
                      MotionCase{"UpLowersPhi", 0, 0, -30, 0, -1, 0},
                      MotionCase{"DiagonalTurnsBoth", 0, 4, 4, -1, 1, 0},
                      MotionCase{"OnePixelIsNothing", 0, 1, -1, 0, 0, 0},
                      MotionCase{"ZoomDownMovesAway", 1, 0, 9, 0, 0, 100},
                      MotionCase{"ZoomUpComesCloser", 1, 0, -2, 0, 0, -100},
                      MotionCase{"ZoomIgnoresSideways", 1, 50, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

// Each one-pixel move falls inside the dead zone, and the reference follows it, so twenty moves
// never add up to a turn and post no redisplay.
TEST_F(Mouse, OnePixelStepsNeverTurnTheViewYetMoveTheReference) {
    press(100, 100);
    for (int i = 1; i <= 20; ++i) mouseMotion(100 + i, 100 + i);
    EXPECT_EQ(viewer.theta, 0.0);
    EXPECT_EQ(viewer.phi, 0.0);
    EXPECT_EQ(viewer.lastMouseX, 120);
    EXPECT_EQ(windowRequests.mainRedisplays, 0);
}

// 19950 plus one step of 100 is clamped to 20000. From 260, each upward move takes off 100 (160,
// then 60), then stops at the floor of 15 and stays there.
TEST_F(Mouse, ZoomStepsHoldTheLimits) {
    viewer.zoomMode = 1;
    viewer.viewDistance = 19950.0;
    press(0, 0);
    mouseMotion(0, 5);
    EXPECT_EQ(viewer.viewDistance, 20000.0);
    viewer.viewDistance = 260.0;
    for (double expected : {160.0, 60.0, 15.0, 15.0}) {
        // Each move goes 5 pixels up from the last reference, which the previous move updated.
        mouseMotion(0, viewer.lastMouseY - 5);
        EXPECT_EQ(viewer.viewDistance, expected);
    }
}

// 3.1 plus one step passes pi, so 2pi comes off: the expected value gives 3.1 + 0.1745329 −
// 6.2831853 = −3.0086524.
TEST_F(Mouse, TurnsWrapPastPi) {
    viewer.theta = 3.1;
    press(50, 50);
    mouseMotion(40, 50);  // left: theta grows
    EXPECT_NEAR(viewer.theta, -3.0086524, 1e-7);
}

// A middle press neither starts a drag nor sets the reference, which stays -1. A middle release
// leaves a left drag going. A left release ends it and keeps the press point (10), not the release
// point (20), as the reference.
TEST_F(Mouse, OnlyTheLeftButtonDragsAndAReleaseEndsIt) {
    mousePress(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 10, 10);
    EXPECT_EQ(viewer.dragging, 0);
    EXPECT_EQ(viewer.lastMouseX, -1);
    mouseMotion(100, 100);
    EXPECT_EQ(viewer.theta, 0.0);

    press(10, 10);
    EXPECT_EQ(viewer.dragging, 1);
    mousePress(GLUT_MIDDLE_BUTTON, GLUT_UP, 10, 10);
    EXPECT_EQ(viewer.dragging, 1);
    mousePress(GLUT_LEFT_BUTTON, GLUT_UP, 20, 20);
    EXPECT_EQ(viewer.dragging, 0);
    EXPECT_EQ(viewer.lastMouseX, 10);
    mouseMotion(100, 100);
    EXPECT_EQ(viewer.theta, 0.0);
}

// One accepted move posts one panel redisplay and one main redisplay, and leaves the main window
// current.
TEST_F(Mouse, AnAcceptedMovementPostsThePanelThenTheMainWindow) {
    press(10, 10);
    mouseMotion(20, 10);
    EXPECT_EQ(windowRequests.panelRedisplays, 1);
    EXPECT_EQ(windowRequests.mainRedisplays, 1);
    EXPECT_EQ(windowRequests.currentWindow, kMainWindow);
}

}  // namespace
