// The control panel: its window and objects built with the widget toolkit (mui/mui.h), the label
// texts, the callbacks that select moveables, animations, frames and speed and that play, pause,
// stop and rewind through the animation operations (viewer/animation.h), and the listener that
// redraws the panel when the viewer announces a change (viewer/viewer_events.h).
#include "ui/panel.h"

#include <GL/glut.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "model/level_access.h"
#include "mui/mui.h"
#include "viewer/animation.h"
#include "viewer/bounds.h"
#include "viewer/view_modes.h"
#include "viewer/viewer_events.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

muiWidget* animationSlider = nullptr;
muiWidget* frameSlider = nullptr;
muiWidget* speedSlider = nullptr;
muiWidget* moveableSlider = nullptr;
muiWidget* playButton = nullptr;
muiWidget* stopButton = nullptr;
muiWidget* rewindButton = nullptr;
muiWidget* singlePlayButton = nullptr;
muiWidget* continuousButton = nullptr;
muiWidget* frameLabel = nullptr;
muiWidget* animationLabel = nullptr;
muiWidget* speedLabel = nullptr;
muiWidget* moveableLabel = nullptr;

namespace {

// A label holds 150 characters; the buffer adds the terminator.
constexpr int kLabelTextSize = 151;

bool sliderReason(int reason) {
    return reason == ReasonSliderReleased || reason == ReasonSliderMoved;
}

// The selected moveable, or null when the level has none at that index.
const Moveable* selectedMoveable() { return moveableAt(viewer.level, viewer.selectedObject); }

bool hasAnimations(const Moveable* moveable) {
    return moveable != nullptr && moveable->animationIndex != kNoAnimation;
}

// A slider value scaled to a choice among `count` + 1 and truncated toward zero.
int32_t sliderChoice(muiWidget* slider, int64_t count) {
    return int32_t(muiGetHSVal(slider) * double(count));
}

// Integer divisor as the slider arithmetic uses it: 0 or below is taken as 1.
int64_t sliderDivisor(int64_t divisor) { return divisor > 0 ? divisor : 1; }

int32_t moveableSliderStep() {
    const uint32_t count = viewer.level != nullptr ? viewer.level->moveableCount : 0;
    return int32_t(310u / (count > 0 ? count : 1u));
}

// Draws one object at once into the current window (the panel), outside a display.
void drawPanelObjectNow(muiWidget* object) {
    ++windowRequests.panelDraws;
    if (windowRequests.windowSystemReady && object != nullptr) muiDrawObject(object);
}

// The frame and animation sliders sized for the selected animation: arrow steps and thumbs from
// the frame and animation counts, the frame thumb at its start.
void fitSlidersToAnimation() {
    const int64_t frames = viewer.animationFrameCount;
    const int64_t animations = viewer.moveableAnimationCount;
    muiSetHSArrowDelta(frameSlider, int32_t(550 / sliderDivisor(frames)));
    muiSetHSThumbSize(frameSlider, int32_t(550 / sliderDivisor(frames + 1)));
    muiSetHSValue(frameSlider, 0.0f);
    muiSetHSArrowDelta(animationSlider, int32_t(550 / sliderDivisor(animations)));
    muiSetHSThumbSize(animationSlider, int32_t(550 / sliderDivisor(animations + 1)));
    muiSetHSArrowDelta(moveableSlider, moveableSliderStep());
}

// The animation slider at the selected animation, which the selection then follows.
void showCountedAnimations() {
    refreshPanelLabels();
    const double fraction = viewer.moveableAnimationCount != 0
                                ? double(viewer.currentAnimation) / viewer.moveableAnimationCount
                                : 0.0;
    muiSetHSValue(animationSlider, float(fraction));
    onAnimationSlider(animationSlider, ReasonSliderMoved);
    muiSetHSArrowDelta(moveableSlider, moveableSliderStep());
}

// During playback only the frame slider and label are drawn, straight into the panel's back
// buffer, which is swapped at once; the label's old text is cleared first.
void showSteppedFrame() {
    muiSetHSValue(frameSlider, float(playbackFramePosition()));
    useWindow(viewer.panelWindow);
    drawPanelObjectNow(frameSlider);
    // The label's bounds follow its text: clear what the old text covered as well as the new.
    const int oldXmax = frameLabel->xmax;
    refreshPanelLabels();
    if (windowRequests.windowSystemReady) {
        muiClearArea(frameLabel->xmin, std::max(oldXmax, frameLabel->xmax), frameLabel->ymin,
                     frameLabel->ymax);
    }
    drawPanelObjectNow(frameLabel);
    swapPanelBuffersNow();
}

// Game-speed playback went on into another animation: the animation slider and label follow.
void showChainedAnimation() {
    const int64_t last = int64_t(viewer.moveableAnimationCount) - 1;
    muiSetHSValue(animationSlider, last > 0 ? float(double(viewer.currentAnimation) / last) : 0.0f);
    refreshPanelLabels();
    postRedisplayOf(viewer.panelWindow);
}

void stopPlaying() {
    viewer.playing = 0;
    muiLoadButton(playButton, "Play");
    postRedisplayOf(viewer.panelWindow);
}

void onViewerChange(ViewerChange change) {
    switch (change) {
        case ViewerChange::AnimationSelected: fitSlidersToAnimation(); break;
        case ViewerChange::AnimationsCounted: showCountedAnimations(); break;
        case ViewerChange::FrameStepped: showSteppedFrame(); break;
        case ViewerChange::PlaybackEnded:
            muiLoadButton(playButton, "Play");
            postRedisplayOf(viewer.panelWindow);
            break;
        case ViewerChange::ObjectShown: break;  // the key or menu that changed it redraws the panel
        case ViewerChange::AnimationChained: showChainedAnimation(); break;
    }
}

}  // namespace

