// Room mode from the keys and the menu: R enters it and leads back to the mode it came from, M
// leaves it for Moveable mode, + and - step through the rooms and wrap, L and F switch the whole
// level and the alternate rooms, I steps the overlay's details; L and F mean nothing elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "model/room_scene.h"
#include "support/gl_window.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "viewer/overlay.h"
#include "viewer/room_mode.h"
#include "viewer/view_modes.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

// Every test here loads the demo level and asserts that it holds four rooms before going on, since
// each "of 4" title checked below depends on that count.
class RoomKeys : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        // The base fixture skips when there is no display and can fail fatally, so returning here
        // keeps SetUp from loading a level into a viewer that was never set up.
        if (IsSkipped() || HasFatalFailure()) return;
        useLevel(makeDemoLevel(2), 2);
        ASSERT_EQ(level->roomCount, 4);
    }
    // Sends the key through the viewer's keyboard handler, passing 0, 0 for its two trailing
    // arguments.
    void typed(unsigned char key) { keyboardKeys(key, 0, 0); }
};

TEST_F(RoomKeys, REntersRoomModeAndLeadsBackToTheModeItCameFrom) {
    // Each starting mode is tried in turn: r must enter Room mode at room 0, fitted to that room,
    // and R must lead back to exactly the mode it left, with that mode's own selected status.
    for (int32_t mode : {ViewModeMesh, ViewModeMoveable, ViewModeStaticMesh}) {
        viewer.viewMode = mode;
        typed('r');
        EXPECT_EQ(viewer.viewMode, ViewModeRoom);
        EXPECT_STREQ(viewer.statusText, "Room Mode Selected");
        EXPECT_EQ(overlayFirstLine(""), "Room 0 of 4");
        EXPECT_EQ(viewer.viewDistance, currentRoomScene().fitDistance);
        typed('R');
        EXPECT_EQ(viewer.viewMode, mode);
        EXPECT_EQ(std::string(viewer.statusText), viewModeKind(mode).selectedStatus);
    }
}

TEST_F(RoomKeys, MLeavesRoomModeForMoveableModeFittedToTheMoveable) {
    viewer.viewMode = ViewModeStaticMesh;
    typed('r');
    typed('m');
    EXPECT_EQ(viewer.viewMode, ViewModeMoveable);
    EXPECT_STREQ(viewer.statusText, "Moveable Mode Selected");
    // A second fit gives the same distance, so M left the camera fitted to the moveable, which is
    // closer than the room's fit.
    const double fitted = viewer.viewDistance;
    fitViewDistance();
    EXPECT_EQ(viewer.viewDistance, fitted);
    EXPECT_LT(fitted, currentRoomScene().fitDistance);
}

TEST_F(RoomKeys, PlusAndMinusStepThroughTheRoomsAndWrap) {
    typed('r');
    std::string titles;
    // Five + presses from room 0 with four rooms go 1, 2, 3, wrap to 0, then 1.
    for (int i = 0; i < 5; ++i) {
        typed('+');
        titles += overlayFirstLine("") + ";";
    }
    EXPECT_EQ(titles, "Room 1 of 4;Room 2 of 4;Room 3 of 4;Room 0 of 4;Room 1 of 4;");
    // From room 1, two - presses go to 0 and then wrap back to 3.
    typed('-');
    typed('-');
    EXPECT_EQ(overlayFirstLine(""), "Room 3 of 4");
    // The camera orbits the room's middle, fitted to it.
    double centre[3];
    currentViewMode().centre(centre);
    // Only x and z of the orbit centre are checked against the middle of room 3's box, and the
    // distance must equal the fit for that box.
    const SceneBox box = roomBox(level.get(), 3);
    EXPECT_DOUBLE_EQ(centre[0], (box.min[0] + box.max[0]) / 2);
    EXPECT_DOUBLE_EQ(centre[2], (box.min[2] + box.max[2]) / 2);
    EXPECT_EQ(viewer.viewDistance, fittedDistance(box));
}

