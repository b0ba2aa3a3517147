// Animation counting, selection, reference frames and playback over the level's moveable,
// animation and frame tables (through the checked lookups), the viewer state and the control
// panel's slider, button and label handles.
#include "viewer/animation.h"

#include <cstdint>

#include "mui/mui.h"
#include "ui/panel.h"
#include "viewer/animation_rules.h"
#include "viewer/level_access.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

// Integer divisor as the slider arithmetic uses it: 0 or below is taken as 1.
int64_t sliderDivisor(int64_t divisor) { return divisor > 0 ? divisor : 1; }

int32_t moveableSliderStep() {
    const uint32_t count = viewer.level != nullptr ? viewer.level->moveableCount : 0;
    return int32_t(310u / (count > 0 ? count : 1u));
}

}  // namespace

void countMoveableAnimations() {
    viewer.moveableAnimationCount = moveableAnimationCount(viewer.level, viewer.selectedObject);
    selectAnimation(0);
    refreshPanelLabels();
    const double fraction = viewer.moveableAnimationCount != 0
                                ? double(viewer.currentAnimation) / viewer.moveableAnimationCount
                                : 0.0;
    muiSetHSValue(animationSlider, float(fraction));
    onAnimationSlider(animationSlider, ReasonSliderMoved);
    muiSetHSArrowDelta(moveableSlider, moveableSliderStep());
}

void selectAnimation(int32_t n) {
    viewer.currentAnimation = n;
    const Level* level = viewer.level;
    if (level == nullptr) return;
    clampSelectedMoveable();
    const Moveable* moveable = moveableAt(level, viewer.selectedObject);
    if (moveable == nullptr || moveable->animationIndex == kNoAnimation) return;
    AnimationFrames range;
    if (!animationFramesOf(level, int64_t(moveable->animationIndex) + n, range)) return;
    viewer.firstFrameWord = viewer.frameWord = range.firstWord;
    viewer.endFrameWord = range.endWord;
    viewer.frameStep = range.step;
    viewer.animationFrameCount = range.frameCount;
    viewer.currentFrame = 0;

    const int64_t frames = viewer.animationFrameCount;
    const int64_t animations = viewer.moveableAnimationCount;
    muiSetHSArrowDelta(frameSlider, int32_t(550 / sliderDivisor(frames)));
    muiSetHSThumbSize(frameSlider, int32_t(550 / sliderDivisor(frames + 1)));
    muiSetHSValue(frameSlider, 0.0f);
    muiSetHSArrowDelta(animationSlider, int32_t(550 / sliderDivisor(animations)));
    muiSetHSThumbSize(animationSlider, int32_t(550 / sliderDivisor(animations + 1)));
    setReferenceFrame();
    muiSetHSArrowDelta(moveableSlider, moveableSliderStep());
}

void setReferenceFrame() {
    if (const Animation* animation = currentAnimationRecord()) {
        const int32_t f = wordIndexOf(animation->frameOffset);
        takeReferenceOffset(f);
        viewer.frameWord = f;
    }
    postRedisplayOf(viewer.mainWindow);
}

void takeReferenceOffset(int64_t f) {
    int16_t root[3];
    if (!frameWordsAt(viewer.level, f + 6, 3, root)) return;
    for (int i = 0; i < 3; ++i) viewer.referenceOffset[i] = root[i];
}

int32_t playbackFrameStep() { return viewer.frameStep > 0 ? viewer.frameStep : 1; }

const Animation* currentAnimationRecord() {
    const Moveable* moveable = moveableAt(viewer.level, viewer.selectedObject);
    if (moveable == nullptr || moveable->animationIndex == kNoAnimation) return nullptr;
    return animationAt(viewer.level, int64_t(moveable->animationIndex) + viewer.currentAnimation);
}

void clampSelectedMoveable() {
    const uint32_t count = viewer.level != nullptr ? viewer.level->moveableCount : 0;
    if (int64_t(viewer.selectedObject) >= int64_t(count)) viewer.selectedObject = 0;
}

void rewindToMoveableFrame() {
    const Moveable* moveable = moveableAt(viewer.level, viewer.selectedObject);
    if (moveable == nullptr) return;
    const int32_t f = wordIndexOf(moveable->frameOffset);
    viewer.frameWord = viewer.lastFrameWord = f;
    takeReferenceOffset(f);
}

void stepAnimation() {
    if (viewer.playing == 0) return;
    if (viewer.speed != 9) {
        const int32_t t = viewer.speedCountdown;
        viewer.speedCountdown = t - 1;
        if (t > 0) {
            postRedisplayOf(viewer.mainWindow);
            return;
        }
        viewer.speedCountdown = 2 * (9 - viewer.speed);
    }
    const int32_t step = playbackFrameStep();
    // Computed wide: only a position inside the animation is ever kept.
    const int64_t next = int64_t(viewer.frameWord) + step;
    if (next < viewer.endFrameWord) {
        viewer.frameWord = int32_t(next);
        viewer.lastFrameWord = viewer.frameWord;
        viewer.currentFrame = (viewer.frameWord - viewer.firstFrameWord) / step;
        const double index = double(viewer.frameWord - viewer.firstFrameWord) / step;
        const double span = double(viewer.animationFrameCount) - 1.0;
        // One-frame animations have no span: the thumb goes to the end it leans to.
        const double fraction = span != 0.0 ? index / span : (index > 0.0 ? 1.0 : 0.0);
        muiSetHSValue(frameSlider, float(fraction));
        useWindow(viewer.panelWindow);
        drawPanelObjectNow(frameSlider);
        refreshPanelLabels();
        drawPanelObjectNow(frameLabel);
        swapPanelBuffersNow();
        postRedisplayOf(viewer.mainWindow);
        return;
    }
    viewer.frameWord = viewer.lastFrameWord;
    viewer.currentFrame = (viewer.lastFrameWord - viewer.firstFrameWord) / step;
    if (viewer.continuousPlay == 1) {
        viewer.frameWord = viewer.firstFrameWord;
        postRedisplayOf(viewer.mainWindow);
        return;
    }
    viewer.playing = 0;
    muiLoadButton(playButton, "Play");
    postRedisplayOf(viewer.panelWindow);
    useWindow(viewer.mainWindow);
}