void createPanelObjects() {
    muiNewUIList(1);
    frameLabel = muiNewLabel(10, 161, "Frame:");
    animationLabel = muiNewLabel(10, 36, "Animation:");
    speedLabel = muiNewLabel(250, 116, "Speed:");
    moveableLabel = muiNewLabel(250, 69, "Moveable:");

    viewer.speed = 9;
    refreshPanelLabels();

    animationSlider = muiNewHSlider(10, 10, 620, 0, 20);
    muiSetCallback(animationSlider, onAnimationSlider);
    muiSetHSArrowDelta(animationSlider, 1);
    frameSlider = muiNewHSlider(10, 135, 620, 0, 20);
    muiSetCallback(frameSlider, onFrameSlider);
    muiSetHSArrowDelta(frameSlider, 1);
    speedSlider = muiNewHSlider(250, 90, 620, 0, 28);
    muiSetCallback(speedSlider, onSpeedSlider);
    muiSetHSArrowDelta(speedSlider, 28);
    muiSetHSValue(speedSlider, 1.0f);
    moveableSlider = muiNewHSlider(250, 43, 620, 0, 2);
    muiSetCallback(moveableSlider, onMoveableSlider);
    muiSetHSArrowDelta(moveableSlider, 2);
    muiSetHSValue(moveableSlider, 0.0f);

    playButton = muiNewButton(10, 70, 90, 120);
    muiLoadButton(playButton, "Play");
    muiSetCallback(playButton, onPlayButton);
    stopButton = muiNewButton(80, 140, 90, 120);
    muiLoadButton(stopButton, "Stop");
    muiSetCallback(stopButton, onStopButton);
    rewindButton = muiNewButton(150, 210, 90, 120);
    muiLoadButton(rewindButton, "Rewind");
    muiSetCallback(rewindButton, onRewindButton);

    singlePlayButton = muiNewRadioButton(10, 55);
    muiLoadButton(singlePlayButton, "Single Play");
    muiSetCallback(singlePlayButton, onSinglePlay);
    continuousButton = muiNewRadioButton(120, 55);
    muiLoadButton(continuousButton, "Continuous");
    muiSetCallback(continuousButton, onContinuous);
    muiLinkButtons(singlePlayButton, continuousButton);
    muiClearRadio(singlePlayButton);
    muiSetEnable(singlePlayButton, 1);
    muiSetActive(singlePlayButton, 1);
    addViewerListener(onViewerChange);
}

void buildControlPanel() {
    viewer.viewMode = ViewModeMoveable;
    glutInitWindowPosition(0, 538);
    glutInitWindowSize(640, 180);
    viewer.panelWindow = glutCreateWindow("Mesh Controls");
    createPanelObjects();
    muiInit();
}

void refreshPanelLabels() {
    char text[kLabelTextSize];
    std::snprintf(text, sizeof text, "Animation: %d/%d", viewer.currentAnimation,
                  viewer.moveableAnimationCount - 1);
    muiChangeLabel(animationLabel, text);
    std::snprintf(text, sizeof text, "Frame: %d/%d", viewer.currentFrame,
                  viewer.animationFrameCount - 1);
    muiChangeLabel(frameLabel, text);
    std::snprintf(text, sizeof text, "Speed: 1:%d", 10 - viewer.speed);
    muiChangeLabel(speedLabel, text);
    if (viewer.level != nullptr) {
        std::snprintf(text, sizeof text, "Moveable: %d/%d", viewer.selectedObject,
                      int32_t(viewer.level->moveableCount) - 1);
        muiChangeLabel(moveableLabel, text);
    }
}

