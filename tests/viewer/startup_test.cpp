// Start-up: the command line's option rule on the arguments GLUT leaves, and the viewer state the
// first frame is drawn from after the start-up work on levels with and without moveables, meshes
// and animations.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "ui/panel.h"
#include "viewer/display.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using viewertest::GlViewerTest;
using viewertest::labelText;

struct OptionCase {
    std::vector<std::string> arguments;  // after the program's name
    int32_t fastSettings;
    const char* levelArgument;  // argument 1 afterwards (null: none)
};

// Names the case in test output.
void PrintTo(const OptionCase& c, std::ostream* os) {
    for (const std::string& argument : c.arguments) *os << '[' << argument << ']';
}

class SettingsOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SettingsOption, ChoosesTheSettingsAndLeavesTheLevelPathInArgument1) {
    const OptionCase& c = GetParam();
    std::vector<std::string> storage = {"velkorin"};
    storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    const int argc = int(storage.size());
    EXPECT_EQ(applySettingsOption(argc, argv.data()), c.fastSettings);
    if (c.levelArgument == nullptr) {
        EXPECT_EQ(argc, 1);
    } else {
        EXPECT_STREQ(argv[1], c.levelArgument);
    }
    // The count never changes; whatever followed argument 2 stays where it was.
    for (int i = 2; i < argc; ++i) EXPECT_EQ(argv[i], &storage[i][0]) << "argument " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, SettingsOption,
    ::testing::Values(OptionCase{{}, 1, nullptr}, OptionCase{{"a.tr2"}, 1, "a.tr2"},
                      OptionCase{{"-slow", "a.tr2"}, 0, "a.tr2"},
                      OptionCase{{"-S", "a.tr2"}, 0, "a.tr2"},
                      OptionCase{{"-SlOw", "a.tr2"}, 0, "a.tr2"},
                      OptionCase{{"-s", "a.tr2", "more"}, 0, "a.tr2"},
                      // Any other first argument beginning with '-' is dropped without effect.
                      OptionCase{{"-x", "a.tr2"}, 1, "a.tr2"},
                      OptionCase{{"-sl", "a.tr2"}, 1, "a.tr2"},
                      OptionCase{{"--slow", "a.tr2"}, 1, "a.tr2"},
                      OptionCase{{"-", "a.tr2"}, 1, "a.tr2"},
                      // With nothing after it the option is the level's path.
                      OptionCase{{"-slow"}, 1, "-slow"},
                      // A path first: the word after it is left alone.
                      OptionCase{{"a.tr2", "-slow"}, 1, "a.tr2"}));

TEST(SettingsLine, NamesTheSettings) {
    EXPECT_STREQ(settingsName(1), "Fast");
    EXPECT_STREQ(settingsName(0), "Slow");
}

class Startup : public GlViewerTest {
protected:
    // Moveable 0 (two meshes) has its own base frame at word 20, whose root offset is (4, 5, 6),
    // and animations 0 and 1 of one 10-word frame each at words 0 and 10; moveable 1 has
    // animation 2.
    LevelDraft animatedLevel() {
        LevelDraft draft;
        for (int i = 0; i < 3; ++i) draft.meshes.push_back(viewertest::meshOfRadius(100));
        draft.frames.assign(40, 0);
        draft.frames[20 + 6] = 4;
        draft.frames[20 + 7] = 5;
        draft.frames[20 + 8] = 6;
        viewertest::addAnimationRecord(draft, 0, 10);
        viewertest::addAnimationRecord(draft, 20, 10);
        viewertest::addAnimationRecord(draft, 60, 10);
        draft.meshTrees = {0, 0, 100, 0};
        viewertest::addMoveableRecord(draft, 5, 2, 0, 0, 40, 0);
        viewertest::addMoveableRecord(draft, 6, 1, 2, 0, 60, 2);
        return draft;
    }

    // Start-up on a level with nothing to pose: the frame state keeps its start values and the
    // first frame draws only the axes and the overlay.
    void expectStartsEmpty() {
        prepareViewer(level.get());
        EXPECT_EQ(viewer.selectedObject, 0);
        EXPECT_EQ(viewer.moveableAnimationCount, 1);
        EXPECT_EQ(viewer.animationFrameCount, -1);
        EXPECT_EQ(viewer.frameWord, 0);
        expectCameraReset();
        EXPECT_EQ(labelText(moveableLabel), "Moveable: 0/-1");
        displayMain();
        EXPECT_EQ(viewer.currentMesh, 0);
        EXPECT_LT(countShown(270, 190, 370, 290, viewertest::isWhitePixel), 400);
    }

    void expectCameraReset() {
        EXPECT_EQ(viewer.theta, 0.78539816339725);
        EXPECT_EQ(viewer.phi, 0.43633231299847225);
        EXPECT_EQ(viewer.viewDistance, 1536.0);
    }
};

TEST_F(Startup, ShowsMoveable0InItsBaseFrameWithItsFirstAnimationSelected) {
    useLevel(animatedLevel(), 2);
    viewer.theta = 1.0;
    viewer.viewDistance = 99.0;
    prepareViewer(level.get());
    EXPECT_EQ(viewer.level, level.get());
    EXPECT_EQ(viewer.viewMode, ViewModeMoveable);
    EXPECT_EQ(viewer.selectedObject, 0);
    EXPECT_EQ(viewer.moveableAnimationCount, 2);
    EXPECT_EQ(viewer.currentAnimation, 0);
    EXPECT_EQ(viewer.currentFrame, 0);
    EXPECT_EQ(viewer.firstFrameWord, 0);
    EXPECT_EQ(viewer.endFrameWord, 10);
    // The base frame, not the animation's first one, is what the first display poses.
    EXPECT_EQ(viewer.frameWord, 20);
    EXPECT_EQ(viewer.lastFrameWord, 20);
    EXPECT_EQ(viewer.referenceOffset[0], 4);
    EXPECT_EQ(viewer.referenceOffset[1], 5);
    EXPECT_EQ(viewer.referenceOffset[2], 6);
    expectCameraReset();
    EXPECT_EQ(labelText(animationLabel), "Animation: 0/1");
    EXPECT_EQ(labelText(frameLabel), "Frame: 0/0");
    EXPECT_EQ(labelText(moveableLabel), "Moveable: 0/1");
    // The popup menu went to the main window, which stays current for the main loop.
    EXPECT_EQ(glutGetWindow(), viewer.mainWindow);
    EXPECT_NE(glutGetMenu(), 0);
}

TEST_F(Startup, AMoveable0WithoutAnimationsCountsOneAndSelectsNone) {
    LevelDraft draft = animatedLevel();
    draft.moveables[0].animationIndex = kNoAnimation;
    useLevel(draft, 2);
    prepareViewer(level.get());
    EXPECT_EQ(viewer.moveableAnimationCount, 1);
    EXPECT_EQ(viewer.currentAnimation, 0);
    EXPECT_EQ(viewer.animationFrameCount, -1);
    EXPECT_EQ(viewer.frameWord, 20);
    EXPECT_EQ(viewer.referenceOffset[0], 4);
    expectCameraReset();
}

TEST_F(Startup, ALevelWithoutMoveablesStartsAndDrawsNoObject) {
    LevelDraft draft;
    draft.meshes.push_back(viewertest::meshOfRadius(100));
    useLevel(draft, 2);
    expectStartsEmpty();
}

TEST_F(Startup, ALevelWithoutMeshesStartsAndDrawsNoObject) {
    useLevel(LevelDraft{}, 2);
    expectStartsEmpty();
}

}  // namespace
