// The control panel: label texts, the four slider callbacks and the five button callbacks, on a
// level whose moveables have animations of known frame ranges.
#include <gtest/gtest.h>

#include <iterator>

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
using viewertest::buttonText;
using viewertest::kMainWindow;
using viewertest::labelText;
using viewertest::meshOfRadius;

// Fixture for the panel callbacks. usePanelLevel lays out the frame words so that every expected
// word below can be counted by hand.
class Panel : public ViewerTest {
protected:
    // Moveable 0 (mesh 0, radius 100): five animations of 10-word frames: animation a has a + 2
    // frames, laid one after another from word 0. Moveable 1: no animations, meshes 1..2 of radius
    // 50, base frame at word 100. Moveable 2: animation 5 (4 frames of 12 words), base at word 8.
    void usePanelLevel() {
        LevelDraft draft;
        draft.meshes.push_back(meshOfRadius(100));
        draft.meshes.push_back(meshOfRadius(50));
        draft.meshes.push_back(meshOfRadius(50));
        uint32_t word = 0;
        for (int a = 0; a < 5; ++a) {
            // Offsets are passed in bytes, twice the word. Animations 0..4 start at words 0, 20,
            // 50, 90 and 140, and the loop ends with word at 200.
            addAnimationRecord(draft, word * 2, 10);
            word += 10 * (a + 2);
        }
        // Animation 5 takes 4 frames of 12 words from word 200, so the frame data ends at word
        // 248.
        addAnimationRecord(draft, word * 2, 12);
        word += 48;
        draft.frames.assign(word, 0);
        for (uint32_t w = 0; w + 8 < word; w += 2) draft.frames[w + 6] = uint16_t(w);
        // Frame offsets here are bytes too: 200 is word 100 for moveable 1 and 16 is word 8 for
        // moveable 2. Moveable 0's animations run from 0 up to moveable 2's first, so it has five.
        addMoveableRecord(draft, 0, 1, 0, 0, 0, 0);
        addMoveableRecord(draft, 1, 2, 1, 0, 200, kNoAnimation);
        addMoveableRecord(draft, 2, 1, 0, 0, 16, 5);
        useLevel(draft, 2);
        // The animation count comes first, then the selected moveable is posed at its frame, which
        // sets the labels the tests read.
        countMoveableAnimations();
        rewindToMoveableFrame();
    }

    // Calls the callback directly with a chosen reason, so the tests can check which reasons the
    // callbacks act on.
    void moveSlider(muiWidget* slider, float value, int reason = ReasonSliderMoved) {
        muiSetHSValue(slider, value);
        slider->callback(slider, reason);
    }
};

struct PanelObject {
    const char* name;
    // Points at the panel's global widget pointer, which is read only when the test checks it,
    // after the fixture has built the panel.
    muiWidget* const* handle;
    uint32_t kind;
    int32_t xmin, xmax, ymin, ymax;  // xmax and ymax -1 for labels: their text sizes them
    muiCallback callback;
};

// Creation order decides the drawing and hit-test order: the UI list holds the newest first.
TEST_F(Panel, ObjectsStandInTheirPlacesInCreationOrder) {
    // Listed in creation order. The loop below walks it backwards because list 1 holds the newest
    // widget first.
    const PanelObject created[] = {
        {"frameLabel", &frameLabel, KindLabel, 10, -1, 161, -1, nullptr},
        {"animationLabel", &animationLabel, KindLabel, 10, -1, 36, -1, nullptr},
        {"speedLabel", &speedLabel, KindLabel, 250, -1, 116, -1, nullptr},
        {"moveableLabel", &moveableLabel, KindLabel, 250, -1, 69, -1, nullptr},
        {"animationSlider", &animationSlider, KindHorizontalSlider, 10, 620, 10, 29,
         onAnimationSlider},
        {"frameSlider", &frameSlider, KindHorizontalSlider, 10, 620, 135, 154, onFrameSlider},
        {"speedSlider", &speedSlider, KindHorizontalSlider, 250, 620, 90, 109, onSpeedSlider},
        {"moveableSlider", &moveableSlider, KindHorizontalSlider, 250, 620, 43, 62,
         onMoveableSlider},
        {"playButton", &playButton, KindPushButton, 10, 70, 90, 120, onPlayButton},
        {"stopButton", &stopButton, KindPushButton, 80, 140, 90, 120, onStopButton},
        {"rewindButton", &rewindButton, KindPushButton, 150, 210, 90, 120, onRewindButton},
        {"singlePlayButton", &singlePlayButton, KindRadioButton, 10, 33, 55, 78, onSinglePlay},
        {"continuousButton", &continuousButton, KindRadioButton, 120, 143, 55, 78, onContinuous},
    };
    const muiListCons* cell = muiGetListCons(1);
    for (int i = int(std::size(created)) - 1; i >= 0; --i) {
        const PanelObject& o = created[i];
        ASSERT_NE(cell, nullptr) << o.name;
        EXPECT_EQ(cell->object, *o.handle) << o.name;
        const muiWidget* w = *o.handle;
        EXPECT_EQ(w->kind, o.kind) << o.name;
        EXPECT_EQ(w->xmin, o.xmin) << o.name;
        EXPECT_EQ(w->ymin, o.ymin) << o.name;
        // Labels carry -1 here because their size comes from their text, so only their lower
        // corner is checked.
        if (o.xmax >= 0) {
            EXPECT_EQ(w->xmax, o.xmax) << o.name;
        }
        if (o.ymax >= 0) {
            EXPECT_EQ(w->ymax, o.ymax) << o.name;
        }
        EXPECT_EQ(w->callback, o.callback) << o.name;
        cell = cell->next;
    }
    // Reaching the end exactly after the thirteenth entry proves that the list holds no other
    // widget.
    EXPECT_EQ(cell, nullptr);
    EXPECT_EQ(buttonText(stopButton), "Stop");
    EXPECT_EQ(buttonText(rewindButton), "Rewind");
    EXPECT_EQ(buttonText(singlePlayButton), "Single Play");
    EXPECT_EQ(buttonText(continuousButton), "Continuous");
    // Single play starts selected, and the two radio buttons are never active together.
    EXPECT_EQ(muiGetActive(singlePlayButton), 1);
    EXPECT_EQ(muiGetActive(continuousButton), 0);
}

