// Animation tracks from the level's frames through the posing rules' decoding; quaternion signs
// are kept continuous from frame to frame, so that linear interpolation takes the short way.
#include "export/animation_tracks.h"

#include "level/level.h"
#include "model/animation_rules.h"
#include "model/level_access.h"
#include "model/pose.h"
#include "model/quaternion.h"

namespace {

// Appends one track for animation `absolute`, taking its frames out of the shared budget; frames
// it cannot hold are added to framesLeftOut.
void addTrack(const Level& level, const Animation& record, int64_t absolute, int32_t relative,
              int32_t jointCount, int64_t& budget, AnimationTracks& tracks) {
    AnimationFrames range;
    animationFramesOf(&level, absolute, range);
    // Frames that start past the table all pose alike; only the first of an animation is kept.
    int64_t frames = range.frameCount;
    // Counts the frames whose first word lies inside the table, rounded up. For example, a
    // 100-word table with firstWord 40 and step 25 gives (60 + 24) / 25 = 3, the frames at 40, 65
    // and 90. A first word at or past the end keeps one frame.
    const int64_t inside =
        (int64_t(level.frameCount) - range.firstWord + range.step - 1) / range.step;
    if (frames > inside) frames = inside > 1 ? inside : 1;
    const int64_t perFrame = int64_t(jointCount) + 1;
    const int64_t channels = kChannelCost * perFrame;
    // Each animation costs 16 per channel plus one per channel per frame. For example, with 10
    // joints and 1000 left, the channels take 176, so at most (1000 − 176) / 11 = 74 frames fit.
    if (channels + frames * perFrame > budget) frames = (budget - channels) / perFrame;
    // When the budget is below the channel cost, frames come out at zero or fewer: no track is
    // made and every frame counts as left out.
    if (frames <= 0) {
        tracks.framesLeftOut += range.frameCount;
        return;
    }
    tracks.framesLeftOut += range.frameCount - frames;
    budget -= channels + frames * perFrame;

    AnimationTrack track;
    track.animation = int32_t(absolute);
    track.relative = relative;
    const AnimationTiming timing = animationTimingOf(record);
    track.frameRate = timing.frameRate;
    track.stateId = timing.stateId;
    track.nextAnimation = timing.nextAnimation;
    track.frames = int32_t(frames);
    track.times.resize(size_t(frames));
    track.translations.resize(size_t(frames) * 3);
    track.rotations.resize(size_t(frames) * size_t(jointCount) * 4);

    // The viewer takes the reference offset from the animation's first frame when it is selected.
    int16_t reference[3] = {0, 0, 0};
    // The three words six into the first frame are its root offset, which is subtracted from every
    // frame's offset.
    frameWordsAt(&level, int64_t(range.firstWord) + 6, 3, reference);
    std::vector<MeshAngles> angles;
    for (int64_t k = 0; k < frames; ++k) {
        const int64_t word = int64_t(range.firstWord) + k * range.step;
        track.times[size_t(k)] = float(double(k) * track.frameRate / 30.0);
        double root[3];
        // A frame counts once in framesPastTable when its offset or its angles run past the table.
        bool inTable = frameRootOffset(&level, word, reference, root);
        for (int c = 0; c < 3; ++c) track.translations[size_t(k) * 3 + c] = float(root[c]);
        inTable &= decodeFrameAngles(&level, word + 9, jointCount, angles);
        if (!inTable) ++tracks.framesPastTable;
        for (int32_t j = 0; j < jointCount; ++j) {
            double q[4];
            rotationQuaternion(angles[size_t(j)].y, angles[size_t(j)].x, angles[size_t(j)].z, q);
            // Rotations are stored joint by joint, so out[-4] to out[-1] hold the same joint's
            // previous frame. For example, with 5 frames, joint 2 at frame 3 starts at (10 + 3) ×
            // 4 = 52.
            float* out = &track.rotations[(size_t(j) * size_t(frames) + size_t(k)) * 4];
            if (k > 0) {
                const double previous[4] = {out[-4], out[-3], out[-2], out[-1]};
                // q and −q are the same rotation, and the sign that continues the previous frame
                // is kept.
                continueQuaternionSign(previous, q);
            }
            for (int c = 0; c < 4; ++c) out[c] = float(q[c]);
        }
    }
    tracks.tracks.push_back(std::move(track));
}

}  // namespace

void buildAnimationTracks(const Level& level, int32_t moveable, int32_t jointCount,
                          AnimationTracks& tracks) {
    tracks = AnimationTracks{};
    const Moveable* record = moveableAt(&level, moveable);
    // The tracks were cleared above, so these cases give an empty result.
    if (record == nullptr || record->animationIndex == kNoAnimation || jointCount <= 0) return;
    const int32_t count = moveableAnimationCount(&level, moveable);
    // One budget covers all of the moveable's animations: once earlier ones use it up, later ones
    // get fewer frames or none.
    int64_t budget = kTrackBudget;
    for (int32_t n = 0; n < count; ++n) {
        const int64_t absolute = int64_t(record->animationIndex) + n;
        const Animation* animation = animationAt(&level, absolute);
        if (animation == nullptr) {
            // The rest lie past the table too.
            tracks.missingAnimations += count - n;
            return;
        }
        addTrack(level, *animation, absolute, n, jointCount, budget, tracks);
    }
}
