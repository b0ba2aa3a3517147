// The GLUT side: the callbacks that muiInit installs, fed the way GLUT feeds them (y counted
// from the top), and the display, read back from the window itself.
#include "gl_fixture.h"
#include "window_image.h"

#include <GL/glx.h>

#include <chrono>
#include <thread>

namespace muitest {
namespace {

class Glue : public Drawn {
protected:
    // GLUT's y for a toolkit y in this window.
    static int glutY(int y) { return height - y; }
};

TEST_F(Glue, ReshapeRecordsTheWindowSize) {
    muiReshapeCallback(321, 123);
    EXPECT_EQ(muiState.windowWidth, 321);
    EXPECT_EQ(muiState.windowHeight, 123);
}

TEST_F(Glue, LeftButtonClicksAtTheToolkitPoint) {
    muiWidget* b = recorded(muiNewButton(10, 70, 10, 40));
    muiMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 20, glutY(40));
    EXPECT_EQ(muiState.leftButtonDown, 1);
    EXPECT_EQ(b->pressed, 1);
    muiMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 20, glutY(40));
    EXPECT_EQ(muiState.leftButtonDown, 0);
    EXPECT_EQ(heard, (Heard{{b, ReasonButtonActivated}}));

    heard.clear();
    muiMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 20, glutY(41));  // just above it
    muiMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 20, glutY(41));
    EXPECT_TRUE(heard.empty());
}

TEST_F(Glue, MiddlePressActivatesAndOtherButtonsDoNothing) {
    static int backgroundPresses;
    backgroundPresses = 0;
    muiSetBackgroundClickFunc([](int, int) { ++backgroundPresses; });
    muiWidget* b = recorded(muiNewButton(10, 70, 10, 40));
    muiMouseCallback(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 20, glutY(20));
    muiMouseCallback(GLUT_MIDDLE_BUTTON, GLUT_UP, 20, glutY(20));
    EXPECT_EQ(heard, (Heard{{b, ReasonButtonActivated}}));
    heard.clear();
    muiMouseCallback(GLUT_RIGHT_BUTTON, GLUT_DOWN, 200, glutY(200));
    muiMouseCallback(GLUT_RIGHT_BUTTON, GLUT_UP, 20, glutY(20));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(backgroundPresses, 0);
    EXPECT_EQ(b->hovered, 1);
}

TEST_F(Glue, MotionDragsOnlyWhileTheLeftButtonIsHeld) {
    muiWidget* s = recorded(muiNewHSlider(10, 100, 330, 0, 20));  // thumb at 170
    muiMotionCallback(250, glutY(110));
    EXPECT_TRUE(heard.empty());
    muiMouseCallback(GLUT_RIGHT_BUTTON, GLUT_DOWN, 170, glutY(110));
    muiMotionCallback(250, glutY(110));
    EXPECT_TRUE(heard.empty());

    muiMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 170, glutY(110));
    muiMotionCallback(250, glutY(110));
    EXPECT_EQ(slider(s)->thumbPos, 250);
    muiMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 250, glutY(110));
    muiMotionCallback(200, glutY(110));
    EXPECT_EQ(slider(s)->thumbPos, 250);
    EXPECT_EQ(heard, (Heard{{s, 5}, {s, 5}, {s, 2}}));
}

TEST_F(Glue, PassiveMotionHovers) {
    muiWidget* b = muiNewButton(10, 70, 10, 40);
    muiPassiveMotionCallback(20, glutY(30));
    EXPECT_EQ(b->hovered, 1);
    muiPassiveMotionCallback(20, glutY(60));
    EXPECT_EQ(b->hovered, 0);
}

TEST_F(Glue, KeysReachTheActiveTextBox) {
    muiWidget* box = recorded(muiNewTextBox(10, 200, 10));
    box->active = 1;
    muiKeyboardCallback('o', 0, 0);
    muiKeyboardCallback('k', 0, 0);
    muiKeyboardCallback('\r', 0, 0);
    EXPECT_STREQ(muiGetTBString(box), "ok");
    EXPECT_EQ(heard, (Heard{{box, ReasonTextEntered}}));
}

TEST_F(Glue, MenuStatusIsRecorded) {
    muiMenuStatusCallback(GLUT_MENU_IN_USE, 0, 0);
    EXPECT_EQ(muiState.menuInUse, 1);
    muiMenuStatusCallback(GLUT_MENU_NOT_IN_USE, 0, 0);
    EXPECT_EQ(muiState.menuInUse, 0);
}

TEST_F(Glue, DisplayAlwaysDrawsListOne) {
    muiNewButton(10, 70, 10, 40);
    muiNewUIList(2);
    muiNewButton(100, 160, 10, 40);
    muiInit();
    waitUntilMapped();
    muiReshapeCallback(width, height);
    // The swap reaches the window asynchronously; redisplay until the cleared background shows.
    std::vector<std::array<int, 3>> shown;
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y * width + x)]; };
    for (int attempt = 0; attempt < 100; ++attempt) {
        muiDisplayCallback();
        glFinish();
        XSync(glXGetCurrentDisplay(), False);
        shown = readWindowImage(width, height);
        ASSERT_EQ(shown.size(), static_cast<size_t>(width * height));
        if (at(300, 200) == rgbOf(muiBackground)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(at(20, 20), rgbOf(muiLightGrey));
    EXPECT_EQ(at(120, 20), rgbOf(muiBackground));
    EXPECT_EQ(at(300, 200), rgbOf(muiBackground));
}

}  // namespace
}  // namespace muitest
