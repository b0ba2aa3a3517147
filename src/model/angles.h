// Sine and cosine of an angle in degrees for the rotations the exporter writes, computed by the
// program itself: the C libraries of Linux and Windows round some of them differently in the last
// bits (cos 90° comes out as 6.1232e-17 on one and 6.1230e-17 on the other), and the same level
// must give the same bytes on both. Quarter turns come out exact (cos 90° is 0).
#pragma once

void sinCosDegrees(double degrees, double& sine, double& cosine);
