// The popup menu on the right mouse button (its entries, marks and choices) and the control
// panel's buttons and sliders, driven with real pointer events.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "e2e_levels.h"
#include "viewer_session.h"

namespace e2e {
namespace {

constexpr int kMenuEntries = 11;

class MenuAndPanel : public ViewerSession {
protected:
    void SetUp() override {
        ViewerSession::SetUp();
        if (HasFatalFailure()) return;
        path = writeRobotLevel(temporaryFolder(), 3);
        start({path});
        ASSERT_TRUE(waitForWindows()) << process->standardError();
        first = settledMain();
        firstPanel = settledPanel();
    }

    // Presses the right button in the main window and waits for GLUT's menu to be drawn.
    std::optional<WindowInfo> openMenu() {
        movePointer(display(), main, 320, 240);
        pressButton(display(), 3);
        std::optional<WindowInfo> menu;
        waitFor([&] {
            const auto popups = popupWindows(display());
            if (popups.empty()) return false;
            menu = popups.front();
            // Drawn: plenty of the menu's light face colour.
            const Image image = grab(display(), menu->window);
            return image.count(0, 0, image.width, image.height, [](Rgb p) { return p.r > 150; }) >
                   image.width * image.height / 2;
        });
        if (!menu) return menu;
        // Away from the menu no entry is highlighted; wait until it is drawn that way.
        movePointer(display(), main, 5, 5);
        Image last = grab(display(), menu->window);
        int quiet = 0;
        waitFor([&] {
            const Image now = grab(display(), menu->window);
            quiet = now.differences(last, 0, 0, now.width, now.height) == 0 ? quiet + 1 : 0;
            last = now;
            return quiet >= 4;
        });
        return menu;
    }
    // The middle of entry `entry` (1..11) of the open menu, in the menu's own pixels: GLUT stacks
    // the entries evenly between two thin borders.
    int entryMiddle(const WindowInfo& menu, int entry) const {
        return menu.height * (2 * entry - 1) / (2 * kMenuEntries);
    }
    // Releases the right button over an entry of the open menu.
    void choose(const WindowInfo& menu, int entry) {
        movePointer(display(), menu, menu.width / 2, entryMiddle(menu, entry));
        releaseButton(display(), 3);
        waitFor([&] { return popupWindows(display()).empty(); }, milliseconds(3000));
    }
    // Clicks at toolkit coordinates of the panel (origin at its bottom-left corner).
    void clickPanel(int x, int y) { click(display(), panel, x, panel.height - y); }

