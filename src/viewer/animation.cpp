// Animation counting, selection, reference frames and playback over the level's moveable,
// animation and frame tables (through the checked lookups) and the viewer state, frame by frame or
// by the game's clock (model/game_playback.h); what changed is announced to the viewer's listener
// (viewer/viewer_events.h), the control panel.
#include "viewer/animation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "model/animation_rules.h"
#include "model/level_access.h"
#include "viewer/status_line.h"
#include "viewer/viewer_events.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

// A display that comes late (a hidden window, a busy machine) advances at most this far, so that
// playback slows down rather than jumps.
constexpr double kLongestGameStep = 0.25;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double (*gameClock)() = steadySeconds;

}  // namespace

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
        dropFrameBlend();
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
    dropFrameBlend();
    takeReferenceOffset(f);
}

void stepAnimation() {
    if (viewer.playing == 0) return;
    if (viewer.gameSpeed != 0) {
        stepGameSpeed();
        return;
    }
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

// ---- game speed ---------------------------------------------------------------------------------

void setGameClock(double (*seconds)()) { gameClock = seconds != nullptr ? seconds : steadySeconds; }

void toggleGameSpeed() {
    viewer.gameSpeed = 1 - viewer.gameSpeed;
    dropFrameBlend();
    restartGameClock();
    setStatus(viewer.gameSpeed != 0 ? "Game Speed ON" : "Game Speed OFF");
}

void restartGameClock() { viewer.gameClockSeconds = -1.0; }

void dropFrameBlend() { viewer.frameBlend = 0.0; }

GamePosition shownGamePosition() {
    const int64_t step = playbackFrameStep();
    const int64_t offset = int64_t(viewer.frameWord) - viewer.firstFrameWord;
    // Whole stored frames, rounded down: a frame word off the animation's grid (a moveable's own
    // base frame) counts as the frame it lies in.
    int64_t frame = offset >= 0 ? offset / step : -((-offset + step - 1) / step);
    double blend = viewer.frameBlend;
    const int64_t last = int64_t(viewer.animationFrameCount) - 1;
    if (frame < 0 || frame > last || last < 0) {
        frame = frame < 0 || last < 0 ? 0 : last;
        blend = 0.0;
    }
    return GamePosition{viewer.currentAnimation, double(frame) + blend};
}

void showGamePosition(double frame) {
    const double whole = std::floor(frame);
    const int32_t stored = int32_t(whole);
    const int64_t word = int64_t(viewer.firstFrameWord) + int64_t(stored) * playbackFrameStep();
    const bool newFrame = word != viewer.frameWord || stored != viewer.currentFrame;
    viewer.frameWord = viewer.lastFrameWord = int32_t(word);
    viewer.currentFrame = stored;
    viewer.frameBlend = frame - whole;
    if (newFrame) announce(ViewerChange::FrameStepped);
}

void stepGameSpeed() {
    if (currentAnimationRecord() == nullptr) {
        // Nothing to play (another moveable was chosen while playing): playback ends where it is.
        viewer.playing = 0;
        announce(ViewerChange::PlaybackEnded);
        useWindow(viewer.mainWindow);
        return;
    }
    const double now = gameClock();
    double seconds = viewer.gameClockSeconds >= 0.0 ? now - viewer.gameClockSeconds : 0.0;
    seconds = std::clamp(seconds, 0.0, kLongestGameStep);
    viewer.gameClockSeconds = now;

    const GameAdvance advance =
        advanceGamePosition(viewer.level, viewer.selectedObject, shownGamePosition(), seconds,
                            10 - viewer.speed, viewer.continuousPlay == 1);
    if (advance.position.animation != viewer.currentAnimation) {
        selectAnimation(advance.position.animation);
        announce(ViewerChange::AnimationChained);
    }
    showGamePosition(advance.position.frame);
    if (advance.ended) {
        viewer.playing = 0;
        announce(ViewerChange::PlaybackEnded);
    }
    // Also after the last step: the frame it reached has not been drawn yet.
    postRedisplayOf(viewer.mainWindow);
}
