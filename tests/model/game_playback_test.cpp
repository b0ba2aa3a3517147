// Game speed's rules without pixels: the quaternions and their sign rule, poses blended between
// stored frames at fractional times against values worked out by hand, the game's clock over an
// animation's frames, and chains in continuous play (on into another animation, into another
// moveable's range, back to itself, into a record the level lacks, and chains that end as soon as
// they start).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "level/writer/level_writer.h"
#include "model/animation_rules.h"
#include "model/game_playback.h"
#include "model/pose.h"
#include "model/quaternion.h"

namespace {

constexpr double kTolerance = 1e-9;

// Degrees in 4096ths of a turn, as the level writer takes rotations.
uint16_t turns(double degrees) { return uint16_t(std::lround(degrees * 4096 / 360)); }

// ---- quaternions --------------------------------------------------------------------------------

TEST(Quaternions, TheRotationOfAMeshTurnsYThenXThenZ) {
    double q[4];
    rotationQuaternion(90, 0, 0, q);  // about Y
    EXPECT_NEAR(q[1], std::sqrt(0.5), kTolerance);
    EXPECT_NEAR(q[3], std::sqrt(0.5), kTolerance);
    // Y 90 then X 90: (0, s, 0, s) · (s, 0, 0, s) = (1/2, 1/2, −1/2, 1/2).
    rotationQuaternion(90, 90, 0, q);
    const double expected[4] = {0.5, 0.5, -0.5, 0.5};
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(q[c], expected[c], kTolerance) << c;
}

TEST(Quaternions, TheSignRuleTurnsAQuaternionTowardsTheOneBefore) {
    const double previous[4] = {0, 0, 0, 1};
    double away[4] = {0, -0.6, 0, -0.8};
    continueQuaternionSign(previous, away);
    EXPECT_EQ(away[1], 0.6);
    EXPECT_EQ(away[3], 0.8);
    double towards[4] = {0, -0.6, 0, 0.8};
    continueQuaternionSign(previous, towards);
    EXPECT_EQ(towards[1], -0.6);
    EXPECT_EQ(towards[3], 0.8);
}

TEST(Quaternions, SlerpGoesTheShortWayAtAnEvenPace) {
    double from[4], to[4], between[4];
    rotationQuaternion(0, 0, 10, from);
    rotationQuaternion(0, 0, 350, to);  // -10 degrees, stored the long way round
    slerpQuaternions(from, to, 0.25, between);
    double degrees = 0;
    double axis[3];
    ASSERT_TRUE(quaternionAngleAxis(between, degrees, axis));
    EXPECT_NEAR(degrees * axis[2], 5.0, kTolerance);
    // Not linear interpolation of the components: a quarter of 170 degrees is 42.5.
    rotationQuaternion(0, 0, 0, from);
    rotationQuaternion(0, 0, 170, to);
    slerpQuaternions(from, to, 0.25, between);
    ASSERT_TRUE(quaternionAngleAxis(between, degrees, axis));
    EXPECT_NEAR(degrees * axis[2], 42.5, kTolerance);
    // The same rotation at both ends: no turn at all.
    slerpQuaternions(from, from, 0.5, between);
    EXPECT_FALSE(quaternionAngleAxis(between, degrees, axis));
    EXPECT_EQ(degrees, 0.0);
}

// ---- blended poses ------------------------------------------------------------------------------

// Moveable 0: mesh 0 and mesh 1 hung 100 units above it; animation 0 of three frames at two ticks
// a frame, each frame the root offset and a rotation per mesh:
//   frame 0  (0, 0, 0)         mesh 0 none      mesh 1 Y 22.5
//   frame 1  (100, -40, 20)    mesh 0 X 90      mesh 1 Y 337.5 (-22.5: the short way is over 0)
//   frame 2  (100, -40, 20)    mesh 0 Y 90      mesh 1 none
LevelDraft blendLevel() {
    LevelDraft draft;
    const MeshDraft box = makeMesh({{-10, -10, -10}, {10, 10, 10}});
    const uint16_t robot = addMoveable(draft, 0, {box, box}, {{0, 0, -100, 0}});
    const uint32_t animation =
        addAnimation(draft, 4, robot,
                     {FrameDraft{{}, {0, 0, 0}, {{}, {0, turns(22.5), 0}}},
                      FrameDraft{{}, {100, -40, 20}, {{turns(90), 0, 0}, {0, turns(337.5), 0}}},
                      FrameDraft{{}, {100, -40, 20}, {{0, turns(90), 0}, {}}}});
    setAnimationPlay(draft, animation, {2, 0, 0, 0});
    return draft;
}

// What a pose does to each mesh: the root offset, and each mesh's turn as degrees times its axis
// (one rotation per mesh in a blended pose; zero for none).
struct BlendedPose {
    double root[3] = {0, 0, 0};
    std::vector<std::array<double, 3>> turns;
};

// The pose of moveable 0 `seconds` into a single play of animation 0 from its first frame.
BlendedPose poseAt(const Level& level, double seconds) {
    const GameAdvance advance = advanceGamePosition(&level, 0, {0, 0.0}, seconds, 1, false);
    AnimationFrames frames;
    animationFramesOf(&level, 0, frames);
    const int32_t stored = int32_t(std::floor(advance.position.frame));
    PoseRequest request{0, frames.firstWord + stored * frames.step, {0, 0, 0}, false};
    request.blendFrameWord = request.frameWord + frames.step;
    request.blend = advance.position.frame - stored;
    std::vector<PoseOp> ops;
    poseOps(&level, request, kAmpleStackRoom, ops);
    BlendedPose pose;
    bool rootTaken = false;
    for (const PoseOp& op : ops) {
        if (op.kind == PoseOp::Translate && !rootTaken) {
            pose.root[0] = op.x;
            pose.root[1] = op.y;
            pose.root[2] = op.z;
            rootTaken = true;
        } else if (op.kind == PoseOp::Rotate) {
            const double length = std::sqrt(op.x * op.x + op.y * op.y + op.z * op.z);
            pose.turns.back() = {op.angle * op.x / length, op.angle * op.y / length,
                                 op.angle * op.z / length};
        } else if (op.kind == PoseOp::Translate) {
            pose.turns.push_back({0, 0, 0});  // each mesh's own offset comes before its turn
        }
    }
    return pose;
}

struct BlendCase {
    double seconds;
    double root[3];
    std::array<double, 3> mesh0, mesh1;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class BlendedPoses : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendedPoses, MoveTheRootLinearlyAndTurnEachMeshBySlerp) {
    const BlendCase c = GetParam();
    OwnedLevel level(loadDraft(blendLevel(), 4));
    const BlendedPose pose = poseAt(*level, c.seconds);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pose.root[i], c.root[i], 1e-9) << "root " << i;
    ASSERT_EQ(pose.turns.size(), 2u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pose.turns[0][i], c.mesh0[i], 1e-9) << "mesh 0 axis " << i;
        EXPECT_NEAR(pose.turns[1][i], c.mesh1[i], 1e-9) << "mesh 1 axis " << i;
    }
}