    std::string path;
    Image first;
    Image firstPanel;
};

TEST_F(MenuAndPanel, ZoomModeEntryShowsItsMarkAndTheTitleSuffix) {
    // GLUT draws a menu the first time it opens before the menu window has its final size; the
    // separator closes it with nothing changed, and the menu opens properly from then on.
    auto menu = openMenu();
    ASSERT_TRUE(menu.has_value());
    choose(*menu, 10);
    menu = openMenu();
    ASSERT_TRUE(menu.has_value());
    const Image before = grab(display(), menu->window);
    save(before, "menu");
    choose(*menu, 2);  // ".  Toggle Zoom Mode"
    EXPECT_TRUE(waitFor([&] {
        return windowTitle(display(), main.window) ==
               "Velkorin TR Mesh Viewer - " + path + " (5 meshes, 2 moveables) - ZOOM MODE";
    }));

    menu = openMenu();
    ASSERT_TRUE(menu.has_value());
    const Image after = grab(display(), menu->window);
    save(after, "menu-zoom");
    // One mark appeared: every changed pixel lies in entry 2's row, from the marks' column on (a
    // '*' is wider than the blank it replaces, so the rest of that label moves along).
    int left = after.width, right = -1, top = after.height, bottom = -1;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (after.at(x, y) == before.at(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "no mark appeared";
    EXPECT_LT(left, 24);
    EXPECT_LT(bottom - top, after.height / kMenuEntries);
    EXPECT_GT(top, entryMiddle(*menu, 1));
    EXPECT_LT(bottom, entryMiddle(*menu, 3));

    choose(*menu, 9);  // the camera reset also leaves zoom mode
    EXPECT_TRUE(waitFor([&] {
        return windowTitle(display(), main.window) ==
               "Velkorin TR Mesh Viewer - " + path + " (5 meshes, 2 moveables)";
    }));
}

TEST_F(MenuAndPanel, MenuModeEntryCyclesTheMode) {
    auto menu = openMenu();
    ASSERT_TRUE(menu.has_value());
    choose(*menu, 1);
    ASSERT_TRUE(waitForMainChange(first, 0, 4, 640, 24));  // the status line
    menu = openMenu();
    ASSERT_TRUE(menu.has_value());
    choose(*menu, 10);  // the separator: nothing but redraws
    const Image mesh = settledMain();
    save(mesh, "mesh-mode");
    EXPECT_GT(mesh.differences(first, 150, 60, 500, 400), 0);  // refitted to one mesh
}

TEST_F(MenuAndPanel, ZoomModeDragsChangeTheDistance) {
    auto menu = openMenu();
    ASSERT_TRUE(menu.has_value());
    choose(*menu, 2);
    ASSERT_TRUE(waitFor([&] {
        return windowTitle(display(), main.window).find("ZOOM MODE") != std::string::npos;
    }));
    const Image zoomed = settledMain();
    drag(display(), main, 300, 300, 300, 200, 5);  // upwards: closer
    ASSERT_TRUE(waitForMainChange(zoomed, 150, 100, 500, 400));
    const Image closer = settledMain();
    const auto isModel = [](Rgb p) { return p.r > 150 && p.b < 90 && !(p.r == 255 && p.g == 0); };
    EXPECT_GT(closer.count(0, 0, 640, 480, isModel), zoomed.count(0, 0, 640, 480, isModel));
}

TEST_F(MenuAndPanel, MenuExitEndsTheProgramWith0) {
    auto menu = openMenu();
    ASSERT_TRUE(menu.has_value());
    choose(*menu, 11);
    EXPECT_EQ(waitExit(), 0);
}

TEST_F(MenuAndPanel, PlayStepsTheAnimationToItsEndOnce) {
    clickPanel(40, 105);  // Play
    movePointer(display(), panel, 630, 5);  // off the button, so that it loses its hover look
    ASSERT_TRUE(waitForMainChange(first, 150, 60, 500, 400)) << "the model did not move";
    // The frame label counts up while the main window follows.
    ASSERT_TRUE(waitForPanelChange(firstPanel, 0, 0, 200, 25));
    const Image last = settledMain();
    const Image lastPanel = settledPanel();
    save(stacked(last, lastPanel), "played");
    EXPECT_GT(last.differences(first, 150, 60, 500, 400), 500);
    // The single play has ended: the Play button shows "Play" again, as before.
    EXPECT_EQ(lastPanel.differences(firstPanel, 10, 60, 70, 90), 0);
}

TEST_F(MenuAndPanel, ContinuousPlayLoopsUntilStopAndRewindReturnsToFrame0) {
    clickPanel(131, 66);   // Continuous
    clickPanel(40, 105);   // Play
    ASSERT_TRUE(waitForMainChange(first, 150, 60, 500, 400));
    // Still moving a while later: the loop goes on.
    const Image playing = mainImage();
    EXPECT_TRUE(waitForMainChange(playing, 150, 60, 500, 400));
    clickPanel(110, 105);  // Stop
    const Image stopped = settledMain();
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_EQ(mainImage().differences(stopped, 0, 0, 640, 480), 0);
    clickPanel(180, 105);  // Rewind
    EXPECT_TRUE(waitFor([&] { return mainImage().differences(first, 150, 60, 500, 400) == 0; }));
    // The frame label and slider are back at frame 0.
    EXPECT_TRUE(waitFor([&] { return panelImage().differences(firstPanel, 0, 0, 640, 50) == 0; }));
}

TEST_F(MenuAndPanel, SlidersChangeSpeedAndMoveable) {
    clickPanel(255, 100);  // the speed slider's left arrow: one step of 28 pixels
    ASSERT_TRUE(waitForPanelChange(firstPanel, 250, 180 - 130, 400, 180 - 110));  // "Speed: 1:x"
    clickPanel(612, 52);   // the moveable slider's right arrow, twice to reach moveable 1
    clickPanel(612, 52);
    ASSERT_TRUE(waitForMainChange(first, 150, 60, 500, 400));
    const Image other = settledMain();
    save(stacked(other, settledPanel()), "moveable-1");
    EXPECT_GT(other.differences(first, 150, 60, 500, 400), 1000);
    EXPECT_GT(panelImage().differences(firstPanel, 250, 180 - 85, 640, 180 - 64), 0);
}

}  // namespace
}  // namespace e2e
