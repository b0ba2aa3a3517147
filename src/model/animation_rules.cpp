// Animation counts and frame ranges over the level's moveable and animation tables, through the
// checked lookups.
#include "model/animation_rules.h"

#include <limits>

#include "model/level_access.h"

namespace {

// How many moveables after the selected one are searched for the next run of animations.
constexpr int kAnimationLookAhead = 9;

int32_t toInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

}  // namespace

int32_t moveableAnimationCount(const Level* level, int64_t moveable) {
    const Moveable* record = moveableAt(level, moveable);
    if (record == nullptr || record->animationIndex == kNoAnimation) return 1;
    int64_t next = level->animationCount;
    for (int i = 1; i <= kAnimationLookAhead; ++i) {
        const Moveable* following = moveableAt(level, moveable + i);
        if (following == nullptr) break;
        if (following->animationIndex != kNoAnimation) {
            next = following->animationIndex;
            break;
        }
    }
    return toInt32(next - record->animationIndex);
}

bool animationFramesOf(const Level* level, int64_t animation, AnimationFrames& out) {
    const Animation* record = animationAt(level, animation);
    if (record == nullptr) return false;
    out.firstWord = wordIndexOf(record->frameOffset);
    if (animation + 1 == int64_t(level->animationCount)) {
        out.endWord = toInt32(level->frameCount);
    } else {
        out.endWord = wordIndexOf(animationAt(level, animation + 1)->frameOffset);
    }
    out.step = record->frameSize != 0 ? record->frameSize : 1;
    out.frameCount = (out.endWord - out.firstWord) / out.step;
    // An animation shorter than one frame (or one whose end lies before its start) counts as one.
    if (out.frameCount < 1) out.frameCount = 1;
    return true;
}

namespace {

uint16_t recordWord(const Animation& record, int byte) {
    // `rest` holds bytes 6 to 31 of the record, little-endian words as the file stores them.
    return uint16_t(record.rest[byte - 6] | record.rest[byte - 5] << 8);
}

}  // namespace

AnimationTiming animationTimingOf(const Animation& record) {
    AnimationTiming timing;
    timing.frameRate = record.byte4 != 0 ? record.byte4 : 1;
    timing.stateId = recordWord(record, 6);
    timing.frameStart = recordWord(record, 16);
    timing.nextAnimation = recordWord(record, 20);
    timing.nextFrame = recordWord(record, 22);
    return timing;
}