void onAnimationSlider(muiWidget* object, int reason) {
    if (!sliderReason(reason)) return;
    if (!hasAnimations(selectedMoveable())) return;
    const int32_t n = sliderChoice(object, int64_t(viewer.moveableAnimationCount) - 1);
    if (n == viewer.currentAnimation) return;
    selectAnimation(n);
    refreshPanelLabels();
    // selectAnimation left the main window current; the slider belongs to the panel.
    useWindow(viewer.panelWindow);
    drawPanelObjectNow(frameSlider);
    postRedisplayOf(viewer.panelWindow);
    postRedisplayOf(viewer.mainWindow);
}

void onFrameSlider(muiWidget* object, int reason) {
    if (!sliderReason(reason)) return;
    // With game speed on, taking hold of the frame stops playback; the slider chooses from there.
    if (viewer.gameSpeed != 0 && viewer.playing == 1) stopPlaying();
    const int32_t n = sliderChoice(object, int64_t(viewer.animationFrameCount) - 1);
    if (n == viewer.currentFrame) return;
    viewer.currentFrame = n;
    const Animation* animation = currentAnimationRecord();
    if (animation == nullptr) return;
    const int64_t word = int64_t(animation->frameSize) * n + wordIndexOf(animation->frameOffset);
    viewer.frameWord = viewer.lastFrameWord = word > INT32_MAX ? INT32_MAX : int32_t(word);
    dropFrameBlend();
    refreshPanelLabels();
    postRedisplayOf(viewer.panelWindow);
    postRedisplayOf(viewer.mainWindow);
}

void onSpeedSlider(muiWidget* object, int reason) {
    if (!sliderReason(reason)) return;
    viewer.speed = sliderChoice(object, 9);
    refreshPanelLabels();
    postRedisplayOf(viewer.panelWindow);
}

void onMoveableSlider(muiWidget* object, int reason) {
    if (!sliderReason(reason)) return;
    if (viewer.level == nullptr || viewer.level->moveableCount == 0) return;
    const int32_t n = sliderChoice(object, int64_t(viewer.level->moveableCount) - 1);
    if (n == viewer.selectedObject) return;
    selectMoveable(n);
    refreshPanelLabels();
    postRedisplayOf(viewer.panelWindow);
    postRedisplayOf(viewer.mainWindow);
}

void onPlayButton(muiWidget*, int) {
    if (viewer.playing == 1) {
        stopPlaying();
        return;
    }
    // A level without moveables has nothing to play, and Play then leaves the mode alone too.
    if (viewer.level == nullptr || viewer.level->moveableCount == 0) return;
    // From a mode with a camera of its own (Room mode) the model gets its distance fitted, as M
    // does; a room's distance would show it as a speck.
    enterMoveableModeToPlay();
    const Animation* animation = currentAnimationRecord();
    if (animation == nullptr) return;
    const int32_t w = wordIndexOf(animation->frameOffset);
    takeReferenceOffset(w);
    // Run to its end: start again from the first frame.
    if (int64_t(viewer.frameWord) + playbackFrameStep() >= viewer.endFrameWord) {
        viewer.frameWord = w;
        dropFrameBlend();
    }
    // Game speed counts its time from now, not from before a pause.
    restartGameClock();
    viewer.playing = 1;
    muiLoadButton(playButton, "Pause");
    postRedisplayOf(viewer.panelWindow);
    postRedisplayOf(viewer.mainWindow);
}

void onStopButton(muiWidget*, int) { stopPlaying(); }

void onRewindButton(muiWidget*, int) {
    if (viewer.level == nullptr || viewer.level->moveableCount == 0) return;
    clampSelectedMoveable();
    const Animation* animation = currentAnimationRecord();
    if (animation == nullptr) return;
    viewer.playing = 0;
    muiLoadButton(playButton, "Play");
    const int32_t w = wordIndexOf(animation->frameOffset);
    takeReferenceOffset(w);
    viewer.frameWord = viewer.lastFrameWord = w;
    dropFrameBlend();
    viewer.currentFrame = 0;
    muiSetHSValue(frameSlider, 0.0f);
    useWindow(viewer.panelWindow);
    refreshPanelLabels();
    drawPanelObjectNow(frameSlider);
    postRedisplayOf(viewer.panelWindow);
    swapPanelBuffersNow();
    renderMainNow();
}

void onSinglePlay(muiWidget*, int) { viewer.continuousPlay = 0; }

void onContinuous(muiWidget*, int) { viewer.continuousPlay = 1; }
