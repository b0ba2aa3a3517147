// The main window's keys: what each character and special key does to the viewer state, the
// status line it leaves, the redisplays it posts, and the rewind to the base frame in Moveable
// mode.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <string>

#include "ui/keys.h"
#include "viewer/animation.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;
using viewertest::addAnimationRecord;
using viewertest::addMoveableRecord;
using viewertest::frameWords;
using viewertest::kMainWindow;
using viewertest::kPanelWindow;
using viewertest::meshOfRadius;

// A fixture whose level is built from a draft, with the keys driven straight through keyboardKeys
// and specialKeys.
class Keys : public ViewerTest {
protected:
    // Meshes of radius 10, 20, 30, 40; moveables 0..3 over meshes 0, 1, 2, 3 (moveable 0 with an
    // animation and a base frame at word 20); static meshes 0 -> mesh 3 and 1 -> mesh 1.
    void useObjects(bool withStatics = true) {
        LevelDraft draft;
        for (int16_t r : {10, 20, 30, 40}) draft.meshes.push_back(meshOfRadius(r));
        // frameWords comes from the fixture; the words before word 20 are animation 0's frame, and
        // the resize pads them with zeros up to word 20.
        draft.frames = frameWords(1, 2, 3, {0});
        const std::vector<uint16_t> base = frameWords(7, 8, 9, {0});
        draft.frames.resize(20, 0);
        // The base frame starts at word 20; its first word, 7, is the referenceOffset[0] that the
        // rewind test expects.
        draft.frames.insert(draft.frames.end(), base.begin(), base.end());
        addAnimationRecord(draft, 0, 10);
        addMoveableRecord(draft, 0, 1, 0, 0, 40, 0);
        // Moveables 1 to 3 have no animation, so only moveable 0 can be rewound.
        for (uint16_t m = 1; m < 4; ++m) addMoveableRecord(draft, m, 1, m, 0, 0, kNoAnimation);
        if (withStatics) {
            draft.staticMeshes.push_back(StaticMesh{20, 3, {}});
            draft.staticMeshes.push_back(StaticMesh{21, 1, {}});
        }
        // The level is built as version 2.
        useLevel(draft, 2);
    }

    // Feeds a character key to the handler with the pointer at (100, 100).
    void typed(unsigned char key) { keyboardKeys(key, 100, 100); }
};

// Only 'a' to 'z' change: '{', one past 'z', and the byte 0xE1 come back as they went in.
TEST(KeyNormalising, UpperCasesLettersOnly) {
    EXPECT_EQ(normaliseKey('a'), 'A');
    EXPECT_EQ(normaliseKey('z'), 'Z');
    EXPECT_EQ(normaliseKey('M'), 'M');
    EXPECT_EQ(normaliseKey('='), '=');
    EXPECT_EQ(normaliseKey('{'), '{');
    EXPECT_EQ(normaliseKey(0xE1), 0xE1);
}

// One zoom key with the distance before and after it; name becomes the suffix of the test's name
// through the lambda at the end of the instantiation.
struct ZoomCase {
    const char* name;
    int key;  // a character, or a GLUT special key plus 1000
    double from, to;
};

class ZoomKeys : public Keys, public ::testing::WithParamInterface<ZoomCase> {};

// Keys from 1000 up are GLUT special keys with 1000 added, so 1000 is taken off before they go to
// specialKeys.
TEST_P(ZoomKeys, HoldTheirLimits) {
    const ZoomCase c = GetParam();
    useObjects();
    viewer.viewDistance = c.from;
    if (c.key >= 1000) {
        specialKeys(c.key - 1000, 0, 0);
    } else {
        typed(static_cast<unsigned char>(c.key));
    }
    EXPECT_EQ(viewer.viewDistance, c.to);
}

