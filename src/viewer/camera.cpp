// The orbit camera's arithmetic: rotation matrices, the eye, angle steps with their wrap and the
// zoom limits. Relies only on the program's pi and step from viewer_state.h.
#include "viewer/camera.h"

#include <cmath>

#include "viewer/viewer_state.h"

// Clears all nine rotation entries and the translation, then sets entries 0, 4 and 8, which are
// the diagonal (r, r) at r * 3 + r in row-major order.
void matIdentity(CameraMatrix& m) {
    for (double& value : m.rotation) value = 0.0;
    for (double& value : m.translation) value = 0.0;
    m.rotation[0] = m.rotation[4] = m.rotation[8] = 1.0;
}

// The product goes into a local `result` first, so `out` may be the same object as `a` or `b`
// without the inputs changing while they are still being read.
void matMultiply(const CameraMatrix& a, const CameraMatrix& b, CameraMatrix& out) {
    CameraMatrix result;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += a.rotation[r * 3 + k] * b.rotation[k * 3 + c];
            result.rotation[r * 3 + c] = sum;
        }
        // Only zero translations are ever combined; keeping a's is enough for them.
        result.translation[r] = a.translation[r];
    }
    out = result;
}

// Writing to the local `result` before copying means `out` may point at `v` itself.
void matTransform(const double v[3], const CameraMatrix& m, double out[3]) {
    double result[3];
    for (int r = 0; r < 3; ++r) {
        result[r] = m.rotation[r * 3 + 0] * v[0] + m.rotation[r * 3 + 1] * v[1] +
                    m.rotation[r * 3 + 2] * v[2] + m.translation[r];
    }
    for (int r = 0; r < 3; ++r) out[r] = result[r];
}

// Only column 0 of azimuth x elevation reaches the eye, so eye = distance * (cos theta cos phi,
// -sin phi, sin theta cos phi); for example, theta = pi/2 and phi = 0 give (0, 0, distance).
void cameraEye(double theta, double phi, double distance, float eye[3]) {
    CameraMatrix azimuth;
    matIdentity(azimuth);
    azimuth.rotation[0] = std::cos(theta);
    azimuth.rotation[2] = -std::sin(theta);
    azimuth.rotation[6] = std::sin(theta);
    azimuth.rotation[8] = std::cos(theta);
    CameraMatrix elevation;
    matIdentity(elevation);
    elevation.rotation[0] = std::cos(phi);
    elevation.rotation[1] = std::sin(phi);
    elevation.rotation[3] = -std::sin(phi);
    elevation.rotation[4] = std::cos(phi);
    CameraMatrix rotation;
    matMultiply(azimuth, elevation, rotation);
    const double start[3] = {distance, 0.0, 0.0};
    double position[3];
    matTransform(start, rotation, position);
    for (int i = 0; i < 3; ++i) eye[i] = float(position[i]);
}

// Only one wrap is applied, so the result lands in [-pi, pi] only while the input is in that range
// and the step is under a full turn; a step just past pi comes back just above -pi.
double stepAngle(double angle, int direction) {
    angle += direction * kCameraStep;
    if (angle > kPi) angle -= kFullTurn;
    if (angle < -kPi) angle += kFullTurn;
    return angle;
}

double atLeastMinDistance(double distance) {
    return distance < kMinViewDistance ? kMinViewDistance : distance;
}

double atMostMaxDistance(double distance) {
    return distance > kMaxViewDistance ? kMaxViewDistance : distance;
}

// The lower limit is applied first and the upper limit second, so whenever both limits bind, the
// upper one decides.
double clampZoom(double distance) { return atMostMaxDistance(atLeastMinDistance(distance)); }