// With a fresh ViewerState, refreshPanelLabels formats the defaults as they are, giving -1/-2. The
// moveable label, set by hand, reads the same after the refresh.
TEST_F(Panel, LabelsShowTheStartValuesBeforeALevelIsLoaded) {
    viewer = ViewerState{};
    viewer.speed = 9;
    muiChangeLabel(moveableLabel, "Moveable:");
    refreshPanelLabels();
    EXPECT_EQ(labelText(animationLabel), "Animation: -1/-2");
    EXPECT_EQ(labelText(frameLabel), "Frame: -1/-2");
    EXPECT_EQ(labelText(speedLabel), "Speed: 1:1");
    EXPECT_EQ(labelText(moveableLabel), "Moveable:");
}

TEST_F(Panel, LabelsFollowTheSelection) {
    usePanelLevel();
    EXPECT_EQ(labelText(animationLabel), "Animation: 0/4");
    EXPECT_EQ(labelText(frameLabel), "Frame: 0/1");
    EXPECT_EQ(labelText(moveableLabel), "Moveable: 0/2");
}

// The speed is the slider value times 9, truncated: 0.5 gives 4.5, which becomes 4. The label
// shows 1:(10 − speed), so 0 reads 1:10 and 9 reads 1:1.
TEST_F(Panel, SpeedSliderRunsFrom10To1) {
    usePanelLevel();
    moveSlider(speedSlider, 0.0f);
    EXPECT_EQ(viewer.speed, 0);
    EXPECT_EQ(labelText(speedLabel), "Speed: 1:10");
    moveSlider(speedSlider, 0.5f);
    EXPECT_EQ(viewer.speed, 4);
    moveSlider(speedSlider, 1.0f);
    EXPECT_EQ(viewer.speed, 9);
    EXPECT_EQ(labelText(speedLabel), "Speed: 1:1");
}

// Reasons 0, back, forward and button-activated leave the speed at its start value of 9. Only a
// release, or the default move, applies it.
TEST_F(Panel, SlidersActOnReleaseAndMoveOnly) {
    usePanelLevel();
    for (int reason :
         {0, int(ReasonSliderBack), int(ReasonSliderForward), int(ReasonButtonActivated)}) {
        moveSlider(speedSlider, 0.0f, reason);
        EXPECT_EQ(viewer.speed, 9) << "reason " << reason;
    }
    moveSlider(speedSlider, 0.0f, ReasonSliderReleased);
    EXPECT_EQ(viewer.speed, 0);
}

// With five animations the index is the value times 4, truncated: 0.99 gives 3.96, which becomes
// animation 3. It starts at word 90 and has 5 frames, and afterwards the main window is current.
TEST_F(Panel, AnimationSliderTruncatesToAnAnimationAndSelectsOnlyOnAChange) {
    usePanelLevel();
    moveSlider(animationSlider, 0.99f);
    EXPECT_EQ(viewer.currentAnimation, 3);
    EXPECT_EQ(viewer.firstFrameWord, 90);
    EXPECT_EQ(viewer.animationFrameCount, 5);
    EXPECT_EQ(labelText(animationLabel), "Animation: 3/4");
    EXPECT_EQ(labelText(frameLabel), "Frame: 0/4");
    EXPECT_EQ(windowRequests.currentWindow, kMainWindow);

    // 0.8 gives 3.2, still animation 3, so the 123 planted here survives because nothing is
    // selected again. 1.0 gives animation 4, at word 140.
    viewer.frameWord = 123;
    moveSlider(animationSlider, 0.8f);  // still animation 3: nothing is selected again
    EXPECT_EQ(viewer.frameWord, 123);
    moveSlider(animationSlider, 1.0f);
    EXPECT_EQ(viewer.currentAnimation, 4);
    EXPECT_EQ(viewer.firstFrameWord, 140);
}

