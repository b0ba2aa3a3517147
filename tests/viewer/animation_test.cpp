// Animation counting and selection, reference frames, and playback stepping at each speed, once
// and in a loop, with the panel's sliders, labels and Play button kept in step.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mui/mui.h"
#include "ui/panel.h"
#include "viewer/animation.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;
using viewertest::addAnimationRecord;
using viewertest::addMoveableRecord;
using viewertest::arrowDelta;
using viewertest::buttonText;
using viewertest::labelText;
using viewertest::meshOfRadius;
using viewertest::thumbHalf;

// Frames of one word of rotation (10 words each) whose root x is the frame's first word index,
// so a pose shows where it came from.
void appendFrames(LevelDraft& draft, int count, int size) {
    for (int f = 0; f < count; ++f) {
        const size_t start = draft.frames.size();
        draft.frames.resize(start + size, 0);
        draft.frames[start + 6] = uint16_t(start);
        draft.frames[start + 7] = uint16_t(1000 + start);
        draft.frames[start + 8] = uint16_t(2000 + start);
    }
}

class Animations : public ViewerTest {
protected:
    // Moveable 0: animations 0 (5 frames of 10 words, words 0..49) and 1 (3 frames, 50..79);
    // moveable 1: none; moveable 2: animation 2 (2 frames of 20 words, 80..119), the last one,
    // and its own base frame at word 100 (its second frame).
    Level* useAnimatedLevel() {
        LevelDraft draft;
        draft.meshes.push_back(meshOfRadius(10));
        addAnimationRecord(draft, 0, 10);
        appendFrames(draft, 5, 10);
        addAnimationRecord(draft, 100, 10);
        appendFrames(draft, 3, 10);
        addAnimationRecord(draft, 160, 20);
        appendFrames(draft, 2, 20);
        addMoveableRecord(draft, 0, 1, 0, 0, 0, 0);
        addMoveableRecord(draft, 1, 1, 0, 0, 0, kNoAnimation);
        addMoveableRecord(draft, 2, 1, 0, 0, 200, 2);
        return useLevel(draft, 2);
    }

    // Calls stepAnimation as successive displays would until the frame word changes; returns how
    // many displays that took (0 when it did not change within `limit`).
    int displaysUntilAStep(int limit = 50) {
        const int32_t before = viewer.frameWord;
        for (int i = 1; i <= limit; ++i) {
            stepAnimation();
            if (viewer.frameWord != before) return i;
        }
        return 0;
    }
};

TEST_F(Animations, CountRunsToTheNextMoveableWithAnimations) {
    useAnimatedLevel();
    countMoveableAnimations();
    EXPECT_EQ(viewer.moveableAnimationCount, 2);
    EXPECT_EQ(viewer.currentAnimation, 0);
    EXPECT_EQ(labelText(animationLabel), "Animation: 0/1");
    EXPECT_EQ(labelText(moveableLabel), "Moveable: 0/2");
    EXPECT_EQ(arrowDelta(moveableSlider), 310 / 3);
}

TEST_F(Animations, CountOfTheLastMoveableRunsToTheEndOfTheTable) {
    useAnimatedLevel();
    viewer.selectedObject = 2;
    countMoveableAnimations();
    EXPECT_EQ(viewer.moveableAnimationCount, 1);
    EXPECT_EQ(viewer.firstFrameWord, 80);
    EXPECT_EQ(viewer.endFrameWord, 120);  // the last animation ends with the frames
    EXPECT_EQ(viewer.animationFrameCount, 2);
}

TEST_F(Animations, CountLooksAtMostNineMoveablesAhead) {
    for (int gap : {8, 9, 10}) {
        LevelDraft draft;
        for (int a = 0; a < 12; ++a) addAnimationRecord(draft, 0, 10);
        appendFrames(draft, 1, 10);
        addMoveableRecord(draft, 0, 1, 0, 0, 0, 0);
        for (int i = 1; i < gap; ++i) addMoveableRecord(draft, 0, 1, 0, 0, 0, kNoAnimation);
        addMoveableRecord(draft, 0, 1, 0, 0, 0, 7);
        useLevel(draft, 2);
        viewer.selectedObject = 0;
        countMoveableAnimations();
        EXPECT_EQ(viewer.moveableAnimationCount, gap <= 9 ? 7 : 12) << "gap " << gap;
    }
}

// A moveable without animations, and one whose first animation lies past the table: only the
// animation number changes, the frame state stays as it was.
TEST_F(Animations, WithoutAnAnimationToReadTheFrameStateIsKept) {
    const struct {
        int32_t moveable;
        uint16_t animationIndex;
        int32_t count;
    } cases[] = {{1, kNoAnimation, 1}, {2, 40, 3 - 40}};
    for (const auto& c : cases) {
        useAnimatedLevel();
        level->moveables[c.moveable].animationIndex = c.animationIndex;
        viewer.selectedObject = c.moveable;
        viewer.frameWord = 33;
        viewer.firstFrameWord = 30;
        viewer.endFrameWord = 22;
        viewer.currentAnimation = 5;
        countMoveableAnimations();
        EXPECT_EQ(viewer.moveableAnimationCount, c.count) << "moveable " << c.moveable;
        EXPECT_EQ(viewer.currentAnimation, 0);
        EXPECT_EQ(viewer.frameWord, 33);
        EXPECT_EQ(viewer.firstFrameWord, 30);
        EXPECT_EQ(viewer.endFrameWord, 22);
    }
}

