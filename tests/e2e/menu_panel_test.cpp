// The popup menu on the right mouse button (its entries, marks and choices) and the control
// panel's buttons and sliders, driven with real pointer events.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "e2e_levels.h"
#include "ui/menu.h"
#include "viewer_session.h"

namespace e2e {
namespace {

constexpr int kMenuEntries = kMenuEntryCount;
constexpr int kSeparatorEntry = kMenuEntries - 1;  // choosing it changes nothing

// Places in the main window and in the panel (rows from the panel's top).
constexpr int kModelX0 = 150, kModelY0 = 60, kModelX1 = 500, kModelY1 = 400;
struct Box {
    int x0, y0, x1, y1;
};
constexpr Box kFrameLabel{0, 0, 200, 25};
constexpr Box kPlayButton{10, 60, 70, 90};
constexpr Box kSpeedLabel{250, 50, 400, 70};
constexpr Box kMoveableLabel{250, 95, 640, 116};
constexpr Box kAnimationLabel{0, 125, 200, 150};

bool isDark(Rgb p) { return p.r < 100 && p.g < 100 && p.b < 100; }

int differencesIn(const Image& a, const Image& b, Box box) {
    return a.differences(b, box.x0, box.y0, box.x1, box.y1);
}

class MenuAndPanel : public ViewerSession {
protected:
    void SetUp() override {
        ViewerSession::SetUp();
        if (HasFatalFailure()) return;
        startOnRobotLevel(3);
    }

    // Rows of entry `entry` (1..11) in the menu's pixels: GLUT stacks the entries evenly between
    // two thin borders.
    static int entryTop(const Image& menu, int entry) {
        return menu.height * (entry - 1) / kMenuEntries;
    }
    static int entryBottom(const Image& menu, int entry) {
        return menu.height * entry / kMenuEntries;
    }
    static int entryMiddle(const WindowInfo& menu, int entry) {
        return menu.height * (2 * entry - 1) / (2 * kMenuEntries);
    }

    // No entry highlighted: the menu's face colour fills most of every entry's row.
    static bool drawnPlain(const Image& menu) {
        if (menu.width == 0) return false;
        std::map<uint32_t, int> colours;
        for (const Rgb& p : menu.pixels) ++colours[(uint32_t(p.r) << 16) | (p.g << 8) | p.b];
        const uint32_t face =
            std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                return a.second < b.second;
            })->first;
        const Rgb faceColour{uint8_t(face >> 16), uint8_t(face >> 8), uint8_t(face)};
        for (int entry = 1; entry <= kMenuEntries; ++entry) {
            const int top = entryTop(menu, entry), bottom = entryBottom(menu, entry);
            const int faceCount = menu.count(0, top, menu.width, bottom,
                                             [&](Rgb p) { return p == faceColour; });
            if (faceCount * 2 < menu.width * (bottom - top)) return false;
        }
        return true;
    }

    // Presses the right button in the main window and waits until GLUT's menu is drawn with no
    // entry highlighted (the pointer is moved off it); the button stays held.
    std::optional<WindowInfo> openMenu() {
        std::optional<WindowInfo> menu = openPopupMenu(display(), main, 320, 240);
        if (!menu) return menu;
        movePointer(display(), main, 5, 5);
        if (!waitFor([&] { return drawnPlain(grab(display(), menu->window)); })) return {};
        menu = windowInfo(display(), menu->window);
        return menu;
    }
    // Releases the right button over an entry of the open menu, and waits for the menu to close.
    void choose(const WindowInfo& menu, int entry) {
        movePointer(display(), menu, menu.width / 2, entryMiddle(menu, entry));
        releaseButton(display(), 3);
        EXPECT_TRUE(waitFor([&] { return popupWindows(display()).empty(); }));
    }
    // GLUT draws a menu the first time it opens as if its window still had its first size, and
    // leaves it so until it closes; where the entries lie for the pointer is right all the same.
    // Open it once and choose the separator, which changes nothing.
    void primeMenu() {
        movePointer(display(), main, 320, 240);
        pressButton(display(), 3);
        std::optional<WindowInfo> menu;
        ASSERT_TRUE(waitFor([&] {
            const auto popups = popupWindows(display());
            if (popups.empty()) return false;
            menu = popups.front();
            const Image image = grab(display(), menu->window);
            return image.count(0, 0, image.width, image.height, [](Rgb p) { return p.r > 150; }) >
                   image.width * image.height / 2;
        }));
        choose(*menu, kSeparatorEntry);
    }
    // The open menu's picture.
    Image menuImage() {
        const auto menu = openMenu();
        EXPECT_TRUE(menu.has_value());
        openedMenu = menu.value_or(WindowInfo{});
        return menu ? grab(display(), menu->window) : Image{};
    }

