// Quaternion arithmetic for posing's rotations: products, the Y-X-Z rotation of a mesh, the sign
// rule, spherical interpolation and the angle and axis that GL's rotation takes.
#include "model/quaternion.h"

#include <cmath>
#include <limits>

#include "model/angles.h"

namespace {

// Radians per degree; quaternionAngleAxis divides by it to turn radians into degrees.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Builds the rotation about one axis (0 x, 1 y, 2 z): the other two vector components are zeroed,
// and sinCosDegrees fills out[axis] and w from half the angle.
void axisQuaternion(int axis, double degrees, double out[4]) {
    out[0] = out[1] = out[2] = 0.0;
    sinCosDegrees(degrees / 2, out[axis], out[3]);
}

double dot(const double a[4], const double b[4]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

void normalise(double q[4]) {
    const double length = std::sqrt(dot(q, q));
    for (int c = 0; c < 4; ++c) q[c] /= length;
}

}  // namespace

// All four components are computed into locals before out is written, so out may be the same array
// as a or b.
void multiplyQuaternions(const double a[4], const double b[4], double out[4]) {
    const double x = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
    const double y = a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0];
    const double z = a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3];
    const double w = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = w;
}

void rotationQuaternion(double yDegrees, double xDegrees, double zDegrees, double out[4]) {
    double y[4], x[4], z[4], yx[4];
    axisQuaternion(1, yDegrees, y);
    axisQuaternion(0, xDegrees, x);
    axisQuaternion(2, zDegrees, z);
    // The product Y·X·Z matches applying the rotations in that order on a matrix stack, so a
    // vector is turned by Z first, then X, then Y.
    multiplyQuaternions(y, x, yx);
    multiplyQuaternions(yx, z, out);
    // The product of unit quaternions is unit only up to rounding; normalising stops that drift
    // from building up.
    normalise(out);
}

void continueQuaternionSign(const double previous[4], double q[4]) {
    // A dot product of exactly zero leaves q as it is.
    if (dot(previous, q) < 0)
        for (int c = 0; c < 4; ++c) q[c] = -q[c];
}

void slerpQuaternions(const double a[4], const double b[4], double t, double out[4]) {
    // Works on a copy, so b is never negated for the caller.
    double end[4] = {b[0], b[1], b[2], b[3]};
    continueQuaternionSign(a, end);
    const double cosine = dot(a, end);
    double fromA = 1.0 - t;
    double fromB = t;
    // Example: a equal to b gives cosine 1 and sineSquared 0, so the weights stay 1 − t and t and
    // out comes back as a.
    const double sineSquared = 1.0 - cosine * cosine;
    if (sineSquared > std::numeric_limits<double>::epsilon()) {
        const double sine = std::sqrt(sineSquared);
        // After the sign rule cosine is at least 0, so angle lies from 0 to π/2; for cosine 0 and
        // t = 0.5 both weights are sin(π/4) ≈ 0.707.
        const double angle = std::atan2(sine, cosine);
        fromA = std::sin(fromA * angle) / sine;
        fromB = std::sin(fromB * angle) / sine;
    }
    for (int c = 0; c < 4; ++c) out[c] = a[c] * fromA + end[c] * fromB;
    // Also brings the linear fallback's blend back to unit length.
    normalise(out);
}

bool quaternionAngleAxis(const double q[4], double& degrees, double axis[3]) {
    // For a unit q this is the sine of half the turn.
    const double sine = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    if (sine == 0.0) {
        degrees = 0.0;
        axis[0] = axis[1] = axis[2] = 0.0;
        return false;
    }
    // Of q and -q, the one with w >= 0 turns by at most 180 degrees.
    const double sign = q[3] < 0.0 ? -1.0 : 1.0;
    // Example: q = (0, 0.7071, 0, 0.7071) gives atan2 = 45°, so 90° about (0, 1, 0); its negation
    // gives the same result through sign.
    degrees = 2.0 * std::atan2(sine, sign * q[3]) / kDegree;
    for (int c = 0; c < 3; ++c) axis[c] = sign * q[c] / sine;
    return true;
}
