// The orbit camera's units and limits, shared by the viewer's camera and the fits that the plain
// rules compute (a room scene's fitted distance): angles are radians in doubles with the program's
// own value of pi, one camera step is 10 degrees, and the zooms keep the distance in 15..20000.
#pragma once

constexpr double kPi = 3.141592653589;
constexpr double kFullTurn = 6.283185307178;
constexpr double kCameraStep = kPi * 0.05555555555555555;  // 10 degrees
constexpr double kMinViewDistance = 15.0;
constexpr double kMaxViewDistance = 20000.0;
