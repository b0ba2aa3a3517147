// Animation counting and selection, reference frames, and playback stepping at each speed, once
// and in a loop, with the panel's sliders, labels and Play button kept in step; and game speed:
// playback by a clock the tests set, blended poses, chains, and the panel following them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mui/mui.h"
#include "ui/panel.h"
#include "viewer/animation.h"
#include "viewer/posing.h"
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

// ---- game speed ---------------------------------------------------------------------------------

double fakeSeconds = 0.0;
double fakeClock() { return fakeSeconds; }

class GameSpeed : public Animations {
protected:
    void SetUp() override {
        Animations::SetUp();
        fakeSeconds = 100.0;
        setGameClock(fakeClock);
    }
    void TearDown() override { setGameClock(nullptr); }

    // Moveable 0's animation 0 (5 frames) at `frameRate` ticks a frame, playing with game speed.
    void playAnimation0(uint8_t frameRate) {
        useAnimatedLevel();
        level->animations[0].byte4 = frameRate;
        countMoveableAnimations();
        viewer.gameSpeed = 1;
        onPlayButton(playButton, ReasonButtonActivated);
    }
    // One display `seconds` after the one before.
    void displayAfter(double seconds) {
        fakeSeconds += seconds;
        stepAnimation();
    }
    // The root offset the pose is drawn with is (d, d, d).
    void expectPosedRoot(double d) {
        std::vector<PoseOp> ops;
        poseMoveableOps(ops);
        for (const PoseOp& op : ops) {
            if (op.kind != PoseOp::Translate) continue;
            EXPECT_NEAR(op.x, d, 1e-9);
            EXPECT_NEAR(op.y, d, 1e-9);
            EXPECT_NEAR(op.z, d, 1e-9);
            return;
        }
        ADD_FAILURE() << "no root offset";
    }
};

TEST_F(GameSpeed, PlaybackRunsByTheClockAndBlendsBetweenStoredFrames) {
    playAnimation0(2);
    // The first display after Play only starts the clock.
    displayAfter(5.0);
    EXPECT_EQ(viewer.frameWord, 0);
    EXPECT_EQ(viewer.frameBlend, 0.0);
    // 0.05 s = 1.5 ticks: three quarters of frame 0's two ticks.
    const WindowRequests before = windowRequests;
    displayAfter(0.05);
    EXPECT_EQ(viewer.frameWord, 0);
    EXPECT_EQ(viewer.currentFrame, 0);
    EXPECT_NEAR(viewer.frameBlend, 0.75, 1e-9);
    EXPECT_EQ(windowRequests.mainRedisplays, before.mainRedisplays + 1);
    EXPECT_EQ(windowRequests.panelDraws, before.panelDraws);  // still stored frame 0
    // Frame k's root offset is (10k, 10k, 10k) from the first frame's: a pose three quarters of
    // the way to frame 1.
    expectPosedRoot(7.5);
    // Another 0.05 s: halfway from frame 1 to frame 2; the panel shows frame 1.
    displayAfter(0.05);
    EXPECT_EQ(viewer.frameWord, 10);
    EXPECT_EQ(viewer.lastFrameWord, 10);
    EXPECT_EQ(viewer.currentFrame, 1);
    EXPECT_NEAR(viewer.frameBlend, 0.5, 1e-9);
    EXPECT_EQ(labelText(frameLabel), "Frame: 1/4");
    EXPECT_NEAR(muiGetHSVal(frameSlider), 0.25, 1.5 / 386);
    expectPosedRoot(15);
}

TEST_F(GameSpeed, TheSpeedSliderSlowsTheClockAndALateDisplayCatchesUpAQuarterSecond) {
    playAnimation0(1);
    viewer.speed = 7;  // 1:3
    displayAfter(0.0);
    displayAfter(0.11);  // 3.3 ticks, slowed to 1.1
    EXPECT_EQ(viewer.currentFrame, 1);
    EXPECT_NEAR(viewer.frameBlend, 0.1, 1e-9);
    viewer.speed = 9;
    displayAfter(60.0);  // taken as 0.25 s: 7.5 ticks, and the animation ends at frame 4
    EXPECT_EQ(viewer.currentFrame, 4);
    EXPECT_EQ(viewer.playing, 0);
}

TEST_F(GameSpeed, SinglePlayStopsOnTheLastFrameAndDrawsIt) {
    playAnimation0(3);
    displayAfter(0.0);
    displayAfter(0.21);  // 6.3 ticks: frame 2.1
    EXPECT_EQ(viewer.currentFrame, 2);
    const int64_t posted = windowRequests.mainRedisplays;
    displayAfter(0.2);  // 12.3 ticks in all: the end is at 4 x 3
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_EQ(viewer.frameWord, 40);
    EXPECT_EQ(viewer.currentFrame, 4);
    EXPECT_EQ(viewer.frameBlend, 0.0);
    EXPECT_EQ(buttonText(playButton), "Play");
    EXPECT_EQ(labelText(frameLabel), "Frame: 4/4");
    // One more display draws the last frame; after it the loop ends.
    EXPECT_EQ(windowRequests.mainRedisplays, posted + 1);
    displayAfter(0.1);
    EXPECT_EQ(windowRequests.mainRedisplays, posted + 1);
    // Play again starts from the first frame.
    onPlayButton(playButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.frameWord, 0);
}