TEST_F(Animations, SelectionSetsTheFrameRangeAndTheSliderGeometry) {
    LevelDraft draft;
    addAnimationRecord(draft, 400, 20);
    addAnimationRecord(draft, 600, 20);
    draft.frames.assign(400, 0);
    draft.frames[200 + 6] = 7;
    draft.frames[200 + 7] = 8;
    draft.frames[200 + 8] = uint16_t(-9);
    addMoveableRecord(draft, 0, 1, 0, 0, 0, 0);
    useLevel(draft, 2);
    viewer.moveableAnimationCount = 2;
    windowRequests.mainRedisplays = 0;
    selectAnimation(0);
    EXPECT_EQ(viewer.firstFrameWord, 200);
    EXPECT_EQ(viewer.frameWord, 200);
    EXPECT_EQ(viewer.endFrameWord, 300);
    EXPECT_EQ(viewer.frameStep, 20);
    EXPECT_EQ(viewer.animationFrameCount, 5);
    EXPECT_EQ(viewer.currentFrame, 0);
    EXPECT_EQ(arrowDelta(frameSlider), 110);
    EXPECT_EQ(thumbHalf(frameSlider), 91);
    EXPECT_EQ(muiGetHSVal(frameSlider), 0.0);
    EXPECT_EQ(arrowDelta(animationSlider), 275);
    EXPECT_EQ(thumbHalf(animationSlider), 183);
    EXPECT_EQ(viewer.referenceOffset[0], 7);
    EXPECT_EQ(viewer.referenceOffset[1], 8);
    EXPECT_EQ(viewer.referenceOffset[2], -9);
    EXPECT_EQ(windowRequests.mainRedisplays, 1);
}

TEST_F(Animations, FrameSizeZeroIsOneWordAndShortAnimationsCountOneFrame) {
    LevelDraft draft;
    addAnimationRecord(draft, 0, 0);    // 12 words at one word a frame
    addAnimationRecord(draft, 24, 30);  // 6 words: shorter than a frame
    addAnimationRecord(draft, 36, 10);  // ends before it starts
    addAnimationRecord(draft, 20, 10);
    draft.frames.assign(40, 0);
    addMoveableRecord(draft, 0, 1, 0, 0, 0, 0);
    useLevel(draft, 2);
    viewer.moveableAnimationCount = 4;
    selectAnimation(0);
    EXPECT_EQ(viewer.frameStep, 1);
    EXPECT_EQ(viewer.animationFrameCount, 12);
    selectAnimation(1);
    EXPECT_EQ(viewer.animationFrameCount, 1);
    EXPECT_EQ(thumbHalf(frameSlider), 275);
    selectAnimation(2);
    EXPECT_EQ(viewer.animationFrameCount, 1);
}

TEST_F(Animations, CountsThatGiveNoDivisorTakeOne) {
    LevelDraft draft;
    addAnimationRecord(draft, 0, 10);
    appendFrames(draft, 2, 10);
    addMoveableRecord(draft, 0, 1, 0, 0, 0, 0);
    addMoveableRecord(draft, 0, 1, 0, 0, 0, 0);  // starts at the same animation: count 0
    useLevel(draft, 2);
    countMoveableAnimations();
    EXPECT_EQ(viewer.moveableAnimationCount, 0);
    EXPECT_EQ(arrowDelta(animationSlider), 550);

    LevelDraft none;
    none.meshes.push_back(meshOfRadius(10));
    useLevel(none, 2);
    viewer.selectedObject = 0;
    countMoveableAnimations();
    EXPECT_EQ(viewer.moveableAnimationCount, 1);
    EXPECT_EQ(arrowDelta(moveableSlider), 310);
}

TEST_F(Animations, RewindShowsTheMoveablesOwnBaseFrameAndKeepsTheAnimation) {
    useAnimatedLevel();
    viewer.selectedObject = 2;
    countMoveableAnimations();
    viewer.currentFrame = 1;
    rewindToMoveableFrame();
    EXPECT_EQ(viewer.frameWord, 100);
    EXPECT_EQ(viewer.lastFrameWord, 100);
    EXPECT_EQ(viewer.referenceOffset[0], 100);
    EXPECT_EQ(viewer.referenceOffset[1], 1100);
    EXPECT_EQ(viewer.referenceOffset[2], 2100);
    EXPECT_EQ(viewer.currentFrame, 1);
    EXPECT_EQ(viewer.firstFrameWord, 80);

    // A base frame past the frames moves the frame word but reads no offset.
    level->moveables[2].frameOffset = 100000;
    rewindToMoveableFrame();
    EXPECT_EQ(viewer.frameWord, 50000);
    EXPECT_EQ(viewer.referenceOffset[0], 100);
}

