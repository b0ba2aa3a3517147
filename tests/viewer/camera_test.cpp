// The orbit camera: matrices, the eye for given angles and distance, angle steps with their wrap,
// and the zoom limits.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "viewer/camera.h"
#include "viewer/viewer_state.h"

namespace {

TEST(CameraMatrix, MultiplyIsTheRowByColumnProductAndKeepsAZeroTranslation) {
    CameraMatrix a;
    CameraMatrix b;
    matIdentity(a);
    matIdentity(b);
    // rotation is row-major, element 3 * row + column: row 0 of a by column 0 of b is 1*9 + 2*6 +
    // 3*3 = 30.
    const double av[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const double bv[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    for (int i = 0; i < 9; ++i) {
        a.rotation[i] = av[i];
        b.rotation[i] = bv[i];
    }
    CameraMatrix out;
    matMultiply(a, b, out);
    const double expected[9] = {30, 24, 18, 84, 69, 54, 138, 114, 90};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out.rotation[i], expected[i]) << "element " << i;
    for (double t : out.translation) EXPECT_EQ(t, 0.0);
}

TEST(CameraMatrix, TransformTakesTheVectorAsAColumnAndAddsTheTranslation) {
    CameraMatrix m;
    matIdentity(m);
    m.rotation[1] = 2.0;  // (0, 1)
    m.translation[2] = 5.0;
    const double v[3] = {1, 10, 100};
    double out[3];
    matTransform(v, m, out);
    // Row 0 of the rotation, (1, 2, 0), gives 1 + 2 * 10 = 21, and translation[2] turns 100 into
    // 105.
    EXPECT_EQ(out[0], 21.0);
    EXPECT_EQ(out[1], 10.0);
    EXPECT_EQ(out[2], 105.0);
}

struct EyeCase {
    double theta, phi, distance;
};

// Names the case in test output.
void PrintTo(const EyeCase& c, std::ostream* os) {
    *os << "theta " << c.theta << " phi " << c.phi << " distance " << c.distance;
}

class CameraEye : public ::testing::TestWithParam<EyeCase> {};

TEST_P(CameraEye, FollowsTheClosedForm) {
    const EyeCase c = GetParam();
    float eye[3];
    cameraEye(c.theta, c.phi, c.distance, eye);
    // The eye is float: x must match the closed form to float precision, and y and z to within
    // 1e-3.
    EXPECT_FLOAT_EQ(eye[0], float(c.distance * std::cos(c.theta) * std::cos(c.phi)));
    EXPECT_NEAR(eye[1], float(-c.distance * std::sin(c.phi)), 1e-3);
    EXPECT_NEAR(eye[2], float(c.distance * std::sin(c.theta) * std::cos(c.phi)), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Angles, CameraEye,
                         ::testing::Values(EyeCase{0, 0, 1536},
                                           EyeCase{kPi * 0.25, 0.43633231299847225, 1536},
                                           EyeCase{-2.5, -1.0, 15}, EyeCase{3.0, 1.4, 20000}));

TEST(CameraEyePlaces, StartsOnPlusXAndTheResetViewLooksFromAboveOnTheMinusYSide) {
    float eye[3];
    cameraEye(0.0, 0.0, 1536.0, eye);
    EXPECT_EQ(eye[0], 1536.0f);
    EXPECT_EQ(eye[1], 0.0f);
    EXPECT_EQ(eye[2], 0.0f);

    // A positive phi gives y = -distance * sin(phi) < 0, and theta near pi/4 makes x and z nearly
    // equal.
    cameraEye(0.78539816339725, 0.43633231299847225, 1536.0, eye);
    EXPECT_LT(eye[1], 0.0f);  // -Y is up on the screen
    EXPECT_GT(eye[0], 0.0f);
    EXPECT_NEAR(eye[0], eye[2], 1e-2);
}

// kCameraStep is compared bit for bit, so any change to kPi shows here.
TEST(CameraStep, IsTenDegreesOfTheProgramsPi) {
    EXPECT_EQ(kCameraStep, 0.17453292519938887);
    EXPECT_EQ(stepAngle(0.0, +1), kCameraStep);
    EXPECT_EQ(stepAngle(0.0, -1), -kCameraStep);
}

TEST(CameraStep, WrapsPastPiOnTheSideOfTheStep) {
    // 3.1 + 0.1745 = 3.2745 passes pi, so a full turn of about 6.2832 comes off, leaving -3.0087;
    // the -1 step from -3.1 mirrors it.
    EXPECT_NEAR(stepAngle(3.1, +1), 3.1 + kCameraStep - kFullTurn, 1e-12);
    EXPECT_NEAR(stepAngle(3.1, +1), -3.0086524, 1e-7);
    EXPECT_NEAR(stepAngle(-3.1, -1), 3.0086524, 1e-7);
    // A step that lands exactly on pi keeps it.
    EXPECT_EQ(stepAngle(kPi - kCameraStep, +1), kPi);
}

// Eighteen steps land on pi, which is kept; the next step passes it and wraps to pi + step - full
// turn, which is -17 steps.
TEST(CameraStep, EighteenStepsReachHalfATurnAndTheNextOneWraps) {
    double angle = 0.0;
    for (int i = 0; i < 18; ++i) angle = stepAngle(angle, +1);
    EXPECT_NEAR(angle, kPi, 1e-12);
    EXPECT_LE(angle, kPi);
    angle = stepAngle(angle, +1);
    EXPECT_NEAR(angle, -17 * kCameraStep, 1e-12);
}

TEST(ZoomLimits, HoldTheDistanceBetween15And20000) {
    EXPECT_EQ(clampZoom(10.0), 15.0);
    EXPECT_EQ(clampZoom(25000.0), 20000.0);
    EXPECT_EQ(clampZoom(1536.0), 1536.0);
    // clampZoom bounds both ends, while atLeastMinDistance only raises and atMostMaxDistance only
    // lowers, leaving 50000 and 1.0 alone.
    EXPECT_EQ(atLeastMinDistance(50000.0), 50000.0);
    EXPECT_EQ(atMostMaxDistance(1.0), 1.0);
}

}  // namespace
