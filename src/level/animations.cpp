// The animation and model tables: animations (TR4 records shortened from 40 to 32 bytes), state
// changes, dispatches, commands, mesh trees, frames, moveables and static meshes; and the TR1
// frame fix-up that gives TR1 frames the layout of the other generations.
#include <cinttypes>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/sections.h"

namespace {

// TR4 animation: bytes 16-23 of the file record are dropped.
void readTr4Animations(Level& level) {
    if (level.animationCount == 0) return;
    byteTotal(level.animationCount, sizeof(Animation), "animations");
    requireRecordsReadable(level.animationCount, {{16, 1}, {8, 1}, {16, 1}});
    level.animations =
        static_cast<Animation*>(allocZeroed(sizeof(Animation) * size_t{level.animationCount}));
    for (uint32_t i = 0; i < level.animationCount; ++i) {
        auto* record = reinterpret_cast<uint8_t*>(&level.animations[i]);
        uint8_t dropped[8];
        readBytes(record, 16, 1);
        readBytes(dropped, 8, 1);
        readBytes(record + 16, 16, 1);
    }
}

// Frame sizes come from the first frame of each animation, read while the frames still have the
// file's layout: (rotation count + 5) * 2 words, kept in 8 bits as the field is.
void computeTr1FrameSizes(Level& level) {
    for (uint32_t i = 0; i < level.animationCount; ++i) {
        Animation& animation = level.animations[i];
        uint64_t countWord = uint64_t{animation.frameOffset / 2} + 9;
        if (countWord >= level.frameCount)
            refuseLevel("frames: animation %" PRIu32 " starts at frame word %" PRIu32
                        ", past the %" PRIu32 " frame words",
                        i, animation.frameOffset / 2, level.frameCount);
        uint8_t rotations = static_cast<uint8_t>(level.frames[countWord] & 0xFF);
        animation.frameSize = static_cast<uint8_t>((rotations + 5) * 2);
    }
}

// Each TR1 rotation pair (low, high) moves one word down to become (high, low); the rotation
// count at word 9 is overwritten and the frame's last word stays as it was.
void rewriteTr1Frames(Level& level) {
    uint16_t* frames = level.frames;
    uint64_t start = 0;
    while (start < level.frameCount) {
        if (start + 9 >= level.frameCount)
            refuseLevel("frames: the frame at word %" PRIu64 " is cut short by the end of the %" PRIu32
                        " frame words",
                        start, level.frameCount);
        uint32_t rotations = frames[start + 9];
        uint64_t length = 10 + 2 * uint64_t{rotations};
        if (start + length > level.frameCount)
            refuseLevel("frames: the frame at word %" PRIu64 " with %" PRIu32
                        " rotations runs past the %" PRIu32 " frame words",
                        start, rotations, level.frameCount);
        for (uint64_t t = 0; t < rotations; ++t) frames[start + 9 + 2 * t] = frames[start + 11 + 2 * t];
        start += length;
    }
}

}  // namespace

void fixUpTr1Frames(Level& level) {
    computeTr1FrameSizes(level);
    rewriteTr1Frames(level);
}

void readAnimationTables(Level& level) {
    if (isTr4(level)) {
        readBytes(&level.animationCount, 4, 1);
        readTr4Animations(level);
    } else {
        level.animations = readCounted<Animation>(level.animationCount, "animations");
    }
    level.stateChanges = readCounted<StateChange>(level.stateChangeCount, "state changes");
    level.animDispatches = readCounted<AnimDispatch>(level.animDispatchCount, "animation dispatches");
    level.animCommands = readCounted<int16_t>(level.animCommandCount, "animation commands");
    level.meshTrees = readCounted<int32_t>(level.meshTreeCount, "mesh trees");
    level.frames = readCounted<uint16_t>(level.frameCount, "frames");
    if (isTr1(level) && level.frameCount != 0) fixUpTr1Frames(level);
    level.moveables = readCounted<Moveable>(level.moveableCount, "moveables");
    level.staticMeshes = readCounted<StaticMesh>(level.staticMeshCount, "static meshes");
}
