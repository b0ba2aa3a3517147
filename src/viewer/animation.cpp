// Animation counting, selection, reference frames and playback over the level's moveable,
// animation and frame tables (through the checked lookups) and the viewer state; what changed is
// announced to the viewer's listener (viewer/viewer_events.h), the control panel.
#include "viewer/animation.h"

#include <cstdint>

#include "model/animation_rules.h"
#include "model/level_access.h"
#include "viewer/viewer_events.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

void countMoveableAnimations() {
    viewer.moveableAnimationCount = moveableAnimationCount(viewer.level, viewer.selectedObject);
    selectAnimation(0);
    announce(ViewerChange::AnimationsCounted);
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
    announce(ViewerChange::AnimationSelected);
    setReferenceFrame();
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

double playbackFramePosition() {
    const double index = double(viewer.frameWord - viewer.firstFrameWord) / playbackFrameStep();
    const double span = double(viewer.animationFrameCount) - 1.0;
    // One-frame animations have no span: the position goes to the end it leans to.
    return span != 0.0 ? index / span : (index > 0.0 ? 1.0 : 0.0);
}

const Animation* currentAnimationRecord() {
    const Moveable* moveable = moveableAt(viewer.level, viewer.selectedObject);
    if (moveable == nullptr || moveable->animationIndex == kNoAnimation) return nullptr;
    return animationAt(viewer.level, int64_t(moveable->animationIndex) + viewer.currentAnimation);
}

void clampSelectedMoveable() {
    const uint32_t count = viewer.level != nullptr ? viewer.level->moveableCount : 0;
    if (int64_t(viewer.selectedObject) < int64_t(count) || viewer.selectedObject == 0) return;
    viewer.selectedObject = 0;
    announce(ViewerChange::ObjectShown);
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
        announce(ViewerChange::FrameStepped);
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
    announce(ViewerChange::PlaybackEnded);
    useWindow(viewer.mainWindow);
}