// Halfway between X 90 and Y 90: the quaternions (s, 0, 0, s) and (0, s, 0, s) meet at
// (1, 1, 0, 2) / sqrt(6), a turn of 2 acos(2 / sqrt(6)) = 70.5288 degrees about the axis
// (1, 1, 0) / sqrt(2).
const double kHalfTurn = 2 * std::acos(2 / std::sqrt(6.0)) * 180 / 3.14159265358979323846;
const double kHalfTurnAxis = kHalfTurn / std::sqrt(2.0);

INSTANTIATE_TEST_SUITE_P(
    Times, BlendedPoses,
    ::testing::Values(
        // 0.05 s = 1.5 ticks = three quarters of frame 0's two ticks.
        BlendCase{0.05, {75, -30, 15}, {67.5, 0, 0}, {0, 22.5 - 45 * 0.75, 0}},
        // 0.0125 s = 0.375 ticks: three sixteenths of the way.
        BlendCase{0.0125, {18.75, -7.5, 3.75}, {16.875, 0, 0}, {0, 22.5 - 45.0 * 3 / 16, 0}},
        // 0.1 s = 3 ticks: halfway from frame 1 to frame 2.
        BlendCase{0.1, {100, -40, 20}, {kHalfTurnAxis, kHalfTurnAxis, 0}, {0, -11.25, 0}},
        // Past the end a single play holds the last frame, Y 90 and no turn.
        BlendCase{0.5, {100, -40, 20}, {0, 90, 0}, {0, 0, 0}}));