TEST_F(GameSpeed, ContinuousPlayFollowsTheChainAndThePanelFollows) {
    // Animation 1 (3 frames) leads into animation 0 at the game's frame 2 of it; animation 0
    // leads back to itself.
    useAnimatedLevel();
    level->animations[1].rest[14] = 0;  // next animation 0
    level->animations[1].rest[16] = 2;  // next frame 2 (animation 0's frames start at 0)
    level->animations[0].rest[14] = 0;
    countMoveableAnimations();
    selectAnimation(1);
    refreshPanelLabels();
    EXPECT_EQ(labelText(animationLabel), "Animation: 1/1");
    viewer.gameSpeed = 1;
    viewer.continuousPlay = 1;
    onPlayButton(playButton, ReasonButtonActivated);
    displayAfter(0.0);
    displayAfter(2.5 / 30);  // 2.5 ticks: half a tick past animation 1's end
    EXPECT_EQ(viewer.playing, 1);
    EXPECT_EQ(viewer.currentAnimation, 0);
    EXPECT_EQ(viewer.firstFrameWord, 0);
    EXPECT_EQ(viewer.endFrameWord, 50);
    EXPECT_EQ(viewer.frameWord, 20);
    EXPECT_NEAR(viewer.frameBlend, 0.5, 1e-9);
    EXPECT_EQ(labelText(animationLabel), "Animation: 0/1");
    EXPECT_EQ(labelText(frameLabel), "Frame: 2/4");
    EXPECT_NEAR(muiGetHSVal(animationSlider), 0.0, 1e-9);
    // The reference offset is animation 0's first frame's now.
    EXPECT_EQ(viewer.referenceOffset[1], 1000);
    // Animation 0 chains to itself: it loops, 1.5 ticks past its end at 4 ticks.
    displayAfter(3.0 / 30);
    EXPECT_EQ(viewer.currentAnimation, 0);
    EXPECT_EQ(viewer.frameWord, 10);
    EXPECT_NEAR(viewer.frameBlend, 0.5, 1e-9);
}

TEST_F(GameSpeed, AChainOutOfTheMoveablesAnimationsLoops) {
    // Moveable 2's only animation (absolute 2) leads to animation 0, moveable 0's.
    useAnimatedLevel();
    viewer.selectedObject = 2;
    countMoveableAnimations();
    viewer.gameSpeed = 1;
    viewer.continuousPlay = 1;
    onPlayButton(playButton, ReasonButtonActivated);
    displayAfter(0.0);
    displayAfter(1.25 / 30);  // a quarter tick past the end of its two frames
    EXPECT_EQ(viewer.currentAnimation, 0);
    EXPECT_EQ(viewer.firstFrameWord, 80);
    EXPECT_EQ(viewer.frameWord, 80);
    EXPECT_NEAR(viewer.frameBlend, 0.25, 1e-9);
    EXPECT_EQ(viewer.playing, 1);
}

TEST_F(GameSpeed, PauseHoldsThePoseAndPlayGoesOnFromItWithoutThePause) {
    playAnimation0(1);
    displayAfter(0.0);
    displayAfter(0.05);                               // 1.5 ticks
    onPlayButton(playButton, ReasonButtonActivated);  // Pause
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_NEAR(viewer.frameBlend, 0.5, 1e-9);  // the pose shown stays
    fakeSeconds += 30.0;
    onPlayButton(playButton, ReasonButtonActivated);  // Play
    displayAfter(0.0);
    EXPECT_EQ(viewer.currentFrame, 1);
    EXPECT_NEAR(viewer.frameBlend, 0.5, 1e-9);
    displayAfter(1.0 / 30);
    EXPECT_EQ(viewer.currentFrame, 2);
    EXPECT_NEAR(viewer.frameBlend, 0.5, 1e-9);
}

TEST_F(GameSpeed, TheFrameSliderStopsPlaybackAndShowsTheStoredFrame) {
    playAnimation0(1);
    displayAfter(0.0);
    displayAfter(0.05);
    muiSetHSValue(frameSlider, 1.0f);
    onFrameSlider(frameSlider, ReasonSliderMoved);
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_EQ(buttonText(playButton), "Play");
    EXPECT_EQ(viewer.frameWord, 40);
    EXPECT_EQ(viewer.frameBlend, 0.0);
    expectPosedRoot(40);
}

TEST_F(GameSpeed, TheSwitchShowsTheStoredFrameAndTheFrameByFrameStepGoesOnFromIt) {
    playAnimation0(1);
    displayAfter(0.0);
    displayAfter(0.05);
    toggleGameSpeed();
    EXPECT_EQ(viewer.gameSpeed, 0);
    EXPECT_STREQ(viewer.statusText, "Game Speed OFF");
    EXPECT_EQ(viewer.frameBlend, 0.0);
    stepAnimation();  // speed 9: one stored frame a display
    EXPECT_EQ(viewer.frameWord, 20);
    toggleGameSpeed();
    EXPECT_STREQ(viewer.statusText, "Game Speed ON");
    displayAfter(5.0);  // the clock starts afresh
    EXPECT_EQ(viewer.frameWord, 20);
    EXPECT_EQ(viewer.frameBlend, 0.0);
}

TEST_F(GameSpeed, KeysRewindAndOtherFramesDropTheBlend) {
    playAnimation0(1);
    displayAfter(0.0);
    displayAfter(0.05);
    ASSERT_GT(viewer.frameBlend, 0.0);
    rewindToMoveableFrame();
    EXPECT_EQ(viewer.frameBlend, 0.0);
    displayAfter(0.05);
    ASSERT_GT(viewer.frameBlend, 0.0);
    onRewindButton(rewindButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.frameBlend, 0.0);
    expectPosedRoot(0);
}

TEST_F(GameSpeed, AMoveableWithoutAnimationsEndsPlayback) {
    playAnimation0(1);
    displayAfter(0.0);
    viewer.selectedObject = 1;  // chosen while playing
    displayAfter(0.05);
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_EQ(buttonText(playButton), "Play");
}

}  // namespace