TEST_F(Animations, StoppedPlaybackPostsNothing) {
    useAnimatedLevel();
    countMoveableAnimations();
    const WindowRequests before = windowRequests;
    stepAnimation();
    EXPECT_EQ(windowRequests.mainRedisplays, before.mainRedisplays);
    EXPECT_EQ(viewer.frameWord, 0);
}

struct SpeedCase {
    int32_t speed;
    int displaysPerStep;
};

// Names the case in test output.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "speed " << c.speed; }

class PlaybackSpeed : public Animations, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PlaybackSpeed, StepsOnceInEveryFewDisplays) {
    useAnimatedLevel();
    countMoveableAnimations();
    viewer.speed = GetParam().speed;
    viewer.playing = 1;
    // The first step comes at once; after it the countdown sets the pace.
    EXPECT_EQ(displaysUntilAStep(), 1);
    for (int step = 0; step < 3; ++step) {
        const int64_t posted = windowRequests.mainRedisplays;
        const int displays = displaysUntilAStep();
        EXPECT_EQ(displays, GetParam().displaysPerStep);
        // Every display posts the next.
        EXPECT_EQ(windowRequests.mainRedisplays - posted, displays);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlaybackSpeed,
                         ::testing::Values(SpeedCase{9, 1}, SpeedCase{8, 3}, SpeedCase{5, 9},
                                           SpeedCase{0, 19}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) {
                             return "Speed" + std::to_string(info.param.speed);
                         });

TEST_F(Animations, SinglePlayStopsOnTheLastFrame) {
    useAnimatedLevel();
    countMoveableAnimations();
    viewer.playing = 1;
    muiLoadButton(playButton, "Pause");
    std::vector<int32_t> shown;
    for (int display = 0; display < 10 && viewer.playing; ++display) {
        stepAnimation();
        shown.push_back(viewer.frameWord);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{10, 20, 30, 40, 40}));
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_EQ(viewer.currentFrame, 4);
    EXPECT_EQ(viewer.frameWord, 40);
    EXPECT_EQ(buttonText(playButton), "Play");
    EXPECT_EQ(labelText(frameLabel), "Frame: 4/4");
    EXPECT_NEAR(muiGetHSVal(frameSlider), 1.0, 1e-9);
    // The stop posts the panel's redisplay and leaves the main window current, with no frame loop.
    const int64_t mainPosts = windowRequests.mainRedisplays;
    stepAnimation();
    EXPECT_EQ(windowRequests.mainRedisplays, mainPosts);
    EXPECT_EQ(windowRequests.currentWindow, viewertest::kMainWindow);
}

TEST_F(Animations, EachStepRedrawsTheFrameSliderAndLabelIntoThePanel) {
    useAnimatedLevel();
    countMoveableAnimations();
    viewer.playing = 1;
    stepAnimation();
    stepAnimation();
    EXPECT_EQ(viewer.currentFrame, 2);
    EXPECT_EQ(labelText(frameLabel), "Frame: 2/4");
    EXPECT_NEAR(muiGetHSVal(frameSlider), 0.5, 1.5 / 386);  // within a pixel of the travel
    EXPECT_EQ(windowRequests.panelDraws, 4);
    EXPECT_EQ(windowRequests.panelSwaps, 2);
    EXPECT_EQ(windowRequests.currentWindow, viewertest::kMainWindow);
}

TEST_F(Animations, ContinuousPlayWrapsWithoutLeavingTheAnimation) {
    useAnimatedLevel();
    countMoveableAnimations();
    viewer.continuousPlay = 1;
    viewer.playing = 1;
    std::vector<int32_t> shown;
    for (int display = 0; display < 12; ++display) {
        stepAnimation();
        shown.push_back(viewer.frameWord);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{10, 20, 30, 40, 0, 10, 20, 30, 40, 0, 10, 20}));
    EXPECT_EQ(viewer.playing, 1);
}

TEST_F(Animations, AOneFrameAnimationFallsBackToTheLastFrameReached) {
    useAnimatedLevel();
    viewer.selectedObject = 2;
    countMoveableAnimations();
    selectAnimation(0);
    viewer.animationFrameCount = 1;
    viewer.endFrameWord = 100;  // one frame of 20 words
    viewer.lastFrameWord = 90;
    viewer.playing = 1;
    stepAnimation();
    EXPECT_EQ(viewer.frameWord, 90);
    EXPECT_EQ(viewer.playing, 0);
}

TEST_F(Animations, PlaybackBeforeAnyFrameStepMovesOneWord) {
    useAnimatedLevel();
    viewer.frameStep = 0;
    viewer.firstFrameWord = 0;
    viewer.endFrameWord = 10;
    viewer.animationFrameCount = 10;
    viewer.playing = 1;
    stepAnimation();
    EXPECT_EQ(viewer.frameWord, 1);
    EXPECT_EQ(viewer.currentFrame, 1);
}

}  // namespace
