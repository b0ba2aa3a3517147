// The Objects window in the running program, on the TR1 demo level (moveables Lara, Mutant,
// Skateboard Kid and an unnamed one): key O opens it, a click on a line, a typed filter with
// Enter show their object in the main window (the same picture as the main window's keys reach),
// Esc clears the filter, the list follows M and +; O, the window's close button and the menu
// entry close and open it, and it lays its list out to its size. Checked by what the windows show.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "ui/menu.h"
#include "viewer_session.h"

namespace e2e {
namespace {

const Rgb kOutline{85, 85, 85};      // the list's frame
const Rgb kMarkBand{214, 214, 214};  // behind the marked line
constexpr int kLineHeight = 17;

// What the list shows: where its frame begins (rows from the window's top), which line carries
// the mark (-1: none), and how many lines hold text.
struct ListLook {
    int top = -1;
    int markedLine = -1;
    int textLines = 0;
};

ListLook lookAtList(const Image& image) {
    ListLook look;
    if (image.width < 240) return look;
    for (int y = 36; y < image.height; ++y) {
        if (image.at(100, y) == kOutline) {
            look.top = y;
            break;
        }
    }
    if (look.top < 0) return look;
    for (int line = 0; look.top + 4 + kLineHeight * (line + 1) < image.height - 8; ++line) {
        const int y = look.top + 4 + kLineHeight * line;
        const bool marked =
            image.count(20, y + 8, 220, y + 9, [](Rgb p) { return p == kMarkBand; }) > 120;
        if (marked && look.markedLine < 0) look.markedLine = line;
        const bool text = image.count(20, y, image.width - 20, y + kLineHeight, [](Rgb p) {
            return p == Rgb{0, 0, 0};
        }) > 10;
        if (text) ++look.textLines;
    }
    return look;
}

class ObjectsWindowSession : public ViewerSession {
protected:
    void SetUp() override {
        ViewerSession::SetUp();
        if (HasFatalFailure()) return;
        start({std::string(VELKORIN_DEMO_DIR) + "/demo.phd"});
        ASSERT_TRUE(waitForWindows()) << process->standardError();
        first = settledMain();
    }

    std::optional<WindowInfo> findObjects(milliseconds timeout = kPatience) {
        return findWindow(display(), "Objects", false, timeout);
    }
    // Waits for the window and its first list.
    WindowInfo openedObjects() {
        const std::optional<WindowInfo> found = findObjects();
        EXPECT_TRUE(found.has_value()) << "no Objects window";
        if (!found) return WindowInfo{};
        objects = *found;
        waitForList([](const ListLook& look) { return look.textLines > 0; }, "the list");
        return objects;
    }
    bool objectsGone() {
        return waitFor([&] { return !findObjects(milliseconds(0)).has_value(); });
    }
    Image objectsImage() const { return grab(display(), objects.window); }
    ListLook waitForList(const std::function<bool(const ListLook&)>& condition, const char* what) {
        ListLook look;
        const bool held = waitFor([&] {
            look = lookAtList(objectsImage());
            return condition(look);
        });
        EXPECT_TRUE(held) << "never listed: " << what << " (marked line " << look.markedLine << ", "
                          << look.textLines << " lines)";
        return look;
    }
    // The main window's picture once it differs from `before` and has settled.
    Image mainAfterChangeFrom(const Image& before, const char* what) {
        EXPECT_TRUE(waitForMainChange(before, 0, 150, 640, 480)) << what;
        return settledMain();
    }
    // The main window's keys: each key's frame, the last one returned.
    Image afterKeys(const std::string& keys) {
        Image shown = mainImage();
        for (char c : keys) {
            const Image before = mainImage();
            type(std::string(1, c));
            EXPECT_TRUE(waitForMainChange(before)) << "no new frame after '" << c << "'";
            shown = settledMain();
        }
        return shown;
    }

