// Playing a moveable's animations as the game plays them, as plain rules with no clock of their
// own: the game's time runs at 30 ticks a second, each stored frame of an animation lasts the
// animation's frame rate in ticks (slowed by a factor, 1 for the game's own pace), the pose between
// two stored frames is blended (model/pose.h), and at the end an animation either stops on its
// last frame (played once) or follows its chain: the next animation and the frame it starts at,
// both from its record. The viewer feeds in the seconds that passed; the exporter's key times
// (frame k at k × frameRate / 30 seconds) follow the same clock.
#pragma once

#include <cstdint>

struct Level;

constexpr double kGameTicksPerSecond = 30.0;

// Where playback stands among a moveable's animations.
struct GamePosition {
    int32_t animation = 0;  // relative to the moveable's animationIndex
    // Stored frames from the animation's first: the whole part is the stored frame shown, the
    // fraction how far the pose has gone from it towards the next.
    double frame = 0.0;
};

// Where an animation of moveable `moveable` leads in continuous play: to its chain's next
// animation at the stored frame its next frame names (counted from that animation's frame start,
// divided by its frame rate, held within its frames); to its own first frame when the chain
// leads out of the moveable's animations, to a record the level lacks, or back to itself.
GamePosition chainedPosition(const Level* level, int32_t moveable, int32_t animation);

struct GameAdvance {
    GamePosition position;
    bool chained = false;  // the animation ended and playback went on into its chain (or looped)
    bool ended = false;    // played once and the last frame reached, or nothing to play
};

// Advances `from` by `seconds` of time, the game's clock running `slowFactor` times slower (below
// 1 taken as 1). An animation of n stored frames runs from frame 0 to frame n − 1 in (n − 1) × frameRate
// ticks (one of one frame holds it for frameRate ticks); reaching its end, it stops on its last
// frame unless `continuous`, in which case the time left runs on from chainedPosition. A chain of
// animations that end as soon as they start is followed a bounded number of times per call.
// A position outside the animation's frames is first brought within them; an animation the level
// lacks (or a moveable without animations) ends at once where it stands.
GameAdvance advanceGamePosition(const Level* level, int32_t moveable, const GamePosition& from,
                                double seconds, int32_t slowFactor, bool continuous);
