// Rotation words of written frames read back as the viewer poses them: the writer tests check the
// words the writer encodes against the viewer's own decoding (viewer/posing.h), not a copy of it.
#pragma once

#include "level/level.h"

namespace writertest {

// The rotation angles of one mesh (degrees), and how many words they took.
struct Rotation {
    double x = 0, y = 0, z = 0;
    int words = 0;
};
Rotation decodeRotation(const uint16_t* words, LevelVersion version);

}  // namespace writertest
