// The Objects window's rules without a window system: key O and the menu entry open and close
// it; it lists the mode shown and follows +, -, M, R, the panel's moveable slider and Play; its
// keys, typed filter, Enter and Esc show objects as the main window's keys would.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <string>
#include <vector>

#include "mui/mui.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/object_list.h"
#include "ui/objects_window.h"
#include "ui/panel.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"
#include "viewer_fixture.h"

namespace {

using viewertest::addAnimationRecord;
using viewertest::addMoveableRecord;
using viewertest::frameWords;
using viewertest::meshOfRadius;
using viewertest::ViewerTest;

class ObjectsWindow : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        closeObjectsWindow();
        useObjects();
    }
    void TearDown() override { closeObjectsWindow(); }

    // A TR1 level: meshes of radius 10..60; moveables Lara (0, with an animation), Wolf (7),
    // Bear (8) and Mutant (20) over meshes 0..3; static meshes over meshes 4 and 5; two rooms.
    void useObjects() {
        LevelDraft draft;
        for (int16_t r : {10, 20, 30, 40, 50, 60}) draft.meshes.push_back(meshOfRadius(r));
        draft.frames = frameWords(1, 2, 3, {0});
        addAnimationRecord(draft, 0, 10);
        addMoveableRecord(draft, 0, 1, 0, 0, 0, 0);
        const uint32_t ids[] = {7, 8, 20};
        for (uint16_t m = 1; m < 4; ++m)
            addMoveableRecord(draft, ids[m - 1], 1, m, 0, 0, kNoAnimation);
        draft.staticMeshes.push_back(StaticMesh{20, 4, {}});
        draft.staticMeshes.push_back(StaticMesh{21, 5, {}});
        draft.rooms.resize(2);
        useLevel(draft, 1);
    }

    static void typed(unsigned char key) { keyboardKeys(key, 100, 100); }
    static void typedInWindow(const std::string& text) {
        for (char c : text) EXPECT_TRUE(objectsWindowKey(static_cast<unsigned char>(c))) << c;
    }
    static std::vector<int32_t> shownObjects() {
        const ObjectList& list = objectsWindowList();
        std::vector<int32_t> objects;
        for (int32_t p = 0; p < int32_t(list.shown.size()); ++p)
            objects.push_back(listedObject(list, p));
        return objects;
    }
    // The object the mark stands on; -1 for none.
    static int32_t markedObject() {
        const ObjectList& list = objectsWindowList();
        return listedObject(list, list.marked);
    }
};

TEST_F(ObjectsWindow, KeyOAndTheMenuEntryOpenAndCloseIt) {
    EXPECT_FALSE(objectsWindowOpen());
    typed('o');
    EXPECT_TRUE(objectsWindowOpen());
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(markedObject(), 0);
    EXPECT_GT(windowRequests.mainRedisplays, 0);
    typed('O');
    EXPECT_FALSE(objectsWindowOpen());

    applyMenuValue(MenuObjectsWindow);
    EXPECT_TRUE(objectsWindowOpen());
    applyMenuValue(MenuObjectsWindow);
    EXPECT_FALSE(objectsWindowOpen());
    // Closed, it takes no keys.
    EXPECT_FALSE(objectsWindowKey('a'));
    EXPECT_FALSE(objectsWindowSpecialKey(GLUT_KEY_DOWN));
}

TEST_F(ObjectsWindow, FollowsTheObjectAndTheModeOfTheMainWindow) {
    typed('o');
    typed('+');
    EXPECT_EQ(markedObject(), 1);
    typed('-');
    typed('-');
    EXPECT_EQ(markedObject(), 3);

    typed('m');  // Mesh mode, on the mesh the last frame showed
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(markedObject(), viewer.currentMesh);
    typed('+');
    EXPECT_EQ(markedObject(), viewer.currentMesh);
    typed('-');
    typed('-');
    EXPECT_EQ(markedObject(), viewer.currentMesh);

    typed('m');  // StaticMesh mode: selectedObject 3 is out of range and becomes 0
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(markedObject(), 0);

    typed('r');  // Room mode
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(objectsWindowList().rows[1].text.substr(0, 8), "   1  X ");
    typed('+');
    EXPECT_EQ(markedObject(), 1);
    typed('r');
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{0, 1}));  // static meshes again
    EXPECT_EQ(objectsWindowList().rows[1].text, "   1  id   21  mesh    5");

    typed('m');  // Moveable mode: the panel's slider picks the last moveable
    muiSetHSValue(moveableSlider, 1.0f);
    onMoveableSlider(moveableSlider, ReasonSliderReleased);
    EXPECT_EQ(markedObject(), 3);

    typed('m');  // Mesh mode; the slider moves the current mesh there too
    muiSetHSValue(moveableSlider, 0.0f);
    onMoveableSlider(moveableSlider, ReasonSliderReleased);
    EXPECT_EQ(markedObject(), 0);

    onPlayButton(playButton, ReasonButtonActivated);  // Play goes back to Moveable mode
    EXPECT_EQ(viewer.viewMode, ViewModeMoveable);
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(markedObject(), 0);
    onStopButton(stopButton, ReasonButtonActivated);
}