// '*' multiplies by 1.5 and stops at 20000 (13334 × 1.5 = 20001 gives 20000). '/' halves and stops
// at 15 (20 gives 15, not 10). Page Up takes 10 away and Page Down adds 10 (1536 to 1526, 100 to
// 110), with the same limits of 15 and 20000 (19995 gives 20000). '/' and Page Up leave a distance
// above 20000 below it rather than pulling it down to 20000: 90000 gives 45000 and 50000 gives
// 49990.
INSTANTIATE_TEST_SUITE_P(
    Keys, ZoomKeys,
    ::testing::Values(ZoomCase{"StarGrows", '*', 1000, 1500},
                      ZoomCase{"StarStopsAt20000", '*', 13334, 20000},
                      ZoomCase{"SlashHalves", '/', 1000, 500},
                      ZoomCase{"SlashStopsAt15", '/', 20, 15},
                      ZoomCase{"SlashBelowAFitAbove20000", '/', 90000, 45000},
                      ZoomCase{"PageUpNears", 1000 + GLUT_KEY_PAGE_UP, 1536, 1526},
                      ZoomCase{"PageUpStopsAt15", 1000 + GLUT_KEY_PAGE_UP, 20, 15},
                      ZoomCase{"PageUpBelowAFitAbove20000", 1000 + GLUT_KEY_PAGE_UP, 50000, 49990},
                      ZoomCase{"PageDownStopsAt20000", 1000 + GLUT_KEY_PAGE_DOWN, 19995, 20000},
                      ZoomCase{"PageDownMovesAway", 1000 + GLUT_KEY_PAGE_DOWN, 100, 110}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

// The angles wrap by 2π once they pass ±π. With the values below, kCameraStep is about 0.1745329:
// 3.1 + 0.1745329 = 3.2745329, less 6.2831853, gives -3.0086524.
TEST_F(Keys, ArrowsStepTheAnglesAndWrapPastPi) {
    useObjects();
    specialKeys(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_EQ(viewer.theta, kCameraStep);
    specialKeys(GLUT_KEY_LEFT, 0, 0);
    specialKeys(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(viewer.theta, -kCameraStep);
    specialKeys(GLUT_KEY_UP, 0, 0);
    EXPECT_EQ(viewer.phi, kCameraStep);
    specialKeys(GLUT_KEY_DOWN, 0, 0);
    specialKeys(GLUT_KEY_DOWN, 0, 0);
    EXPECT_EQ(viewer.phi, -kCameraStep);
    viewer.theta = 3.1;
    specialKeys(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_NEAR(viewer.theta, -3.0086524, 1e-7);
    viewer.phi = -3.1;
    specialKeys(GLUT_KEY_DOWN, 0, 0);
    EXPECT_NEAR(viewer.phi, 3.0086524, 1e-7);
}

// windowRequests is reset before each key, so each count of one means exactly one redisplay per
// window for that key.
TEST_F(Keys, HandledKeysPostBothWindowsAndLeaveThePanelCurrent) {
    useObjects();
    for (unsigned char key : {'*', 'i', ' '}) {
        windowRequests = WindowRequests{};
        typed(key);
        EXPECT_EQ(windowRequests.mainRedisplays, 1) << key;
        EXPECT_EQ(windowRequests.panelRedisplays, 1) << key;
        EXPECT_EQ(windowRequests.currentWindow, kPanelWindow) << key;
    }
    windowRequests = WindowRequests{};
    specialKeys(GLUT_KEY_UP, 0, 0);
    EXPECT_EQ(windowRequests.mainRedisplays, 1);
    EXPECT_EQ(windowRequests.panelRedisplays, 1);
}

// None of 'q', '=' and '1' is a known key: nothing is redisplayed and the main window stays
// current. Even so, Moveable mode goes back to moveable 0's base frame at word 20 and takes 7, its
// first word, as the reference offset.
TEST_F(Keys, UnknownKeysPostNothingButStillRewindInMoveableMode) {
    useObjects();
    countMoveableAnimations();
    viewer.frameWord = 10;
    viewer.referenceOffset[0] = 55;
    windowRequests = WindowRequests{};
    for (unsigned char key : {'q', '=', '1'}) typed(key);
    EXPECT_EQ(windowRequests.mainRedisplays, 0);
    EXPECT_EQ(windowRequests.panelRedisplays, 0);
    EXPECT_EQ(windowRequests.currentWindow, kMainWindow);
    EXPECT_EQ(viewer.frameWord, 20);  // moveable 0's base frame
    EXPECT_EQ(viewer.lastFrameWord, 20);
    EXPECT_EQ(viewer.referenceOffset[0], 7);

    specialKeys(GLUT_KEY_F1, 0, 0);
    EXPECT_EQ(windowRequests.mainRedisplays, 0);
}

// A special key rewinds to the same frame as a character key does, but leaves the reference offset
// at 55 and playback running.
TEST_F(Keys, SpecialKeysMoveToTheBaseFrameButKeepTheReferenceOffset) {
    useObjects();
    countMoveableAnimations();
    viewer.playing = 1;
    viewer.frameWord = 10;
    viewer.referenceOffset[0] = 55;
    specialKeys(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(viewer.frameWord, 20);
    EXPECT_EQ(viewer.lastFrameWord, 20);
    EXPECT_EQ(viewer.referenceOffset[0], 55);
    EXPECT_EQ(viewer.playing, 1);  // playback goes on from there
}

// In Mesh mode neither an unknown character key nor an arrow touches the frame word.
TEST_F(Keys, OtherModesDoNotRewind) {
    useObjects();
    viewer.viewMode = ViewModeMesh;
    viewer.frameWord = 10;
    typed('q');
    specialKeys(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(viewer.frameWord, 10);
}

// The fit puts the camera at three times the mesh's radius: mesh 0 of radius 10 gives 30 and mesh
// 3 of radius 40 gives 120. '+' on the last mesh wraps to 0, and '-' on mesh 0 wraps to the last.
TEST_F(Keys, NextAndPreviousMeshWrapAndRefit) {
    useObjects();
    viewer.viewMode = ViewModeMesh;
    viewer.currentMesh = 3;
    typed('+');
    EXPECT_EQ(viewer.currentMesh, 0);
    EXPECT_EQ(viewer.viewDistance, 30.0);
    typed('-');
    EXPECT_EQ(viewer.currentMesh, 3);
    EXPECT_EQ(viewer.viewDistance, 120.0);
    typed('-');
    EXPECT_EQ(viewer.currentMesh, 2);
}

// '+' wraps from static mesh 1 to static mesh 0, which shows mesh 3 (radius 40, so 120). '-' goes
// back to static mesh 1, which shows mesh 1 (radius 20, so 60).
TEST_F(Keys, NextAndPreviousStaticMeshShowTheirMesh) {
    useObjects();
    viewer.viewMode = ViewModeStaticMesh;
    viewer.selectedObject = 1;
    typed('+');
    EXPECT_EQ(viewer.selectedObject, 0);
    EXPECT_EQ(viewer.currentMesh, 3);
    EXPECT_EQ(viewer.viewDistance, 120.0);
    typed('-');
    EXPECT_EQ(viewer.selectedObject, 1);
    EXPECT_EQ(viewer.currentMesh, 1);
    EXPECT_EQ(viewer.viewDistance, 60.0);
}

// '-' from moveable 0 wraps to moveable 3 and '+' comes back to 0; neither refits, so the distance
// of 777 stays.
TEST_F(Keys, NextAndPreviousMoveableRecountAndRewindButKeepTheDistance) {
    useObjects();
    countMoveableAnimations();
    viewer.viewDistance = 777.0;
    typed('-');
    EXPECT_EQ(viewer.selectedObject, 3);
    EXPECT_EQ(viewer.moveableAnimationCount, 1);
    typed('+');
    EXPECT_EQ(viewer.selectedObject, 0);
    EXPECT_EQ(viewer.moveableAnimationCount, 1);
    EXPECT_EQ(viewer.frameWord, 0);  // the first frame of its animation 0
    EXPECT_EQ(viewer.viewDistance, 777.0);
}

// The draft is empty, so there is no mesh, moveable or static mesh to step to, and both indices
// stay at 0 in every mode.
TEST_F(Keys, NextAndPreviousOnAnEmptyTableDoNothing) {
    LevelDraft draft;
    useLevel(draft, 2);
    for (int32_t mode : {ViewModeMesh, ViewModeMoveable, ViewModeStaticMesh}) {
        viewer.viewMode = mode;
        viewer.currentMesh = 0;
        viewer.selectedObject = 0;
        typed('+');
        typed('-');
        EXPECT_EQ(viewer.currentMesh, 0);
        EXPECT_EQ(viewer.selectedObject, 0);
    }
}

// Space refits mesh 2 (radius 30, so 90) and keeps the angles. '.' sets the angles to the exact
// doubles below, compared with EXPECT_EQ so they must match bit for bit, and then fits again.
TEST_F(Keys, SpaceFitsAndDotResetsTheCameraThenFits) {
    useObjects();
    viewer.viewMode = ViewModeMesh;
    viewer.currentMesh = 2;
    viewer.theta = 1.0;
    typed(' ');
    EXPECT_EQ(viewer.viewDistance, 90.0);
    EXPECT_EQ(viewer.theta, 1.0);
    typed('.');
    EXPECT_EQ(viewer.theta, 0.78539816339725);
    EXPECT_EQ(viewer.phi, 0.43633231299847225);
    EXPECT_EQ(viewer.viewDistance, 90.0);
}

// The detail lines start on and switch with either case of the letter, with no status text; for
// 'v' and 'g', the lower case turns the switch on and the upper case turns it off.
TEST_F(Keys, ISwitchesTheDetailLinesVTheLightingAndGTheGameSpeedWithTheirStatus) {
    useObjects();
    typed('i');
    EXPECT_EQ(viewer.showDetails, 0);
    typed('I');
    EXPECT_EQ(viewer.showDetails, 1);
    EXPECT_STREQ(viewer.statusText, "");
    const struct {
        unsigned char key;
        // A reference to the viewer's field, so each check reads its value after the key.
        const int32_t& on;
        const char* onText;
        const char* offText;
    } switches[] = {
        {'v', viewer.perVertexLighting, "Per-Vertex Lighting ON", "Per-Vertex Lighting OFF"},
        {'g', viewer.gameSpeed, "Game Speed ON", "Game Speed OFF"},
    };
    for (const auto& s : switches) {
        typed(s.key);
        EXPECT_EQ(s.on, 1) << s.key;
        EXPECT_STREQ(viewer.statusText, s.onText);
        // The same letter in upper case, to show it turns the switch off.
        typed(static_cast<unsigned char>(s.key - 'a' + 'A'));
        EXPECT_EQ(s.on, 0) << s.key;
        EXPECT_STREQ(viewer.statusText, s.offText);
    }
}

// The cycle goes Moveable, Mesh, StaticMesh and back to Moveable. Mesh mode shows moveable 3's
// mesh 3, fitted at 120. Static mode has only static meshes 0 and 1, so index 3 falls back to 0.
// Going back to moveables keeps index 1 and the distance of 555.
TEST_F(Keys, ModeCycleRunsThroughStaticMeshesWhenTheLevelHasThem) {
    useObjects();
    viewer.selectedObject = 3;
    viewer.currentMesh = 3;
    typed('m');
    EXPECT_EQ(viewer.viewMode, ViewModeMesh);
    EXPECT_STREQ(viewer.statusText, "Mesh Mode Selected");
    EXPECT_EQ(viewer.currentMesh, 3);
    EXPECT_EQ(viewer.viewDistance, 120.0);
    typed('m');
    EXPECT_EQ(viewer.viewMode, ViewModeStaticMesh);
    EXPECT_STREQ(viewer.statusText, "StaticMesh Mode Selected");
    EXPECT_EQ(viewer.selectedObject, 0);  // moveable 3 is no static mesh
    EXPECT_EQ(viewer.currentMesh, 3);
    viewer.selectedObject = 1;
    viewer.viewDistance = 555.0;
    typed('m');
    EXPECT_EQ(viewer.viewMode, ViewModeMoveable);
    EXPECT_STREQ(viewer.statusText, "Moveable Mode Selected");
    EXPECT_EQ(viewer.selectedObject, 1);  // static mesh 1 becomes moveable 1
    EXPECT_EQ(viewer.viewDistance, 555.0);
}

// Without static meshes, the cycle leaves out StaticMesh mode.
TEST_F(Keys, ModeCycleWithoutStaticMeshesGoesBackToMoveables) {
    useObjects(false);
    typed('M');
    EXPECT_EQ(viewer.viewMode, ViewModeMesh);
    typed('M');
    EXPECT_EQ(viewer.viewMode, ViewModeMoveable);
    EXPECT_STREQ(viewer.statusText, "Moveable Mode Selected");
}

TEST_F(Keys, EscapeAndF12EndTheProgram) {
    useObjects();
    // A forked child would share this process's X connection and break it on exit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Escape (character 27) and F12 both end the process with exit code 0.
    EXPECT_EXIT(typed(27), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(specialKeys(GLUT_KEY_F12, 0, 0), ::testing::ExitedWithCode(0), "");
}

}  // namespace
