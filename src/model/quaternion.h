// Rotations as unit quaternions (x, y, z, w): the rotation posing gives a mesh (Y, then X, then Z),
// the sign rule that keeps a run of them continuous, and the spherical interpolation between two.
// The exporter writes its rotation tracks by these rules and the viewer blends stored frames by
// them, so that a file and the viewer move alike between frames.
#pragma once

// The unit quaternion of the rotation posing applies: Y, then X, then Z, in degrees.
void rotationQuaternion(double yDegrees, double xDegrees, double zDegrees, double out[4]);
// out = a · b (the rotation b, then a), all x, y, z, w; out may be a or b.
void multiplyQuaternions(const double a[4], const double b[4], double out[4]);

// q and −q are one rotation. Negates q when it points away from `previous` (a negative dot
// product), so that interpolating from previous to q takes the short way round.
void continueQuaternionSign(const double previous[4], double q[4]);
// Spherical interpolation from a (t = 0) to b (t = 1), the short way round; unit length out.
// Where the two are too close for the sine to divide by, it interpolates linearly and normalises.
void slerpQuaternions(const double a[4], const double b[4], double t, double out[4]);
// The rotation of q as degrees (0 to 180) about a unit axis; false (and 0 degrees) when q turns
// nothing.
bool quaternionAngleAxis(const double q[4], double& degrees, double axis[3]);
