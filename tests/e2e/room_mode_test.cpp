// Room mode in the running program, on the demo level with its rooms: key R and the menu entry
// enter and leave it, + steps to the next room, L shows the whole level and F its alternate rooms,
// M leads back to the moveables; each checked by what the main window then shows, and kept as
// screenshots.
#include <gtest/gtest.h>

#include <string>

#include "ui/menu.h"
#include "viewer_session.h"

namespace e2e {
namespace {

constexpr int kFirstLineTop = 4, kFirstLineBottom = 24;
constexpr int kRoomModeEntry = menuEntryOf(MenuRoomMode);

class RoomMode : public ViewerSession {
protected:
    void SetUp() override {
        ViewerSession::SetUp();
        if (HasFatalFailure()) return;
        start({std::string(VELKORIN_DEMO_DIR) + "/demo.tr4"});
        ASSERT_TRUE(waitForWindows()) << process->standardError();
        first = settledMain();
    }

    // Types a key and returns the frame it causes.
    Image afterKeys(const std::string& keys) {
        const Image before = mainImage();
        type(keys);
        EXPECT_TRUE(waitForMainChange(before)) << "no new frame after '" << keys << "'";
        return settledMain();
    }
    int firstLineEnd(const Image& image) const {
        return image.rightEdge(0, kFirstLineTop, 640, kFirstLineBottom, isWhite);
    }
    // Pixels of the picture below the overlay that are neither the grey background nor white
    // text: what the rooms and objects cover.
    static int covered(const Image& image) {
        return image.count(0, 150, 640, 480, [](Rgb p) { return !isGrey(p) && !isWhite(p); });
    }
};

TEST_F(RoomMode, KeysShowARoomTheNextTheWholeLevelAndItsAlternates) {
    const Image fitted = afterKeys(" ");  // the robot with its distance fitted
    const Image room0 = afterKeys("r");
    save(room0, "room-0");
    EXPECT_GT(firstLineEnd(room0), 150);  // "Room Mode Selected"
    // A room seen from outside above: floor, far walls and what stands in it fill the view.
    EXPECT_GT(covered(room0), 640 * 330 / 3);
    EXPECT_GT(room0.differences(fitted, 0, 150, 640, 480), 30000);

    const Image room1 = afterKeys("+");
    save(room1, "room-1");
    EXPECT_GT(room1.differences(room0, 0, 150, 640, 480), 20000);

    const Image level = afterKeys("l");
    save(level, "whole-level");
    EXPECT_GT(firstLineEnd(level), 100);  // "Whole Level"
    EXPECT_GT(level.differences(room1, 0, 150, 640, 480), 20000);

    // The garden and its flooded alternate: somewhere the picture changes.
    const Image flooded = afterKeys("f");
    save(flooded, "whole-level-alternates");
    EXPECT_GT(flooded.differences(level, 0, 150, 640, 480), 500);

    // M leaves for Moveable mode, fitted to the robot again.
    const Image moveable = afterKeys("m");
    EXPECT_GT(firstLineEnd(moveable), 200);  // "Moveable Mode Selected"
    EXPECT_LT(moveable.differences(fitted, 0, 150, 640, 480), 200);
}

TEST_F(RoomMode, KeyRAndTheMenuEntryLeaveForTheModeRoomModeWasEnteredFrom) {
    const Image mesh = afterKeys("m");  // Mesh mode first
    const Image room = afterKeys("r");
    EXPECT_GT(room.differences(mesh, 0, 150, 640, 480), 30000);
    const Image back = afterKeys("r");
    EXPECT_GT(firstLineEnd(back), 150);  // "Mesh Mode Selected"
    EXPECT_LT(back.differences(mesh, 0, 150, 640, 480), 200);

    // The menu's entry enters Room mode as R does, and leaves it again.
    ASSERT_TRUE(
        chooseFromPopupMenu(display(), main, 320, 240, kRoomModeEntry, kMenuEntryCount));
    const Image fromMenu =
        waitForMain([&](const Image& image) { return image.differences(back, 0, 150, 640, 480) > 30000; },
                    "a room after the menu's Room Mode");
    save(fromMenu, "room-from-menu");
}

}  // namespace
}  // namespace e2e