    // The label of each entry begins with '.', then the mark: '*' for a switch that is on, the
    // mode's letter in entry 1, a blank otherwise. Black text on the menu's face.
    static bool marked(const Image& menu, int entry) {
        const int top = entryTop(menu, entry) + 1, bottom = entryBottom(menu, entry) - 1;
        const int dot = [&] {
            for (int x = 0; x < menu.width; ++x) {
                if (menu.count(x, top, x + 1, bottom, isDark) > 0) return x;
            }
            return menu.width;
        }();
        // The blank after the dot is wider than the gap between the dot and a mark.
        return menu.count(dot + 3, top, dot + 12, bottom, isDark) > 0;
    }
    static int labelEnd(const Image& menu, int entry) {
        return menu.rightEdge(0, entryTop(menu, entry) + 1, menu.width,
                              entryBottom(menu, entry) - 1, isDark);
    }
    // The entries that carry a mark, as a string of entry numbers ("1458").
    static std::string marks(const Image& menu) {
        std::string found;
        for (int entry = 1; entry <= 9; ++entry) {
            if (marked(menu, entry)) found += char('0' + entry);
        }
        return found;
    }

    // Clicks at toolkit coordinates of the panel (origin at its bottom-left corner), then moves
    // the pointer to a bare corner so that nothing keeps a hover look.
    void clickPanel(int x, int y) {
        click(display(), panel, x, panel.height - y);
        movePointer(display(), panel, panel.width - 3, panel.height - 3);
    }

    WindowInfo openedMenu;
};

TEST_F(MenuAndPanel, ZoomModeEntryShowsItsMarkAndTheTitleSuffix) {
    primeMenu();
    const Image before = menuImage();
    save(before, "menu");
    choose(openedMenu, 2);  // ".  Toggle Zoom Mode"
    EXPECT_TRUE(waitFor([&] {
        return windowTitle(display(), main.window) ==
               "Velkorin TR Mesh Viewer - " + path + " (5 meshes, 2 moveables) - ZOOM MODE";
    }));

    const Image after = menuImage();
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
    EXPECT_GE(top, entryTop(after, 2));
    EXPECT_LE(bottom, entryBottom(after, 2));
    EXPECT_EQ(marks(after), "12458");

    choose(openedMenu, 9);  // the camera reset also leaves zoom mode
    EXPECT_TRUE(waitFor([&] {
        return windowTitle(display(), main.window) ==
               "Velkorin TR Mesh Viewer - " + path + " (5 meshes, 2 moveables)";
    }));
}

