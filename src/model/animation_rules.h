// Which animations a moveable has, where their frames lie and how the game times and chains them,
// as plain rules over the level with no OpenGL and no viewer state. The viewer's animation
// selection and the exporter both count and walk animations by these, so the panel offers the
// animations that an export writes.
#pragma once

#include <cstdint>

struct Animation;
struct Level;

// The number of animations of moveable `moveable`: up to the next of the following nine moveables
// that has animations, else to the end of the level's animation table. 1 for a moveable without
// animations (or one the level lacks). May be 0 or negative when a later moveable's animations
// start at or below this one's.
int32_t moveableAnimationCount(const Level* level, int64_t moveable);

// Where an animation's frames lie, in words of the level's frames.
struct AnimationFrames {
    int32_t firstWord;   // the first frame
    int32_t endWord;     // where the next animation's frames start (the end of frames for the last)
    int32_t step;        // words per frame: frameSize, 1 when that is 0
    int32_t frameCount;  // (endWord − firstWord) / step, at least 1
};

// The frames of absolute animation `animation`; false when the level lacks it.
bool animationFramesOf(const Level* level, int64_t animation, AnimationFrames& out);

// How the game plays an animation, from its record (in every generation's 32-byte layout).
struct AnimationTiming {
    int32_t frameRate;       // game ticks per stored frame: byte 4, 0 taken as 1
    uint16_t stateId;        // bytes 6 and 7
    uint16_t frameStart;     // bytes 16 and 17: the game's number of the first frame's tick
    uint16_t nextAnimation;  // bytes 20 and 21: the animation that follows (absolute index)
    uint16_t nextFrame;      // bytes 22 and 23: the game's number of the tick it follows into
};

AnimationTiming animationTimingOf(const Animation& record);
