// The GLUT side: the callbacks that muiInit installs, fed the way GLUT feeds them (y counted
// from the top), and the display, read back from the window itself.
#include "gl_fixture.h"
#include "window_image.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <chrono>
#include <functional>
#include <thread>

namespace muitest {
namespace {

class Glue : public Drawn {
protected:
    // GLUT's y for a toolkit y in this window.
    static int glutY(int y) { return height - y; }

    using Image = std::vector<Rgb>;
    static Rgb at(const Image& image, int x, int y) {
        return image[static_cast<size_t>(y * width + x)];
    }

    // Installs the toolkit on the window and runs its display until the window shows what
    // `ready` accepts (for a few seconds at most), then returns what it shows. The swapped frame
    // reaches the X server when it gets there, and other tests' windows on the same server may
    // cover this one for a while, so the window is raised before every look.
    static Image displayUntil(const std::function<bool(const Image&)>& ready) {
        muiInit();
        waitUntilMapped();
        muiReshapeCallback(width, height);
        Image shown;
        for (int attempt = 0; attempt < 200; ++attempt) {
            raiseWindow();
            muiDisplayCallback();
            glFinish();
            XSync(glXGetCurrentDisplay(), False);
            shown = readWindowImage(width, height);
            if (shown.size() == static_cast<size_t>(width * height) && ready(shown)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(shown.size(), static_cast<size_t>(width * height));
        shown.resize(static_cast<size_t>(width * height));
        return shown;
    }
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
    Image shown = displayUntil([](const Image& image) {
        return at(image, 20, 20) == rgbOf(muiLightGrey) &&
               at(image, 300, 200) == rgbOf(muiBackground);
    });
    EXPECT_EQ(at(shown, 20, 20), rgbOf(muiLightGrey));
    EXPECT_EQ(at(shown, 120, 20), rgbOf(muiBackground));
    EXPECT_EQ(at(shown, 300, 200), rgbOf(muiBackground));
}

// A window bound to a list of its own lives beside the one muiInit serves: its events reach its
// list with its own size and button state, the other window's events still reach list 1, and
// the callbacks of either do nothing in the other.
TEST_F(Glue, ABoundWindowServesItsOwnListBesideTheFirst) {
    const int first = glutGetWindow();
    muiInit();  // GLUT wants a display callback on every window it hands events
    muiWidget* a = recorded(muiNewButton(10, 70, 10, 40));
    muiNewUIList(2);
    muiWidget* b = recorded(muiNewButton(10, 70, 10, 40));
    muiWidget* box = recorded(muiNewTextBox(100, 190, 10));
    box->active = 1;
    muiSetActiveUIList(1);
    ASSERT_EQ(muiGetActiveUIList(), 1);

    const int second = testsupport::createWindow(200, 100, "mui bound window");
    glutSetWindow(second);
    muiInitWindow(2);
    muiWindowReshapeCallback(200, 100);
    EXPECT_EQ(muiState.windowHeight, height);  // the first window's size is kept
    muiWindowMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 20, 100 - 20);  // y from its own top
    EXPECT_EQ(muiState.leftButtonDown, 0);  // held in the bound window only
    muiWindowMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 20, 100 - 20);
    muiWindowKeyboardCallback('k', 0, 0);
    EXPECT_EQ(heard, (Heard{{b, ReasonButtonActivated}}));
    EXPECT_STREQ(muiGetTBString(box), "k");
    EXPECT_EQ(muiGetActiveUIList(), 1);
    // The first window's callbacks do nothing in the bound window.
    heard.clear();
    muiWindowMouseCallback(GLUT_RIGHT_BUTTON, GLUT_DOWN, 20, 80);
    EXPECT_TRUE(heard.empty());

    glutSetWindow(first);
    muiMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 20, glutY(20));
    muiMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 20, glutY(20));
    EXPECT_EQ(heard, (Heard{{a, ReasonButtonActivated}}));
    heard.clear();
    muiWindowMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 20, glutY(20));  // not a bound window
    muiWindowKeyboardCallback('x', 0, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_STREQ(muiGetTBString(box), "k");

    // Forgotten (its window closed), it takes nothing more.
    muiForgetWindow(second);
    glutSetWindow(second);
    muiWindowMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 20, 80);
    muiWindowMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 20, 80);
    EXPECT_TRUE(heard.empty());
    // GLUT makes a window current to hand it its events: none may be left for later tests.
    glutDestroyWindow(second);
    glutMainLoopEvent();
    glutSetWindow(first);
}

// Handlers and the program draw objects at once, outside the display, with the window's plain
// projection: they must land on the very pixels the display gives them.
TEST_F(Glue, DisplayPutsObjectsOnThePixelsOfDirectDrawing) {
    muiWidget* radio = muiNewRadioButton(150, 100);
    muiLoadButton(radio, "On");
    muiSetActive(radio, 1);
    muiLoadButton(muiNewButton(10, 70, 10, 40), "Play");
    muiNewHSlider(10, 200, 330, 0, 20);
    muiDrawUIList(1);
    Image direct = backImage();
    Image shown = displayUntil([&](const Image& image) { return image == direct; });
    EXPECT_TRUE(shown == direct) << "the display puts some pixels elsewhere";
}

}  // namespace
}  // namespace muitest