// At start in Moveable mode of a TR3 level with the fast settings: the mode letter, alpha,
// culling and Lara re-mapping carry marks. A key's switch shows only after the next menu choice,
// and the marks read the viewer window's switches, not the panel's that a choice leaves current.
TEST_F(MenuAndPanel, MenuMarksFollowTheSwitchesAfterTheNextChoice) {
    primeMenu();
    EXPECT_EQ(marks(menuImage()), "1458");
    choose(openedMenu, kSeparatorEntry);

    type("c");  // culling off by key
    ASSERT_TRUE(waitForMainChange(first, 0, 4, 640, 24));
    EXPECT_EQ(marks(menuImage()), "1458");
    choose(openedMenu, kSeparatorEntry);  // the separator: nothing but the labels rewritten
    EXPECT_EQ(marks(menuImage()), "148");

    choose(openedMenu, 4);  // alpha off
    EXPECT_EQ(marks(menuImage()), "18");
    choose(openedMenu, 8);  // Lara re-mapping off
    EXPECT_EQ(marks(menuImage()), "1");
    choose(openedMenu, 5);  // culling on again
    const Image last = menuImage();
    save(last, "menu");
    EXPECT_EQ(marks(last), "15");
    choose(openedMenu, kSeparatorEntry);
}

TEST_F(MenuAndPanel, MenuModeEntryCyclesTheModeAndNamesTheObjects) {
    primeMenu();
    const Image moveables = menuImage();
    choose(openedMenu, 1);
    // "Mesh Mode Selected" over mesh 0, the robot's body, refitted.
    const Image mesh0 = waitForMain(
        [&](const Image& image) { return image.differences(first, 0, 4, 640, 24) > 0; },
        "Mesh Mode Selected");
    const Image meshes = menuImage();
    save(meshes, "menu-mesh-mode");
    // "Next mesh [+]" and "Previous mesh [-]" are shorter than the same with "moveable".
    EXPECT_LT(labelEnd(meshes, 6), labelEnd(moveables, 6));
    EXPECT_LT(labelEnd(meshes, 7), labelEnd(moveables, 7));
    choose(openedMenu, 6);  // next mesh: an arm
    const Image mesh1 = waitForMain(
        [&](const Image& image) {
            return image.differences(mesh0, kModelX0, kModelY0, kModelX1, kModelY1) > 1000;
        },
        "mesh 1");
    save(mesh1, "mesh-1");
    // On to StaticMesh mode: the entries name a static mesh.
    const Image statics = menuImage();
    choose(openedMenu, 1);
    EXPECT_GT(labelEnd(menuImage(), 6), labelEnd(statics, 6));  // "Next static mesh [+]"
    choose(openedMenu, kSeparatorEntry);
}

TEST_F(MenuAndPanel, ZoomModeDragsChangeTheDistance) {
    primeMenu();
    const auto menu = openMenu();
    ASSERT_TRUE(menu.has_value());
    choose(*menu, 2);
    ASSERT_TRUE(waitFor([&] {
        return windowTitle(display(), main.window).find("ZOOM MODE") != std::string::npos;
    }));
    const Image zoomed = settledMain();
    drag(display(), main, 300, 300, 300, 200, 5);  // upwards: closer
    ASSERT_TRUE(waitForMainChange(zoomed, 150, 100, 500, 400));
    const Image closer = settledMain();
    EXPECT_GT(closer.count(0, 0, 640, 480, isModel), zoomed.count(0, 0, 640, 480, isModel));
}

TEST_F(MenuAndPanel, MenuExitEndsTheProgramWith0) {
    primeMenu();
    const auto menu = openMenu();
    ASSERT_TRUE(menu.has_value());
    choose(*menu, kMenuEntries);
    EXPECT_EQ(waitExit(), 0);
}