TEST_F(RoomKeys, LShowsTheWholeLevelAndFItsAlternates) {
    typed('r');
    // Kept so the whole-level view can be shown to sit farther out than a single room's fit.
    const double roomFit = viewer.viewDistance;
    typed('l');
    EXPECT_STREQ(viewer.statusText, "Whole Level");
    EXPECT_EQ(overlayFirstLine(""), "Level: 4 rooms");
    EXPECT_GT(viewer.viewDistance, roomFit);
    // A copy of the room list, so the two f presses can be checked to swap the alternates in and
    // then back out.
    const std::vector<int32_t> normal = currentRoomScene().rooms;
    typed('f');
    EXPECT_STREQ(viewer.statusText, "Alternate Rooms");
    EXPECT_EQ(overlayFirstLine(""), "Level: 4 rooms (alternates)");
    EXPECT_NE(currentRoomScene().rooms, normal);
    typed('f');
    EXPECT_EQ(currentRoomScene().rooms, normal);
    // A second l goes back to single-room view, titled with the room shown before, room 0.
    typed('l');
    EXPECT_EQ(overlayFirstLine(""), "Room 0 of 4");
}

TEST_F(RoomKeys, LAndFAreKeysWithoutAnActionOutsideRoomMode) {
    viewer.viewMode = ViewModeMesh;
    // The redisplay count is taken before l and f, so an unchanged count shows that neither key
    // posted a redraw outside Room mode.
    const int64_t posted = windowRequests.mainRedisplays;
    typed('l');
    typed('f');
    EXPECT_EQ(windowRequests.mainRedisplays, posted);
    EXPECT_EQ(viewer.wholeLevel, 0);
    EXPECT_EQ(viewer.alternatesSwapped, 0);
}

TEST_F(RoomKeys, IStepsRoomModesDetailsThroughTheLightsToTheFirstLineAlone) {
    typed('r');
    const size_t details = overlayDetailLines().size();
    typed('i');
    EXPECT_EQ(viewer.showDetails, 1);
    EXPECT_GT(overlayDetailLines().size(), details);  // the lights join the details
    typed('i');
    EXPECT_EQ(viewer.showDetails, 0);
    // The third press sets showDetails to 1 again, yet the detail lines return to the baseline
    // count instead of the count that includes the lights.
    typed('i');
    EXPECT_EQ(viewer.showDetails, 1);
    EXPECT_EQ(overlayDetailLines().size(), details);
}

TEST_F(RoomKeys, TheMenuEntryEntersAndLeavesRoomMode) {
    viewer.viewMode = ViewModeMoveable;
    applyMenuValue(MenuRoomMode);
    EXPECT_EQ(viewer.viewMode, ViewModeRoom);
    // While Room mode is on, menu entry 6 reads as the next-room item with its + key.
    EXPECT_EQ(menuLabel(6, true, true), ".  Next room [+]");
    applyMenuValue(MenuRoomMode);
    EXPECT_EQ(viewer.viewMode, ViewModeMoveable);
}

// This test runs without the fixture and builds a level that has one mesh and no rooms; every room
// key must then leave the room index at 0, title the overlay with 0 rooms and keep the view
// distance at or above the minimum.
TEST(RoomModeWithoutRooms, StepsNothingAndNamesAnEmptyLevel) {
    VELKORIN_REQUIRE_DISPLAY();
    viewertest::resetViewer();
    LevelDraft draft;
    draft.meshes.push_back(viewertest::meshOfRadius(10));
    OwnedLevel level(loadDraft(draft, 4));
    viewer.level = level.get();
    keyboardKeys('r', 0, 0);
    keyboardKeys('+', 0, 0);
    keyboardKeys('-', 0, 0);
    keyboardKeys('l', 0, 0);
    keyboardKeys('f', 0, 0);
    EXPECT_EQ(viewer.currentRoom, 0);
    EXPECT_EQ(overlayFirstLine(""), "Level: 0 rooms");
    EXPECT_GE(viewer.viewDistance, kMinViewDistance);
    // Clears the global level pointer before `level` is destroyed at the end of the scope, so
    // later tests do not see a pointer to a destroyed object.
    viewer.level = nullptr;
}

}  // namespace
