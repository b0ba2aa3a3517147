// The orbit camera's arithmetic: the small rotation matrices that place the eye, the eye itself,
// and the angle and distance steps that the keys and the mouse share. Plain code, no GL.
#pragma once

// A 3 x 3 rotation in row-major order (element (r, c) at r * 3 + c) and a translation, which the
// camera always leaves at zero.
struct CameraMatrix {
    double rotation[9];
    double translation[3];
};

void matIdentity(CameraMatrix& m);
// out rotation = a rotation x b rotation; out translation = a translation.
void matMultiply(const CameraMatrix& a, const CameraMatrix& b, CameraMatrix& out);
// out = m rotation x v + m translation, with v and out as columns.
void matTransform(const double v[3], const CameraMatrix& m, double out[3]);

// The eye for azimuth theta, elevation phi and distance, looking at the origin: theta turns it
// about Y starting on +X, a positive phi raises it towards -Y.
void cameraEye(double theta, double phi, double distance, float eye[3]);

// Angle after one camera step in `direction` (+1 or -1): above pi a full turn is taken off, below
// -pi one is added; exactly +-pi stays.
double stepAngle(double angle, int direction);

// The zoom limits of viewDistance. A fitted distance may lie above 20000, so the keys that zoom in
// apply only the lower limit and the ones that zoom out only the upper one; mouse zoom both.
double atLeastMinDistance(double distance);
double atMostMaxDistance(double distance);
double clampZoom(double distance);