// The robot's swinging animation has 10 frames. The frame slider's right arrow steps one frame
// (its step is the slider's width over the frame count); ten steps reach the last frame.
TEST_F(MenuAndPanel, FrameSliderPlaySingleAndRewind) {
    clickPanel(612, 145);
    const Image frame1 = waitForMain(
        [&](const Image& image) {
            return image.differences(first, kModelX0, kModelY0, kModelX1, kModelY1) > 0;
        },
        "frame 1");
    for (int i = 0; i < 10; ++i) clickPanel(612, 145);
    // The speed slider's label is the marker that the panel has handled every click before it
    // (the panel is drawn after the main window): one step slower, 1:2.
    clickPanel(255, 100);
    const Image lastPanel = waitForPanel(
        [&](const Image& image) { return differencesIn(image, firstPanel, kSpeedLabel) > 0; },
        "Speed: 1:2");
    const Image lastFrame = mainImage();
    save(stacked(lastFrame, lastPanel), "last-frame");
    EXPECT_GT(lastFrame.differences(frame1, kModelX0, kModelY0, kModelX1, kModelY1), 0);
    EXPECT_GT(differencesIn(lastPanel, firstPanel, kFrameLabel), 0);

    clickPanel(180, 105);  // Rewind: frame 0 at once, the frame label and slider back
    waitForMain([&](const Image& image) { return image.differences(first) == 0; }, "frame 0");
    waitForPanel([&](const Image& image) { return image.differences(firstPanel, 0, 0, 640, 50) == 0; },
                 "Frame: 0/9");

    // Single play: "Pause" while it runs, then "Play" again on the last frame, which stays.
    clickPanel(40, 105);
    waitForPanel(
        [&](const Image& image) { return differencesIn(image, firstPanel, kPlayButton) > 0; },
        "Pause");
    const Image ended = waitForPanel(
        [&](const Image& image) {
            return differencesIn(image, firstPanel, kPlayButton) == 0 &&
                   differencesIn(image, lastPanel, kFrameLabel) == 0;
        },
        "Play on the last frame");
    save(ended, "played");
    waitForMain([&](const Image& image) { return image.differences(lastFrame) == 0; },
                "the last frame after playing");
}

TEST_F(MenuAndPanel, ContinuousPlayLoopsUntilStop) {
    clickPanel(131, 66);  // Continuous
    clickPanel(40, 105);  // Play
    // A single play of 10 frames shows at most 10 pictures; a loop goes on showing new ones.
    Image last = mainImage();
    int changes = 0;
    EXPECT_TRUE(waitFor([&] {
        const Image now = mainImage();
        if (now.differences(last, kModelX0, kModelY0, kModelX1, kModelY1) > 0) ++changes;
        last = now;
        return changes > 15;
    })) << changes << " pictures";
    clickPanel(110, 105);  // Stop
    const Image stopped = waitForPanel(
        [&](const Image& image) { return differencesIn(image, firstPanel, kPlayButton) == 0; },
        "Play after Stop");
    const Image held = mainImage();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(mainImage().differences(held), 0);
    EXPECT_EQ(panelImage().differences(stopped, kFrameLabel.x0, kFrameLabel.y0, kFrameLabel.x1,
                                       kFrameLabel.y1),
              0);
}

