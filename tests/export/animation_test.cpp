// The animations of an exported moveable: the panel's set, keyframe times from the frame rate,
// the root joint's translation relative to the animation's first frame, rotations as the
// quaternions of the viewer's Y, X, Z order with continuous signs, the record's extras, STEP on
// request, the Lara re-mapping, and animations or frames the level lacks.
#include <gtest/gtest.h>

#include <cmath>

#include "export/animation_tracks.h"
#include "export_fixture.h"
#include "model/animation_rules.h"
#include "model/quaternion.h"

using namespace exporttest;

namespace {

// A rotation matrix (column-major 3 × 3) about one axis, as glRotated builds it.
void axisMatrix(int axis, double degrees, double m[9]) {
    const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
    for (int i = 0; i < 9; ++i) m[i] = (i % 4 == 0) ? 1 : 0;
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    m[a * 3 + a] = c;
    m[b * 3 + b] = c;
    m[a * 3 + b] = s;   // column a, row b
    m[b * 3 + a] = -s;  // column b, row a
}

void multiply3(const double a[9], const double b[9], double out[9]) {
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            out[column * 3 + row] = 0;
            for (int k = 0; k < 3; ++k) out[column * 3 + row] += a[k * 3 + row] * b[column * 3 + k];
        }
}

void quaternionMatrix(const double q[4], double m[9]) {
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double values[9] = {
        1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
        2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
        2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
    for (int i = 0; i < 9; ++i) m[i] = values[i];
}

TEST(ExportRotation, QuaternionIsTheMatrixOfRotationsAboutYThenXThenZ) {
    const double cases[][3] = {{90, 0, 0},   {0, 90, 0},     {0, 0, 90},
                               {30, 45, 60}, {350, 10, 200}, {180, 180, 0}};
    for (const auto& angles : cases) {
        double y[9], x[9], z[9], yx[9], expected[9], q[4], actual[9];
        axisMatrix(1, angles[0], y);
        axisMatrix(0, angles[1], x);
        axisMatrix(2, angles[2], z);
        multiply3(y, x, yx);
        multiply3(yx, z, expected);
        rotationQuaternion(angles[0], angles[1], angles[2], q);
        quaternionMatrix(q, actual);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-12) << angles[0] << " " << i;
    }
}

// A two-mesh moveable with animations of the given frames, written as `version`.
struct Animated {
    OwnedLevel level;
    BuiltObject built;
};

Animated animated(LevelVersion version, const std::vector<std::vector<FrameDraft>>& animations,
                  const ExportOptions& options = {}, uint8_t frameRate = 0) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture);
    addMoveable(draft, 7, {box, box}, {{0, 0, -100, 0}});
    for (const auto& frames : animations) {
        const uint32_t index = addAnimation(draft, version, 0, frames);
        draft.animations[index].byte4 = frameRate;
        draft.animations[index].rest[0] = 0x34;  // state id 0x1234
        draft.animations[index].rest[1] = 0x12;
        draft.animations[index].rest[14] = uint8_t(index + 1);  // next animation
    }
    Animated result{OwnedLevel(loadDraft(draft, version)), {}};
    result.built = buildObject(*result.level, {ExportKind::Moveable, 0}, options);
    return result;
}

FrameDraft frame(int16_t rootX, FrameRotation first, FrameRotation second = {}) {
    return FrameDraft{{}, {rootX, 0, 0}, {first, second}};
}

// The values of the channel of `node` and `path` in animation `a`.
std::vector<double> channelValues(const GltfDocument& document, size_t a, int32_t node,
                                  const std::string& path, bool times = false) {
    for (const GltfChannel& channel : document.animations.at(a).channels)
        if (channel.node == node && path == channel.path)
            return accessorValues(document, times ? channel.input : channel.output);
    ADD_FAILURE() << "no channel " << path << " of node " << node;
    return {};
}

TEST(ExportAnimation, EveryAnimationOfThePanelWithItsFramesTimesAndRecord) {
    const Animated a =
        animated(4, {{frame(0, {}), frame(0, {}), frame(0, {})}, {frame(0, {})}}, {}, 3);
    const GltfDocument& document = a.built.document;
    ASSERT_EQ(int32_t(document.animations.size()), moveableAnimationCount(a.level.get(), 0));
    EXPECT_EQ(document.animations[0].name, "Animation 0");
    EXPECT_EQ(document.animations[1].name, "Animation 1");
    // Frame k at k × frameRate / 30 seconds.
    EXPECT_EQ(channelValues(document, 0, 1, "rotation", true),
              (std::vector<double>{0, 0.1f, 0.2f}));
    EXPECT_EQ(document.animations[0].channels.size(), 3u);  // the root's translation, two rotations
    EXPECT_EQ(extraOf(document.animations[1].extras, "animation"), 1);
    EXPECT_EQ(extraOf(document.animations[1].extras, "frameRate"), 3);
    EXPECT_EQ(extraOf(document.animations[1].extras, "stateId"), 0x1234);
    EXPECT_EQ(extraOf(document.animations[1].extras, "nextAnimation"), 2);
    EXPECT_FALSE(document.animations[0].step);
}

TEST(ExportAnimation, FrameRateZeroCountsAsOne) {
    const Animated a = animated(2, {{frame(0, {}), frame(0, {})}}, {}, 0);
    EXPECT_EQ(channelValues(a.built.document, 0, 1, "rotation", true),
              (std::vector<double>{0, float(1 / 30.0)}));
}

