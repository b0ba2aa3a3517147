// The game's clock over a moveable's animations: stored frames timed by each animation's frame
// rate, the end of an animation, and its chain, through the animation rules and checked lookups.
#include "model/game_playback.h"

#include <algorithm>
#include <cmath>

#include "model/animation_rules.h"
#include "model/level_access.h"

namespace {

// Chains followed in one advance at most: animations that end as soon as they start (a chain into
// the last frame of an animation that chains back) would otherwise never let time run out.
constexpr int kMostChainsPerAdvance = 64;

struct PlayedAnimation {
    AnimationFrames frames;
    AnimationTiming timing;
};

// Animation `relative` of moveable `moveable`; false when the moveable has no animations or the
// level lacks the record.
bool playedAnimation(const Level* level, int32_t moveable, int64_t relative, PlayedAnimation& out) {
    const Moveable* record = moveableAt(level, moveable);
    if (record == nullptr || record->animationIndex == kNoAnimation) return false;
    const int64_t absolute = int64_t(record->animationIndex) + relative;
    const Animation* animation = animationAt(level, absolute);
    if (animation == nullptr || !animationFramesOf(level, absolute, out.frames)) return false;
    out.timing = animationTimingOf(*animation);
    return true;
}

double lastFrameOf(const PlayedAnimation& played) { return double(played.frames.frameCount - 1); }

// The frame playback runs to: the last one, or for an animation of one frame the end of its
// frame rate's ticks.
double endFrameOf(const PlayedAnimation& played) { return std::max(lastFrameOf(played), 1.0); }

}  // namespace

GamePosition chainedPosition(const Level* level, int32_t moveable, int32_t animation) {
    const GamePosition loop{animation, 0.0};
    PlayedAnimation current;
    if (!playedAnimation(level, moveable, animation, current)) return loop;
    const int64_t next =
        int64_t(current.timing.nextAnimation) - moveableAt(level, moveable)->animationIndex;
    if (next < 0 || next >= moveableAnimationCount(level, moveable) || next == animation) {
        return loop;
    }
    PlayedAnimation target;
    if (!playedAnimation(level, moveable, next, target)) return loop;
    const double ticks = double(current.timing.nextFrame) - double(target.timing.frameStart);
    const double frame = ticks / target.timing.frameRate;
    return GamePosition{int32_t(next), std::clamp(frame, 0.0, lastFrameOf(target))};
}

GameAdvance advanceGamePosition(const Level* level, int32_t moveable, const GamePosition& from,
                                double seconds, int32_t slowFactor, bool continuous) {
    GameAdvance result;
    result.position = from;
    GamePosition& at = result.position;
    PlayedAnimation played;
    if (!playedAnimation(level, moveable, at.animation, played)) {
        result.ended = true;
        return result;
    }
    double ticks = seconds * kGameTicksPerSecond / std::max(slowFactor, 1);
    if (!(ticks > 0.0) || !std::isfinite(ticks)) ticks = 0.0;
    at.frame = std::isnan(at.frame) ? 0.0 : std::clamp(at.frame, 0.0, endFrameOf(played));

    for (int chains = 0;; ++chains) {
        const double end = endFrameOf(played);
        const double reached = at.frame + ticks / played.timing.frameRate;
        if (reached < end) {
            at.frame = reached;
            return result;
        }
        if (!continuous) {
            at.frame = lastFrameOf(played);
            result.ended = true;
            return result;
        }
        if (chains == kMostChainsPerAdvance) {
            at.frame = lastFrameOf(played);
            return result;
        }
        ticks = (reached - end) * played.timing.frameRate;
        at = chainedPosition(level, moveable, at.animation);
        result.chained = true;
        // chainedPosition leads only to animations the level holds, or back to this one.
        playedAnimation(level, moveable, at.animation, played);
    }
}