TEST_F(ObjectsWindow, ItsKeysShowObjectsAsPlusAndMinusWould) {
    typed('o');
    windowRequests = WindowRequests{};
    EXPECT_TRUE(objectsWindowSpecialKey(GLUT_KEY_DOWN));
    EXPECT_EQ(viewer.selectedObject, 1);
    EXPECT_EQ(markedObject(), 1);
    EXPECT_GT(windowRequests.mainRedisplays, 0);
    EXPECT_GT(windowRequests.panelRedisplays, 0);
    EXPECT_EQ(viewer.moveableAnimationCount, 1);  // counted anew, as + does

    EXPECT_TRUE(objectsWindowSpecialKey(GLUT_KEY_END));
    EXPECT_EQ(viewer.selectedObject, 3);
    EXPECT_TRUE(objectsWindowSpecialKey(GLUT_KEY_DOWN));  // no wrapping
    EXPECT_EQ(viewer.selectedObject, 3);
    EXPECT_TRUE(objectsWindowSpecialKey(GLUT_KEY_UP));
    EXPECT_EQ(viewer.selectedObject, 2);
    EXPECT_TRUE(objectsWindowSpecialKey(GLUT_KEY_PAGE_UP));  // a page is more than the list
    EXPECT_EQ(viewer.selectedObject, 0);
    EXPECT_TRUE(objectsWindowSpecialKey(GLUT_KEY_PAGE_DOWN));
    EXPECT_EQ(viewer.selectedObject, 3);
    EXPECT_TRUE(objectsWindowSpecialKey(GLUT_KEY_HOME));
    EXPECT_EQ(viewer.selectedObject, 0);
    EXPECT_FALSE(objectsWindowSpecialKey(GLUT_KEY_LEFT));
    EXPECT_FALSE(objectsWindowSpecialKey(GLUT_KEY_F12));

    // In Mesh mode a mesh is shown with its distance fitted, as + does.
    typed('m');
    EXPECT_TRUE(objectsWindowSpecialKey(GLUT_KEY_END));
    EXPECT_EQ(viewer.currentMesh, 5);
    EXPECT_DOUBLE_EQ(viewer.viewDistance, 180.0);
}

TEST_F(ObjectsWindow, TypingFiltersEnterShowsTheFirstMatchEscClears) {
    typed('o');
    typedInWindow("bea");
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{2}));
    EXPECT_EQ(markedObject(), -1);  // Lara is shown, and filtered out
    EXPECT_EQ(viewer.selectedObject, 0);
    EXPECT_TRUE(objectsWindowKey(8));  // Backspace: "be"
    EXPECT_EQ(objectsWindowList().filter, "be");
    EXPECT_TRUE(objectsWindowKey(127));  // Delete edits as Backspace does: "b"
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{2}));
    EXPECT_TRUE(objectsWindowKey(13));  // Enter
    EXPECT_EQ(viewer.selectedObject, 2);
    EXPECT_EQ(markedObject(), 2);
    EXPECT_EQ(objectsWindowList().filter, "b");  // Enter keeps the filter

    EXPECT_TRUE(objectsWindowKey(27));  // Esc
    EXPECT_EQ(objectsWindowList().filter, "");
    EXPECT_STREQ(muiGetTBString(objectsFilterBox), "");
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(markedObject(), 2);

    typedInWindow("20");  // a number: the Mutant's object id
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{3}));
    EXPECT_TRUE(objectsWindowKey(10));  // line feed: Enter too
    EXPECT_EQ(viewer.selectedObject, 3);
    typedInWindow("x");  // nothing passes "20x": Enter shows nothing
    EXPECT_TRUE(shownObjects().empty());
    EXPECT_TRUE(objectsWindowKey(13));
    EXPECT_EQ(viewer.selectedObject, 3);
    // Keys the window has no use for.
    EXPECT_FALSE(objectsWindowKey(9));
    EXPECT_FALSE(objectsWindowKey(200));
    // A new opening starts without a filter.
    typed('o');
    typed('o');
    EXPECT_EQ(objectsWindowList().filter, "");
    EXPECT_EQ(shownObjects(), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(ObjectsWindow, ALevelWithoutObjectsListsNothingAndKeysDoNothing) {
    useLevel(LevelDraft{}, 2);
    viewer.selectedObject = 0;
    typed('o');
    EXPECT_TRUE(shownObjects().empty());
    EXPECT_TRUE(objectsWindowSpecialKey(GLUT_KEY_DOWN));
    EXPECT_TRUE(objectsWindowKey(13));
    EXPECT_EQ(viewer.selectedObject, 0);
    typed('m');
    EXPECT_TRUE(shownObjects().empty());
}

}  // namespace
