// The running program driven as a person would: keys, a mouse drag, the popup menu and the
// control panel, each checked by what the windows then show (pixels and title).
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "e2e_levels.h"
#include "viewer_session.h"

namespace e2e {
namespace {

// Rows of the overlay's first line and of its detail lines, in the main window.
constexpr int kFirstLineTop = 4, kFirstLineBottom = 24;
constexpr int kDetailsTop = 28, kDetailsBottom = 140;

class Running : public ViewerSession {
protected:
    void SetUp() override {
        ViewerSession::SetUp();
        if (HasFatalFailure()) return;
        startOnRobotLevel(2);
    }

    int firstLineEnd(const Image& image) const {
        return image.rightEdge(0, kFirstLineTop, 640, kFirstLineBottom, isWhite);
    }
    int detailPixels(const Image& image) const {
        return image.count(0, kDetailsTop, 320, kDetailsBottom, isWhite);
    }
    // Types keys and waits for the frame they cause; returns that frame.
    Image afterKeys(const std::string& keys) {
        const Image before = mainImage();
        type(keys);
        EXPECT_TRUE(waitForMainChange(before)) << "no new frame after '" << keys << "'";
        return settledMain();
    }
    Image afterKey(KeySym keysym) {
        const Image before = mainImage();
        key(keysym);
        EXPECT_TRUE(waitForMainChange(before)) << "no new frame after " << XKeysymToString(keysym);
        return settledMain();
    }
};

TEST_F(Running, StatusLinesReplaceTheObjectLineForOneFrame) {
    const int objectEnd = firstLineEnd(first);
    EXPECT_GT(objectEnd, 60);
    EXPECT_LT(objectEnd, 130);  // "Moveable 0"
    const Image alpha = afterKeys("a");
    save(alpha, "alpha-off");
    EXPECT_GT(firstLineEnd(alpha), 200);  // "Alpha Transparency OFF"
    const Image again = afterKeys("i");   // any key that redraws
    EXPECT_EQ(firstLineEnd(again), objectEnd);
}

TEST_F(Running, ModeKeyCyclesThroughMeshStaticMeshAndMoveable) {
    const Image mesh = afterKeys("m");
    EXPECT_GT(firstLineEnd(mesh), 150);  // "Mesh Mode Selected"
    // Mesh mode adds the MinMax line to the details.
    EXPECT_GT(detailPixels(mesh), detailPixels(first));
    const Image staticMesh = afterKeys("m");
    EXPECT_GT(firstLineEnd(staticMesh), 200);  // "StaticMesh Mode Selected"
    save(staticMesh, "static-mesh");
    const Image moveable = afterKeys("m");
    EXPECT_GT(firstLineEnd(moveable), 200);  // "Moveable Mode Selected"
    EXPECT_NEAR(firstLineEnd(afterKeys("i")), firstLineEnd(first), 2);  // "Moveable 0" again
}

TEST_F(Running, PlusAndMinusStepThroughTheMoveables) {
    const Image next = afterKeys("+");
    save(next, "moveable-1");
    EXPECT_GT(next.differences(first, 150, 100, 500, 400), 1000);  // another model
    afterKeys("-");
    // The axis labels follow the mesh that the frame before posed, so they settle one frame
    // later: two more frames (details off and on again) show the start view exactly.
    afterKeys("i");
    EXPECT_EQ(afterKeys("i").differences(first, 0, 0, 640, 480), 0);
}

TEST_F(Running, DetailKeyHidesAndShowsTheDetailLines) {
    EXPECT_GT(detailPixels(first), 300);
    const Image hidden = afterKeys("i");
    EXPECT_EQ(detailPixels(hidden), 0);
    EXPECT_GT(hidden.count(0, kFirstLineTop, 320, kFirstLineBottom, isWhite), 20);
    EXPECT_GT(detailPixels(afterKeys("I")), 300);
}

TEST_F(Running, BackgroundKeyCyclesWhiteBlackGrey) {
    const int x = 600, y = 470;
    EXPECT_TRUE(isGrey(first.at(x, y)));
    const Image white = afterKeys("b");
    EXPECT_EQ(white.at(x, y), (Rgb{255, 255, 255}));
    // Text turns black on white.
    const auto isBlack = [](Rgb p) { return p.r < 40; };
    EXPECT_GT(white.count(0, kDetailsTop, 320, kDetailsBottom, isBlack), 300);
    EXPECT_EQ(afterKeys("b").at(x, y), (Rgb{0, 0, 0}));
    EXPECT_TRUE(isGrey(afterKeys("b").at(x, y)));
}

struct SwitchKey {
    const char* key;
    int firstAtLeast;  // where "... OFF" or "... ON" (whichever the first press shows) ends
};

// Each switch key reports its new state; a second press reports the other one, and "ON" is the
// narrower of the two words.
TEST_F(Running, SwitchKeysReportTheirNewState) {
    const SwitchKey keys[] = {{"a", 200},   // "Alpha Transparency OFF"
                              {"c", 90},    // "Culling OFF"
                              {"v", 180}};  // "Per-Vertex Lighting ON"
    for (const SwitchKey& k : keys) {
        const int firstEnd = firstLineEnd(afterKeys(k.key));
        const int secondEnd = firstLineEnd(afterKeys(k.key));
        EXPECT_GT(firstEnd, k.firstAtLeast) << k.key;
        EXPECT_NE(firstEnd, secondEnd) << k.key;
        const bool firstSaysOff = std::string(k.key) != "v";  // lighting starts off, the rest on
        EXPECT_EQ(firstEnd > secondEnd, firstSaysOff) << k.key;
    }
}

TEST_F(Running, ArrowsTurnAndPageKeysZoomTheView) {
    const Image turned = afterKey(XK_Left);
    save(turned, "turned");
    EXPECT_GT(turned.differences(first, 150, 100, 500, 400), 500);
    const Image raised = afterKey(XK_Up);
    EXPECT_GT(raised.differences(turned, 150, 100, 500, 400), 500);

    const int modelBefore = raised.count(0, 0, 640, 480, isModel);
    Image nearer = raised;
    for (int i = 0; i < 30; ++i) key(XK_Page_Up);
    ASSERT_TRUE(waitFor([&] {
        nearer = mainImage();
        return nearer.count(0, 0, 640, 480, isModel) > modelBefore * 11 / 10;
    })) << "the model did not grow";
    type("/");
    EXPECT_TRUE(
        waitFor([&] { return mainImage().count(0, 0, 640, 480, isModel) > modelBefore * 2; }));
    type("***");  // 1.5 cubed: further away than at the start
    EXPECT_TRUE(waitFor([&] { return mainImage().count(0, 0, 640, 480, isModel) < modelBefore; }));
}

// Key I is the marker that a batch of input has been handled: the frame that shows the details
// switched is drawn after every event sent before the key. The model lies clear of the details.
TEST_F(Running, DraggingTurnsTheViewButOnePixelStepsDoNot) {
    const Image hidden = afterKeys("i");
    ASSERT_EQ(detailPixels(hidden), 0);
    drag(display(), main, 300, 240, 300 + 20, 240 + 20, 20);  // 1-pixel steps
    type("i");
    const Image still = waitForMain([&](const Image& image) { return detailPixels(image) > 300; },
                                    "the details again");
    EXPECT_EQ(still.differences(first), 0);

    drag(display(), main, 300, 240, 340, 240, 2);  // two 20-pixel steps to the right
    type("i");
    const Image dragged = waitForMain(
        [&](const Image& image) { return detailPixels(image) == 0; }, "the details hidden");
    save(dragged, "dragged");
    EXPECT_GT(dragged.differences(hidden, 150, 150, 500, 400), 1000);
    // They turned theta down by two camera steps: two Right arrow presses turn it back.
    key(XK_Right);
    key(XK_Right);
    type("i");
    const Image back = waitForMain([&](const Image& image) { return detailPixels(image) > 300; },
                                   "the details again");
    EXPECT_EQ(back.differences(first), 0);
}

TEST_F(Running, TitleShowsThePathAndTheCounts) {
    EXPECT_EQ(windowTitle(display(), main.window),
              "Velkorin TR Mesh Viewer - " + path + " (5 meshes, 2 moveables)");
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

using Unusual = ViewerSession;

TEST_F(Unusual, ALevelWithoutMoveablesStartsEmptyAndShowsItsMeshInMeshMode) {
    start({writeMeshOnlyLevel(temporaryFolder())});
    ASSERT_TRUE(waitForWindows()) << process->standardError();
    const Image empty = settledMain();
    // The page's blue texels (31 of 32 steps: 248), not the pure blue of the Z axis.
    const auto isMesh = [](Rgb p) { return p.b >= 240 && p.b < 252 && p.r < 10 && p.g < 10; };
    EXPECT_EQ(empty.count(0, 0, 640, 480, isMesh), 0);
    // Play has nothing to play and leaves the viewer as it is. The speed slider's left arrow
    // after it changes the speed label once the panel has handled both clicks.
    const Image panelBefore = panelImage();
    click(display(), panel, 40, panel.height - 105);
    click(display(), panel, 255, panel.height - 100);
    EXPECT_TRUE(waitForPanelChange(panelBefore, 250, 50, 400, 70));
    EXPECT_TRUE(process->running());
    EXPECT_EQ(mainImage().differences(empty), 0);
    typeText(display(), main, "m");
    ASSERT_TRUE(waitForMainChange(empty, 150, 60, 500, 400));
    const Image mesh = settledMain();
    save(mesh, "mesh-mode");
    EXPECT_GT(mesh.count(200, 120, 440, 360, isMesh), 2000);
    typeText(display(), main, "+-m");  // one mesh to step through; back to Moveable mode
    EXPECT_TRUE(waitForMainChange(mesh, 0, 0, 640, 30));
    EXPECT_TRUE(process->running());
}

}  // namespace
}  // namespace e2e