TEST(BlendedPose, WithoutABlendIsTheStoredFrameTurnByTurn) {
    OwnedLevel level(loadDraft(blendLevel(), 4));
    AnimationFrames frames;
    animationFramesOf(level.get(), 0, frames);
    // Frame 1 itself: the one-word X rotation as it is, no blend toward frame 2.
    PoseRequest request{0, frames.firstWord + frames.step, {0, 0, 0}, false};
    request.blendFrameWord = frames.firstWord + 2 * frames.step;
    std::vector<PoseOp> stored;
    poseOps(level.get(), request, kAmpleStackRoom, stored);
    ASSERT_GE(stored.size(), 4u);
    EXPECT_EQ(stored[3].kind, PoseOp::Rotate);
    EXPECT_EQ(stored[3].angle, 90.0);
    EXPECT_EQ(stored[3].x, 1.0);
}

// ---- the game's clock ---------------------------------------------------------------------------

struct ClockCase {
    const char* name;
    int frames;
    uint8_t frameRate;
    int32_t slowFactor;
    double from, seconds;
    bool continuous;
    double frame;
    bool ended;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class GameClock : public ::testing::TestWithParam<ClockCase> {};

// One moveable with one animation of `frames` frames, chained to itself.
LevelDraft oneAnimation(int frames, uint8_t frameRate) {
    LevelDraft draft;
    const uint16_t thing = addMoveable(draft, 0, {makeMesh({{0, 0, 0}})}, {});
    std::vector<FrameDraft> drafts(size_t(frames), FrameDraft{{}, {0, 0, 0}, {{}}});
    const uint32_t animation = addAnimation(draft, 2, thing, drafts);
    setAnimationPlay(draft, animation, {frameRate, 0, uint16_t(animation), 0});
    return draft;
}

TEST_P(GameClock, TimesEachStoredFrameByItsFrameRate) {
    const ClockCase c = GetParam();
    OwnedLevel level(loadDraft(oneAnimation(c.frames, c.frameRate), 2));
    const GameAdvance advance =
        advanceGamePosition(level.get(), 0, {0, c.from}, c.seconds, c.slowFactor, c.continuous);
    EXPECT_EQ(advance.position.animation, 0);
    EXPECT_NEAR(advance.position.frame, c.frame, 1e-9);
    EXPECT_EQ(advance.ended, c.ended);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameClock,
    ::testing::Values(
        // 0.1 s is 3 ticks: a frame and a half at two ticks a frame.
        ClockCase{"TwoTicksAFrame", 5, 2, 1, 0.0, 0.1, false, 1.5, false},
        ClockCase{"FromWhereItStands", 5, 2, 1, 1.25, 0.1, false, 2.75, false},
        // The speed slider's 1:3 makes every tick three.
        ClockCase{"SlowedToAThird", 5, 2, 3, 0.0, 0.1, false, 0.5, false},
        ClockCase{"FrameRate0IsOne", 5, 0, 1, 0.0, 0.1, false, 3.0, false},
        ClockCase{"SlowFactor0IsOne", 5, 1, 0, 0.0, 0.1, false, 3.0, false},
        // Five frames end at frame 4, after 4 x 2 ticks.
        ClockCase{"SinglePlayStopsOnTheLastFrame", 5, 2, 1, 3.5, 0.1, false, 4.0, true},
        ClockCase{"ReachingTheLastFrameExactlyEnds", 5, 1, 1, 0.0, 4.0 / 30, false, 4.0, true},
        ClockCase{"ContinuousLoopsWithTheTimeLeft", 5, 1, 1, 3.0, 0.1, true, 2.0, false},
        // One frame lasts its frame rate's ticks, held.
        ClockCase{"OneFrameHolds", 1, 3, 1, 0.0, 0.05, false, 0.5, false},
        ClockCase{"OneFrameEnds", 1, 3, 1, 0.5, 0.1, false, 0.0, true},
        ClockCase{"TimeNeverRunsBack", 5, 1, 1, 2.0, -1.0, false, 2.0, false},
        ClockCase{"APositionPastTheFramesStartsFromTheLast", 5, 1, 1, 9.0, 0.0, false, 4.0, true}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

TEST(GameClock, AMoveableWithoutAnimationsEndsAtOnce) {
    LevelDraft draft;
    addMoveable(draft, 0, {makeMesh({{0, 0, 0}})}, {});
    OwnedLevel level(loadDraft(draft, 2));
    const GameAdvance advance = advanceGamePosition(level.get(), 0, {0, 0.0}, 0.1, 1, true);
    EXPECT_TRUE(advance.ended);
    EXPECT_EQ(advance.position.frame, 0.0);
    EXPECT_TRUE(advanceGamePosition(level.get(), 5, {0, 0.0}, 0.1, 1, true).ended);
}

// ---- chains -------------------------------------------------------------------------------------

// Moveable 0 has animations 0, 1 and 2, moveable 1 animations 3 and 4; the game's frame numbers
// run on from animation to animation (frame starts 0, 10, 20, 30, 40):
//   0: 5 frames, 1 tick a frame, on into animation 1 at frame number 14 (its stored frame 2)
//   1: 4 frames, 2 ticks a frame, on into animation 3 (moveable 1's): loops
//   2: 3 frames, 1 tick a frame, on into itself at frame number 21: loops from its first frame
//   3: 2 frames, on into animation 4 at frame number 38, before animation 4's first: frame 0
//   4: 3 frames, on into animation 9, which the level lacks: loops
LevelDraft chainLevel() {
    LevelDraft draft;
    const MeshDraft point = makeMesh({{0, 0, 0}});
    const uint16_t first = addMoveable(draft, 0, {point}, {});
    const uint16_t second = addMoveable(draft, 1, {point}, {});
    const auto frames = [](int count) {
        return std::vector<FrameDraft>(size_t(count), FrameDraft{{}, {0, 0, 0}, {{}}});
    };
    addAnimation(draft, 2, first, frames(5));
    addAnimation(draft, 2, first, frames(4));
    addAnimation(draft, 2, first, frames(3));
    addAnimation(draft, 2, second, frames(2));
    addAnimation(draft, 2, second, frames(3));
    setAnimationPlay(draft, 0, {1, 0, 1, 14});
    setAnimationPlay(draft, 1, {2, 10, 3, 30});
    setAnimationPlay(draft, 2, {1, 20, 2, 21});
    setAnimationPlay(draft, 3, {1, 30, 4, 38});
    setAnimationPlay(draft, 4, {1, 40, 9, 0});
    return draft;
}

struct ChainCase {
    const char* name;
    int32_t moveable, animation;
    int32_t nextAnimation;
    double nextFrame;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class Chains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(Chains, LeadToTheNextAnimationOrLoop) {
    const ChainCase c = GetParam();
    OwnedLevel level(loadDraft(chainLevel(), 2));
    const GamePosition next = chainedPosition(level.get(), c.moveable, c.animation);
    EXPECT_EQ(next.animation, c.nextAnimation);
    EXPECT_EQ(next.frame, c.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Records, Chains,
    ::testing::Values(ChainCase{"OnIntoTheNextAtItsNextFrame", 0, 0, 1, 2.0},
                      ChainCase{"IntoAnotherMoveablesRangeLoops", 0, 1, 1, 0.0},
                      ChainCase{"BackToItselfLoopsFromTheFirstFrame", 0, 2, 2, 0.0},
                      ChainCase{"ANextFrameBeforeTheFirstIsTheFirst", 1, 0, 1, 0.0},
                      ChainCase{"IntoARecordTheLevelLacksLoops", 1, 1, 1, 0.0}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

TEST(Chains, ContinuousPlayGoesOnIntoTheChainWithTheTimeLeft) {
    OwnedLevel level(loadDraft(chainLevel(), 2));
    // Half a tick before the end of animation 0, a tick and a half pass: one tick into animation
    // 1 from its stored frame 2, half a frame at its two ticks a frame.
    const GameAdvance advance = advanceGamePosition(level.get(), 0, {0, 3.5}, 1.5 / 30, 1, true);
    EXPECT_TRUE(advance.chained);
    EXPECT_FALSE(advance.ended);
    EXPECT_EQ(advance.position.animation, 1);
    EXPECT_NEAR(advance.position.frame, 2.5, 1e-9);
    // Animation 1 leads out of the moveable's animations: it loops. Its end is at frame 3; 4
    // ticks are 2 frames, so it goes on 1.5 frames into the loop.
    const GameAdvance loop = advanceGamePosition(level.get(), 0, {1, 2.5}, 4.0 / 30, 1, true);
    EXPECT_TRUE(loop.chained);
    EXPECT_EQ(loop.position.animation, 1);
    EXPECT_NEAR(loop.position.frame, 1.5, 1e-9);
    // Single play never chains.
    const GameAdvance once = advanceGamePosition(level.get(), 0, {0, 3.5}, 1.5 / 30, 1, false);
    EXPECT_FALSE(once.chained);
    EXPECT_TRUE(once.ended);
    EXPECT_EQ(once.position.animation, 0);
    EXPECT_EQ(once.position.frame, 4.0);
}

TEST(Chains, ManyShortAnimationsInOneAdvance) {
    // Two animations of two frames at one tick a frame, each chained into the other's first
    // frame: 5.5 ticks pass through five ends and half of the next frame.
    LevelDraft draft;
    const uint16_t thing = addMoveable(draft, 0, {makeMesh({{0, 0, 0}})}, {});
    const std::vector<FrameDraft> two(2, FrameDraft{{}, {0, 0, 0}, {{}}});
    addAnimation(draft, 2, thing, two);
    addAnimation(draft, 2, thing, two);
    setAnimationPlay(draft, 0, {1, 0, 1, 2});
    setAnimationPlay(draft, 1, {1, 2, 0, 0});
    OwnedLevel level(loadDraft(draft, 2));
    const GameAdvance advance = advanceGamePosition(level.get(), 0, {0, 0.0}, 5.5 / 30, 1, true);
    EXPECT_EQ(advance.position.animation, 1);
    EXPECT_NEAR(advance.position.frame, 0.5, 1e-9);
}

TEST(Chains, ThatEndAsSoonAsTheyStartStillLetTimeRunOut) {
    // Each animation chains into the other's last frame: no time passes between the ends.
    LevelDraft draft;
    const uint16_t thing = addMoveable(draft, 0, {makeMesh({{0, 0, 0}})}, {});
    const std::vector<FrameDraft> three(3, FrameDraft{{}, {0, 0, 0}, {{}}});
    addAnimation(draft, 2, thing, three);
    addAnimation(draft, 2, thing, three);
    setAnimationPlay(draft, 0, {1, 0, 1, 5});
    setAnimationPlay(draft, 1, {1, 3, 0, 2});
    OwnedLevel level(loadDraft(draft, 2));
    const GameAdvance advance = advanceGamePosition(level.get(), 0, {0, 1.0}, 10.0, 1, true);
    EXPECT_TRUE(advance.chained);
    EXPECT_FALSE(advance.ended);
    EXPECT_EQ(advance.position.frame, 2.0);
}

// ---- the record ---------------------------------------------------------------------------------

TEST(AnimationTiming, ReadsTheRecordInEveryGeneration) {
    for (LevelVersion version : {1, 2, 3, 4}) {
        LevelDraft draft;
        const uint16_t thing = addMoveable(draft, 0, {makeMesh({{0, 0, 0}})}, {});
        addAnimation(draft, version, thing, {FrameDraft{{}, {0, 0, 0}, {{}}}});
        addAnimation(draft, version, thing, {FrameDraft{{}, {0, 0, 0}, {{}}}});
        setAnimationPlay(draft, 0, {7, 300, 0x1234, 0x5678});
        setAnimationPlay(draft, 1, {0, 0, 0, 0});
        OwnedLevel level(loadDraft(draft, version));
        const AnimationTiming timing = animationTimingOf(level->animations[0]);
        EXPECT_EQ(timing.frameRate, 7) << "TR" << version;
        EXPECT_EQ(timing.frameStart, 300) << "TR" << version;
        EXPECT_EQ(timing.nextAnimation, 0x1234) << "TR" << version;
        EXPECT_EQ(timing.nextFrame, 0x5678) << "TR" << version;
        EXPECT_EQ(animationTimingOf(level->animations[1]).frameRate, 1) << "TR" << version;
    }
}

}  // namespace