TEST(ExportAnimation, RootMovesRelativeToTheAnimationsFirstFrame) {
    const Animated a = animated(2, {{frame(500, {}), frame(520, {}), frame(450, {})}});
    EXPECT_EQ(channelValues(a.built.document, 0, 1, "translation"),
              (std::vector<double>{0, 0, 0, 20, 0, 0, -50, 0, 0}));
}

TEST(ExportAnimation, OneWordAndTwoWordRotationsDecodeAlike) {
    // A quarter turn about X as the one-word form (TR2 and later) and forced into two words.
    for (LevelVersion version : {1, 2, 3, 4, 5}) {
        for (bool twoWords : {false, true}) {
            SCOPED_TRACE(version * 10 + twoWords);
            FrameRotation quarter{1024, 0, 0, twoWords};
            const Animated a = animated(version, {{frame(0, quarter, FrameRotation{0, 2048, 0})}});
            const std::vector<double> first = channelValues(a.built.document, 0, 1, "rotation");
            const std::vector<double> second = channelValues(a.built.document, 0, 2, "rotation");
            const float half = float(std::sqrt(0.5));
            ASSERT_EQ(first.size(), 4u);
            EXPECT_NEAR(first[0], half, 1e-6);
            EXPECT_NEAR(first[3], half, 1e-6);
            EXPECT_NEAR(std::fabs(second[1]), 1.0, 1e-6);  // a half turn about Y
        }
    }
}

TEST(ExportAnimation, QuaternionSignsStayContinuousFromFrameToFrame) {
    // Y turns 0, 170, 190 (= -170) and 350 degrees: each next quaternion is kept on the side of
    // the previous one, so w runs 1, cos 85°, cos 95°, cos 175° instead of jumping back.
    std::vector<FrameDraft> frames;
    for (int degrees : {0, 170, 190, 350})
        frames.push_back(frame(0, FrameRotation{0, uint16_t(degrees * 4096 / 360), 0}));
    const Animated a = animated(4, {frames});
    const std::vector<double> q = channelValues(a.built.document, 0, 1, "rotation");
    ASSERT_EQ(q.size(), 16u);
    for (int k = 1; k < 4; ++k) {
        double dot = 0;
        for (int c = 0; c < 4; ++c) dot += q[size_t(k * 4 + c)] * q[size_t((k - 1) * 4 + c)];
        EXPECT_GT(dot, 0) << k;
    }
    EXPECT_NEAR(q[15], std::cos(175 * M_PI / 180), 1e-3);
}

TEST(ExportAnimation, StepInterpolationOnRequest) {
    ExportOptions options;
    options.step = true;
    const Animated a = animated(3, {{frame(0, {}), frame(0, {})}}, options);
    ASSERT_EQ(a.built.document.animations.size(), 1u);
    EXPECT_TRUE(a.built.document.animations[0].step);
}

TEST(ExportAnimation, LaraRemappingTakesTheTargetsMeshesAndMoveableZerosFrames) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture);
    addMoveable(draft, 0, {box, box}, {{0, 0, -100, 0}});
    addAnimation(draft, 4, 0, {frame(0, {}), frame(0, {}), frame(0, {})});
    addMoveable(draft, 8, {box, box, box}, {{0, 0, -50, 0}, {0, 0, -50, 0}});  // TR4's Lara
    addAnimation(draft, 4, 1, {frame(0, {})});
    OwnedLevel level(loadDraft(draft, 4));
    ExportOptions options;
    options.laraRemap = true;
    const BuiltObject remapped = buildObject(*level, {ExportKind::Moveable, 0}, options);
    EXPECT_EQ(remapped.result.summary.joints, 3);
    ASSERT_EQ(remapped.result.summary.animations.size(), 1u);
    EXPECT_EQ(remapped.result.summary.animations[0].frames, 3);
    EXPECT_EQ(extraOf(remapped.document.sceneExtras, "meshesOfMoveable"), 1);
    // On by default, as in the viewer; off, moveable 0 keeps its own meshes.
    EXPECT_EQ(buildObject(*level, {ExportKind::Moveable, 0}).result.summary.joints, 3);
    options.laraRemap = false;
    EXPECT_EQ(buildObject(*level, {ExportKind::Moveable, 0}, options).result.summary.joints, 2);
}

TEST(ExportAnimation, FramesPastTheTableAndMissingAnimationsAreCountedAndWarned) {
    LevelDraft draft;
    const uint16_t texture = addWhiteTexture(draft);
    const MeshDraft box = makeBoxMesh({-10, -10, -10}, {10, 10, 10}, texture);
    addMoveable(draft, 7, {box, box}, {{0, 0, -100, 0}});
    addAnimation(draft, 2, 0, {frame(0, {}), frame(5, FrameRotation{0, 1024, 0})});
    // Animation 1's one frame starts five words before the end of the table, so its root offset
    // and rotations lie past it; the moveable's animation 2 is not in the table at all.
    Animation shortOne = draft.animations[0];
    shortOne.frameOffset = uint32_t(draft.frames.size() - 5) * 2;
    draft.animations.push_back(shortOne);
    draft.moveables[0].animationIndex = 1;
    draft.moveables.push_back(Moveable{9, 0, 0, 0, 0, 3});
    OwnedLevel level(loadDraft(draft, 2));
    const BuiltObject built = buildObject(*level, {ExportKind::Moveable, 0});
    EXPECT_EQ(built.result.faults.missingAnimations, 1);
    EXPECT_EQ(built.result.faults.framesPastTable, 1);
    const std::string warnings = formatExportFaults(built.result.faults);
    EXPECT_NE(warnings.find("warning: 1 animation is not in the level's animation table"),
              std::string::npos);
    EXPECT_NE(warnings.find("past the level's frame table; "), std::string::npos);
}

}  // namespace
