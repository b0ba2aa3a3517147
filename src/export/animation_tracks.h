// Every animation of a moveable as keyframe tracks: the root joint's translation and every joint's
// rotation at every stored frame, decoded by the posing rules (model/pose.h) and counted by the
// animation rules (model/animation_rules.h), so the tracks hold the poses the viewer shows.
#pragma once

#include <cstdint>
#include <vector>

struct Level;

struct AnimationTrack {
    int32_t animation = 0;       // absolute index into the level's animations
    int32_t relative = 0;        // index among the moveable's animations
    int32_t frameRate = 1;       // byte 4 of the record, 0 taken as 1
    uint16_t stateId = 0;        // bytes 6 and 7
    uint16_t nextAnimation = 0;  // bytes 20 and 21
    int32_t frames = 0;
    std::vector<float> times;         // seconds: frame k at k × frameRate / 30
    std::vector<float> translations;  // xyz of the root joint per frame
    std::vector<float> rotations;     // xyzw per joint per frame, joint by joint
};

struct AnimationTracks {
    std::vector<AnimationTrack> tracks;
    int64_t missingAnimations = 0;  // animations of the moveable the level lacks
    int32_t framesPastTable = 0;    // frames whose words run past the frame table
    int64_t framesLeftOut = 0;      // frames not written: past the table, or over the budget
};

// What the tracks of one export may hold: frames × (joints + 1) over every animation, each
// animation also paying kChannelCost per channel for its share of the file's JSON. A level may
// claim far more frames, animations and meshes than it holds; real moveables stay far below.
constexpr int64_t kTrackBudget = int64_t(1) << 20;
constexpr int64_t kChannelCost = 16;

// The tracks of the animations of moveable `moveable` (the panel's set), for `jointCount` joints.
// The root joint's rest translation is zero (mesh 0 has no offset), so its track is the frame's
// root offset less that of the animation's first frame, as the viewer poses it.
void buildAnimationTracks(const Level& level, int32_t moveable, int32_t jointCount,
                          AnimationTracks& tracks);
