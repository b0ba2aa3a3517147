// decodeRotation over the viewer's posing: which form a rotation takes and the angles it holds.
// Relies on the posing's decoders (viewer/posing.h), so the writer tests link the viewer library.
#include "rotation_decoding.h"

#include "viewer/posing.h"

namespace writertest {

Rotation decodeRotation(const uint16_t* words, LevelVersion version) {
    const bool twoWords = isTwoWordRotation(words[0], version);
    const MeshAngles angles = twoWords ? decodeTwoWordRotation(words[0], words[1])
                                       : decodeOneWordRotation(words[0], version);
    return Rotation{angles.x, angles.y, angles.z, twoWords ? 2 : 1};
}

}  // namespace writertest
