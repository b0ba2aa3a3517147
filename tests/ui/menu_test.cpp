// The popup menu's labels and marks, its choices, and the window title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "viewer/main_view.h"
#include "ui/menu.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;
using viewertest::addMoveableRecord;
using viewertest::kPanelWindow;
using viewertest::meshOfRadius;

// Three meshes of radius 10, moveables 0 and 1 over meshes 0 and 1, and, unless left out, one
// static mesh over mesh 2, in a level of the given version.
class Menu : public ViewerTest {
protected:
    // The version decides whether the Lara re-mapping entry acts, as the re-mapping test shows.
    void useLevelOf(LevelVersion version, bool withStatics = true) {
        LevelDraft draft;
        for (int i = 0; i < 3; ++i) draft.meshes.push_back(meshOfRadius(10));
        addMoveableRecord(draft, 0, 1, 0, 0, 0, kNoAnimation);
        addMoveableRecord(draft, 1, 1, 1, 0, 0, kNoAnimation);
        if (withStatics) draft.staticMeshes.push_back(StaticMesh{5, 2, {}});
        useLevel(draft, version);
    }
};

// Entries count from 1. Each label starts with '.', then the mode letter on the mode entry, '*' on
// a switch that is on and a space otherwise. The first bool of menuLabel marks the transparency
// entry and the second the culling entry. menuEntryOf undoes menuEntryValue; a value that no entry
// has, such as 31, gives 0.
TEST_F(Menu, LabelsAtStartInMoveableModeWithTheFastSwitches) {
    useLevelOf(3);
    const char* expected[] = {
        ".v Mesh/Moveable/Static Mode",
        ".  Toggle Zoom Mode",
        ".  Cycle Background Colour [B]",
        ".* Enable Alpha Transparency [A]",
        ".* Enable Face Culling [C]",
        ".  Next moveable [+]",
        ".  Previous moveable [-]",
        ".* Enable Lara Re-Mapping in TR3/TR4",
        ".  Reset Camera to Initial Position",
        ".  Export to glTF",
        ".  Room Mode",
        ".  Objects Window",
        ".  Game Speed",
        "---------------",
        "Exit TR2 Mesh Viewer",
    };
    // The value of each entry in turn; 0 is the separator and 99 is Exit.
    const int values[] = {22, 21, 26, 1, 4, 23, 24, 25, 7, 27, 28, 29, 30, 0, 99};
    ASSERT_EQ(kMenuEntryCount, 15);
    for (int entry = 1; entry <= kMenuEntryCount; ++entry) {
        EXPECT_EQ(menuLabel(entry, true, true), expected[entry - 1]) << "entry " << entry;
        EXPECT_EQ(menuEntryValue(entry), values[entry - 1]) << "entry " << entry;
        EXPECT_EQ(menuEntryOf(values[entry - 1]), entry) << "entry " << entry;
    }
    EXPECT_EQ(menuEntryOf(31), 0);
}

// The mode entry carries the mode's letter, and Next and Previous name the mode's kind of object.
// The zoom mark follows viewer.zoomMode, and the re-mapping mark goes away with laraRemap 0 even
// when both bools are true.
TEST_F(Menu, LabelsFollowTheModeAndTheSwitches) {
    useLevelOf(2);
    struct {
        int32_t mode;
        char letter;
        const char* word;
    } modes[] = {{ViewModeMesh, 'm', "mesh"},
                 {ViewModeMoveable, 'v', "moveable"},
                 {ViewModeStaticMesh, 's', "static mesh"},
                 {ViewModeRoom, 'r', "room"}};
    for (const auto& m : modes) {
        viewer.viewMode = m.mode;
        EXPECT_EQ(menuLabel(1, false, false),
                  std::string(".") + m.letter + " Mesh/Moveable/Static Mode");
        EXPECT_EQ(menuLabel(6, false, false), std::string(".  Next ") + m.word + " [+]");
        EXPECT_EQ(menuLabel(7, false, false), std::string(".  Previous ") + m.word + " [-]");
    }
    viewer.zoomMode = 1;
    viewer.laraRemap = 0;
    EXPECT_EQ(menuLabel(2, false, false), ".* Toggle Zoom Mode");
    EXPECT_EQ(menuLabel(4, false, true), ".  Enable Alpha Transparency [A]");
    EXPECT_EQ(menuLabel(5, true, false), ".  Enable Face Culling [C]");
    EXPECT_EQ(menuLabel(8, true, true), ".  Enable Lara Re-Mapping in TR3/TR4");
}

TEST_F(Menu, GameSpeedEntrySwitchesPlaybackByTheGamesClockAndCarriesItsMark) {
    useLevelOf(2);
    const int entry = menuEntryOf(MenuGameSpeed);
    // Game Speed is the entry straight after Objects Window.
    EXPECT_EQ(entry, menuEntryOf(MenuObjectsWindow) + 1);
    applyMenuValue(MenuGameSpeed);
    EXPECT_EQ(viewer.gameSpeed, 1);
    EXPECT_STREQ(viewer.statusText, "Game Speed ON");
    EXPECT_EQ(menuLabel(entry, false, false), ".* Game Speed");
    applyMenuValue(MenuGameSpeed);
    EXPECT_EQ(viewer.gameSpeed, 0);
    EXPECT_STREQ(viewer.statusText, "Game Speed OFF");
    EXPECT_EQ(menuLabel(entry, false, false), ".  Game Speed");
}