TEST_F(Panel, AnimationSliderDoesNothingForAMoveableWithoutAnimations) {
    usePanelLevel();
    viewer.selectedObject = 1;
    countMoveableAnimations();
    const int32_t animation = viewer.currentAnimation;
    moveSlider(animationSlider, 1.0f);
    EXPECT_EQ(viewer.currentAnimation, animation);
}

// Animation 4 has 6 frames: 0.5 × 5 = 2.5 truncates to frame 2, at word 140 + 2 × 10 = 160, and
// 1.0 gives frame 5, at word 190.
TEST_F(Panel, FrameSliderPosesTheChosenFrame) {
    usePanelLevel();
    moveSlider(animationSlider, 1.0f);  // animation 4: 6 frames from word 140
    moveSlider(frameSlider, 0.5f);
    EXPECT_EQ(viewer.currentFrame, 2);
    EXPECT_EQ(viewer.frameWord, 160);
    EXPECT_EQ(viewer.lastFrameWord, 160);
    EXPECT_EQ(labelText(frameLabel), "Frame: 2/5");
    moveSlider(frameSlider, 1.0f);
    EXPECT_EQ(viewer.frameWord, 190);
}

// Moveable 1 has no animations. The frame index still becomes 1.0 × (5 − 1) = 4, but the pose word
// stays at 100.
TEST_F(Panel, FrameSliderOnlyRecordsTheFrameWithoutAnimations) {
    usePanelLevel();
    viewer.selectedObject = 1;
    viewer.animationFrameCount = 5;
    viewer.frameWord = 100;
    moveSlider(frameSlider, 1.0f);
    EXPECT_EQ(viewer.currentFrame, 4);
    EXPECT_EQ(viewer.frameWord, 100);
}

// The record's 40 bytes and the moveable's 40 bytes both point at word 20. With a frame size of 0,
// the 10 words left over count as 10 frames, yet every slider value poses word 20 while the index
// reaches 9.
TEST_F(Panel, FrameSliderPosesTheFirstFrameOfAnAnimationWithFrameSize0) {
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(10));
    addAnimationRecord(draft, 40, 0);  // frames from word 20, size 0: playback steps one word
    draft.frames.assign(30, 0);
    addMoveableRecord(draft, 0, 1, 0, 0, 40, 0);
    useLevel(draft, 2);
    countMoveableAnimations();
    EXPECT_EQ(viewer.animationFrameCount, 10);
    for (float value : {0.5f, 1.0f}) {
        moveSlider(frameSlider, value);
        EXPECT_EQ(viewer.frameWord, 20) << value;
        EXPECT_EQ(viewer.lastFrameWord, 20) << value;
    }
    EXPECT_EQ(viewer.currentFrame, 9);
}

// 0.6 × 2 = 1.2 truncates to moveable 1, whose base frame sits at word 100. Moveable 2's one
// animation, number 5, starts at word 200.
TEST_F(Panel, MoveableSliderSelectsAMoveableAndFitsTheView) {
    usePanelLevel();
    moveSlider(moveableSlider, 0.6f);  // 0.6 x 2 -> moveable 1
    EXPECT_EQ(viewer.selectedObject, 1);
    EXPECT_EQ(viewer.frameWord, 100);
    EXPECT_EQ(viewer.moveableAnimationCount, 1);
    EXPECT_EQ(viewer.currentMesh, 1);
    EXPECT_EQ(viewer.viewDistance, 100.0);  // two meshes of radius 50
    EXPECT_EQ(labelText(moveableLabel), "Moveable: 1/2");
    moveSlider(moveableSlider, 1.0f);
    EXPECT_EQ(viewer.selectedObject, 2);
    EXPECT_EQ(viewer.moveableAnimationCount, 1);
    EXPECT_EQ(viewer.firstFrameWord, 200);
}