// Game speed in the running program. Key G and the menu entry switch it (the status line, the
// mark). With it on, a single play of the robot's swing, nine frames on from its first at ten game
// ticks a frame, lasts at least three seconds, shows poses between the stored frames, and stops
// on the last stored frame, where playing frame by frame stops too. A continuous play of the
// one-frame pose goes on into the swing, its chain, and the animation slider and label follow.
TEST_F(MenuAndPanel, GameSpeedPlaysAtTheGamesPaceBlendedAndFollowsTheChain) {
    // Frame by frame first: the last frame that a single play ends on.
    clickPanel(40, 105);  // Play
    waitForPanel(
        [&](const Image& image) {
            return differencesIn(image, firstPanel, kPlayButton) == 0 &&
                   differencesIn(image, firstPanel, kFrameLabel) > 0;
        },
        "Play on the last frame");
    const Image lastFrame = settledMain();
    clickPanel(180, 105);  // Rewind
    waitForMain([&](const Image& image) { return image.differences(first) == 0; }, "frame 0");

    type("g");
    ASSERT_TRUE(waitForMainChange(first, 0, 4, 640, 24)) << "no \"Game Speed ON\"";
    primeMenu();
    const int entry = menuEntryOf(MenuGameSpeed);
    const Image menu = menuImage();
    save(menu, "menu");
    EXPECT_TRUE(marked(menu, entry));
    choose(openedMenu, kSeparatorEntry);

    const auto started = std::chrono::steady_clock::now();
    clickPanel(40, 105);  // Play
    waitForPanel(
        [&](const Image& image) { return differencesIn(image, firstPanel, kPlayButton) > 0; },
        "Pause");
    // Nine frames at ten ticks give nine pictures stepped frame by frame; blended, many more.
    Image last = mainImage();
    int pictures = 0;
    const Image ended = waitForPanel(
        [&](const Image& image) {
            const Image now = mainImage();
            if (now.differences(last, kModelX0, kModelY0, kModelX1, kModelY1) > 0) ++pictures;
            last = now;
            return differencesIn(image, firstPanel, kPlayButton) == 0;
        },
        "Play after the single play");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(seconds, 2.9);
    EXPECT_GT(pictures, 12);
    save(stacked(mainImage(), ended), "played");
    waitForMain([&](const Image& image) { return image.differences(lastFrame) == 0; },
                "the last stored frame after playing");

    clickPanel(612, 20);  // the animation slider's right arrow: the one-frame pose
    const Image posePanel = waitForPanel(
        [&](const Image& image) { return differencesIn(image, firstPanel, kAnimationLabel) > 0; },
        "Animation: 1/1");
    clickPanel(131, 66);  // Continuous
    clickPanel(40, 105);  // Play
    const Image chained = waitForPanel(
        [&](const Image& image) {
            return differencesIn(image, posePanel, kAnimationLabel) > 0 &&
                   differencesIn(image, firstPanel, kAnimationLabel) == 0;
        },
        "Animation: 0/1 after the pose's chain");
    save(stacked(mainImage(), chained), "chained");
    clickPanel(110, 105);  // Stop

    // The menu entry switches it off again, and its mark goes.
    const auto again = openMenu();
    ASSERT_TRUE(again.has_value());
    choose(*again, entry);
    EXPECT_FALSE(marked(menuImage(), entry));
    choose(openedMenu, kSeparatorEntry);
}

TEST_F(MenuAndPanel, SpeedMoveableAndAnimationSliders) {
    clickPanel(255, 100);  // the speed slider's left arrow: one step of 28 pixels
    waitForPanel(
        [&](const Image& image) { return differencesIn(image, firstPanel, kSpeedLabel) > 0; },
        "Speed: 1:2");
    // Animation 1 of the robot, a single pose: the animation slider's right arrow reaches it.
    clickPanel(612, 20);
    const Image pose = waitForMain(
        [&](const Image& image) {
            return image.differences(first, kModelX0, kModelY0, kModelX1, kModelY1) > 1000;
        },
        "animation 1");
    const Image posePanel = waitForPanel(
        [&](const Image& image) { return differencesIn(image, firstPanel, kAnimationLabel) > 0; },
        "Animation: 1/1");
    save(stacked(pose, posePanel), "animation-1");
    // The pose turns the robot's body, and the text is still drawn where it belongs.
    EXPECT_GT(pose.count(0, 0, 250, 120, isWhite), 100);
    // The moveable slider's right arrow, twice to reach moveable 1: a plain box.
    clickPanel(612, 52);
    clickPanel(612, 52);
    const Image other = waitForMain(
        [&](const Image& image) {
            return image.differences(pose, kModelX0, kModelY0, kModelX1, kModelY1) > 1000;
        },
        "moveable 1");
    const Image otherPanel = waitForPanel(
        [&](const Image& image) { return differencesIn(image, firstPanel, kMoveableLabel) > 0; },
        "Moveable: 1/1");
    save(stacked(other, otherPanel), "moveable-1");
}

}  // namespace
}  // namespace e2e