// The counts are of meshes (3) and moveables (2); the static mesh is not counted. Zoom mode adds "
// - ZOOM MODE" at the end.
TEST_F(Menu, TitleNamesThePathAndCountsAndZoomMode) {
    useLevelOf(2);
    free(level->path);
    level->path = strdup("levels/demo.tr2");
    EXPECT_EQ(windowTitle(), "Velkorin TR Mesh Viewer - levels/demo.tr2 (3 meshes, 2 moveables)");
    viewer.zoomMode = 1;
    EXPECT_EQ(windowTitle(),
              "Velkorin TR Mesh Viewer - levels/demo.tr2 (3 meshes, 2 moveables) - ZOOM MODE");
}

// A path of more than 400 characters is shown whole in the title.
TEST_F(Menu, TitleShowsALongPathWhole) {
    useLevelOf(2);
    const std::string path = "/" + std::string(400, 'd') + "/level.tr2";
    free(level->path);
    level->path = strdup(path.c_str());
    EXPECT_EQ(windowTitle(), "Velkorin TR Mesh Viewer - " + path + " (3 meshes, 2 moveables)");
}

// The third toggle turns zoom back on, so the reset's clearing of it can be seen. The reset puts
// back theta and a distance of exactly 1536.
TEST_F(Menu, ZoomEntryTogglesAndTheCameraResetClearsIt) {
    useLevelOf(2);
    applyMenuValue(MenuZoomMode);
    EXPECT_EQ(viewer.zoomMode, 1);
    applyMenuValue(MenuZoomMode);
    EXPECT_EQ(viewer.zoomMode, 0);
    applyMenuValue(MenuZoomMode);
    viewer.theta = 2.0;
    viewer.viewDistance = 99.0;
    applyMenuValue(MenuResetCamera);
    EXPECT_EQ(viewer.zoomMode, 0);
    EXPECT_EQ(viewer.theta, 0.78539816339725);
    EXPECT_EQ(viewer.viewDistance, 1536.0);  // no fit here, unlike the '.' key
}

// In versions 1 and 2 the entry leaves laraRemap as it was and writes no status text; from version
// 3 on, each choice flips it and says which way it went.
TEST_F(Menu, LaraReMapSwitchesOnlyInTr3AndLater) {
    for (LevelVersion version : {1, 2}) {
        useLevelOf(version);
        viewer.laraRemap = 1;
        applyMenuValue(MenuLaraRemap);
        EXPECT_EQ(viewer.laraRemap, 1);
        EXPECT_STREQ(viewer.statusText, "");
    }
    for (LevelVersion version : {3, 4, 5}) {
        useLevelOf(version);
        viewer.laraRemap = 1;
        applyMenuValue(MenuLaraRemap);
        EXPECT_EQ(viewer.laraRemap, 0);
        EXPECT_STREQ(viewer.statusText, "Will NOT remap Lara");
        applyMenuValue(MenuLaraRemap);
        EXPECT_EQ(viewer.laraRemap, 1);
        EXPECT_STREQ(viewer.statusText, "Will remap Lara");
    }
}

// Previous twice goes from mesh 1 to mesh 0 and then wraps to mesh 2, the last of the three.
TEST_F(Menu, ModeNextAndPreviousEntriesActAsTheirKeys) {
    useLevelOf(2);
    applyMenuValue(MenuModeCycle);
    EXPECT_EQ(viewer.viewMode, ViewModeMesh);
    EXPECT_STREQ(viewer.statusText, "Mesh Mode Selected");
    applyMenuValue(MenuNext);
    EXPECT_EQ(viewer.currentMesh, 1);
    applyMenuValue(MenuPrevious);
    applyMenuValue(MenuPrevious);
    EXPECT_EQ(viewer.currentMesh, 2);
}

// Starting from grey, each choice moves the red channel on: 1.0, then 0.0, then back to 0.5. The
// colour change writes no status text.
TEST_F(Menu, BackgroundEntryCyclesTheColour) {
    useLevelOf(2);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    setBackgroundColour(grey);
    for (float red : {1.0f, 0.0f, 0.5f}) {
        applyMenuValue(MenuBackground);
        EXPECT_EQ(viewer.backgroundColour[0], red);
    }
    EXPECT_STREQ(viewer.statusText, "");
}

// Unlike applyMenuValue, menuSelect also posts one redisplay to each window and leaves the panel
// current, even for the separator, whose choice changes no state.
TEST_F(Menu, TheSeparatorChangesNothingButStillPostsTheRedisplays) {
    useLevelOf(2);
    const ViewerState before = viewer;
    menuSelect(MenuSeparator);
    EXPECT_EQ(viewer.viewMode, before.viewMode);
    EXPECT_EQ(viewer.viewDistance, before.viewDistance);
    EXPECT_STREQ(viewer.statusText, "");
    EXPECT_EQ(windowRequests.mainRedisplays, 1);
    EXPECT_EQ(windowRequests.panelRedisplays, 1);
    EXPECT_EQ(windowRequests.currentWindow, kPanelWindow);
}

TEST_F(Menu, ExitEndsTheProgram) {
    useLevelOf(2);
    // A forked child would share this process's X connection and break it on exit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Choosing Exit ends the process with exit code 0.
    EXPECT_EXIT(menuSelect(MenuExit), ::testing::ExitedWithCode(0), "");
}

}  // namespace