// Word 0 lies inside animation 0 (words 0..19), so Play keeps it. Single play then stops on the
// last frame, at word 10. A second press restarts at the first frame, and a third pauses.
TEST_F(Panel, PlayTogglesWithPauseAndRestartsAFinishedAnimation) {
    usePanelLevel();
    onPlayButton(playButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.playing, 1);
    EXPECT_EQ(buttonText(playButton), "Pause");
    EXPECT_EQ(viewer.frameWord, 0);  // the base frame lies in the first animation: kept
    while (viewer.playing) stepAnimation();
    EXPECT_EQ(viewer.frameWord, 10);
    onPlayButton(playButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.frameWord, 0);  // restarted from its first frame
    onPlayButton(playButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_EQ(buttonText(playButton), "Play");
}

// Play keeps frame 2 of animation 4 (word 160), and one step adds its 10-word frame size.
TEST_F(Panel, PlayInTheMiddleContinuesFromTheCurrentFrame) {
    usePanelLevel();
    moveSlider(animationSlider, 1.0f);
    moveSlider(frameSlider, 0.5f);
    onPlayButton(playButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.frameWord, 160);
    stepAnimation();
    EXPECT_EQ(viewer.frameWord, 170);
}

// Index 7 is past the three moveables, and the selection ends at 0 once the mode is Moveable.
TEST_F(Panel, PlayFromStaticMeshModeShowsAMoveable) {
    usePanelLevel();
    viewer.viewMode = ViewModeStaticMesh;
    viewer.selectedObject = 7;
    onPlayButton(playButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.viewMode, ViewModeMoveable);
    EXPECT_EQ(viewer.selectedObject, 0);
    EXPECT_EQ(viewer.playing, 1);
}

// The mode still switches to Moveable even though moveable 1 has nothing to play.
TEST_F(Panel, PlayForAMoveableWithoutAnimationsStaysOff) {
    usePanelLevel();
    viewer.viewMode = ViewModeMesh;
    viewer.selectedObject = 1;
    onPlayButton(playButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.viewMode, ViewModeMoveable);
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_EQ(buttonText(playButton), "Play");
}

// Two steps from word 140 reach 160, frame 2, and Stop leaves them there. Rewind after a new Play
// stops playback and returns to word 140, frame 0 and slider 0.
TEST_F(Panel, StopKeepsTheFrameAndRewindReturnsToFrame0) {
    usePanelLevel();
    moveSlider(animationSlider, 1.0f);
    onPlayButton(playButton, ReasonButtonActivated);
    stepAnimation();
    stepAnimation();
    onStopButton(stopButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_EQ(buttonText(playButton), "Play");
    EXPECT_EQ(viewer.frameWord, 160);
    EXPECT_EQ(viewer.currentFrame, 2);

    onPlayButton(playButton, ReasonButtonActivated);
    // Cleared so that only Rewind's direct draw is counted.
    windowRequests.mainRenders = 0;
    onRewindButton(rewindButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_EQ(buttonText(playButton), "Play");
    EXPECT_EQ(viewer.frameWord, 140);
    EXPECT_EQ(viewer.lastFrameWord, 140);
    EXPECT_EQ(viewer.currentFrame, 0);
    EXPECT_EQ(muiGetHSVal(frameSlider), 0.0);
    EXPECT_EQ(labelText(frameLabel), "Frame: 0/5");
    EXPECT_EQ(windowRequests.mainRenders, 1);  // drawn at once, not posted
}

// The 77 planted here and the playing flag both survive, and nothing is drawn.
TEST_F(Panel, RewindDoesNothingForAMoveableWithoutAnimations) {
    usePanelLevel();
    viewer.selectedObject = 1;
    viewer.playing = 1;
    viewer.frameWord = 77;
    onRewindButton(rewindButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.playing, 1);
    EXPECT_EQ(viewer.frameWord, 77);
    EXPECT_EQ(windowRequests.mainRenders, 0);
}

TEST_F(Panel, RadioButtonsChooseSingleOrContinuousPlay) {
    onContinuous(continuousButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.continuousPlay, 1);
    onSinglePlay(singlePlayButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.continuousPlay, 0);
}

// With no moveables, the slider keeps selection 0, Play leaves Static Mesh mode and does not
// start, and the moveable label shows a count of 0 as 0/-1.
TEST_F(Panel, ALevelWithoutMoveablesLeavesTheMoveableSliderPlayAndRewindIdle) {
    LevelDraft draft;
    draft.meshes.push_back(meshOfRadius(10));
    draft.staticMeshes.push_back(StaticMesh{1, 0, {}});
    useLevel(draft, 2);
    countMoveableAnimations();
    viewer.viewMode = ViewModeStaticMesh;
    moveSlider(moveableSlider, 1.0f);
    EXPECT_EQ(viewer.selectedObject, 0);
    onPlayButton(playButton, ReasonButtonActivated);
    EXPECT_EQ(viewer.playing, 0);
    EXPECT_EQ(viewer.viewMode, ViewModeStaticMesh);
    onRewindButton(rewindButton, ReasonButtonActivated);
    EXPECT_EQ(windowRequests.mainRenders, 0);
    EXPECT_EQ(labelText(moveableLabel), "Moveable: 0/-1");
}

}  // namespace