    WindowInfo objects;
};

TEST_F(ObjectsWindowSession, ClickFilterAndEnterShowTheirObjectInTheMainWindow) {
    EXPECT_FALSE(findObjects(milliseconds(0)).has_value());  // not open at start
    type("o");
    openedObjects();
    ListLook look = waitForList(
        [](const ListLook& l) { return l.textLines == 4 && l.markedLine == 0; }, "4 moveables");
    save(objectsImage(), "opened");

    // A click on the third line shows moveable 2, as the main window's keys reach it.
    click(display(), objects, 200, look.top + 4 + 2 * kLineHeight + 8);
    const Image clicked = mainAfterChangeFrom(first, "moveable 2 after a click");
    waitForList([](const ListLook& l) { return l.markedLine == 2; }, "the mark on line 2");
    save(clicked, "main-after-click");
    // The axis labels stand beyond the box of the mesh the frame before posed; key I twice (the
    // details off and on again) draws both pictures after a frame of the same moveable.
    const Image settledOnClicked = afterKeys("ii");
    EXPECT_EQ(afterKeys("+-ii").differences(settledOnClicked), 0) << "not moveable 2";

    // Typing filters as you type: the Mutant alone, the moveable shown filtered out.
    typeText(display(), objects, "mutant");
    waitForList([](const ListLook& l) { return l.textLines == 1 && l.markedLine < 0; },
                "the Mutant alone");
    save(objectsImage(), "filtered");
    pressKeysym(display(), objects, XK_Return);
    const Image entered = mainAfterChangeFrom(clicked, "moveable 1 after Enter");
    waitForList([](const ListLook& l) { return l.markedLine == 0; }, "the mark on the Mutant");
    EXPECT_GT(entered.differences(first, 0, 150, 640, 480), 1000);
    const Image settledOnEntered = afterKeys("ii");
    EXPECT_EQ(afterKeys("-+ii").differences(settledOnEntered), 0) << "not moveable 1";

    // Esc clears the filter: every line again, the mark on the Mutant's.
    pressKeysym(display(), objects, XK_Escape);
    waitForList([](const ListLook& l) { return l.textLines == 4 && l.markedLine == 1; },
                "every moveable again");

    // It follows the main window: M lists the meshes, + moves the mark one line down.
    type("m");
    look = waitForList([](const ListLook& l) { return l.textLines > 4 && l.markedLine >= 0; },
                       "the meshes");
    const int meshLine = look.markedLine;
    afterKeys("+");
    waitForList([&](const ListLook& l) { return l.markedLine == meshLine + 1; },
                "the mark on the next mesh");
    save(objectsImage(), "meshes");
    EXPECT_TRUE(process->running());
}

TEST_F(ObjectsWindowSession, KeyOTheCloseButtonAndTheMenuCloseAndOpenIt) {
    type("o");
    openedObjects();
    type("o");
    EXPECT_TRUE(objectsGone()) << "O did not close the window";

    ASSERT_TRUE(chooseFromPopupMenu(display(), main, 320, 240, menuEntryOf(MenuObjectsWindow),
                                    kMenuEntryCount));
    openedObjects();

    // Its close button closes it alone: the viewer goes on.
    askToClose(display(), objects.window);
    EXPECT_TRUE(objectsGone()) << "the close button did not close the window";
    EXPECT_TRUE(process->running());
    const Image next = afterKeys("+");
    EXPECT_GT(next.differences(first, 0, 150, 640, 480), 1000);

    // Opened again and made smaller, it lays its list out to its new size.
    type("o");
    openedObjects();
    XResizeWindow(display(), objects.window, 300, 200);
    XSync(display(), False);
    ASSERT_TRUE(waitFor([&] {
        const Image image = objectsImage();
        const ListLook look = lookAtList(image);
        const bool rightEdge =
            image.width == 300 && look.top > 0 &&
            (image.at(291, look.top + 10) == kOutline || image.at(292, look.top + 10) == kOutline);
        return rightEdge && look.textLines >= 1;
    })) << "the list did not follow the window's size";
    save(objectsImage(), "small");

    // The main window's close button still ends the program, with the Objects window open.
    askToClose(display(), main.window);
    EXPECT_EQ(waitExit(), 0);
}

}  // namespace
}  // namespace e2e
