// The animation and model tables: animations (TR4 and TR5 records shortened from 40 to 32 bytes),
// state changes, dispatches, commands, mesh trees, frames, moveables (TR5 records shortened from
// 20 to 18 bytes) and static meshes; and the TR1 frame fix-up that gives TR1 frames the layout of
// the other generations.
#include <cinttypes>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/sections.h"

namespace {

// TR4 and TR5 animation: bytes 16-23 of the file record are dropped.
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

// TR5 moveables end with a filler word; read at the file's stride and shortened in place.
Moveable* readTr5Moveables(Level& level) {
    readBytes(&level.moveableCount, 4, 1);
    auto* records = static_cast<uint8_t*>(readTable(level.moveableCount, 20, "moveables"));
    shortenTr5Moveables(records, level.moveableCount);
    return reinterpret_cast<Moveable*>(records);
}

}  // namespace

void shortenTr5Moveables(uint8_t* records, uint32_t count) {
    // Record i moves from byte 20 * i to byte 18 * i, never after it: going up in order never
    // overwrites a record that is still to be moved.
    for (uint32_t i = 0; i < count; ++i)
        std::memmove(records + sizeof(Moveable) * size_t{i}, records + 20 * size_t{i},
                     sizeof(Moveable));
}

void fixUpTr1Frames(Level& level) {
    computeTr1FrameSizes(level);
    rewriteTr1Frames(level);
}

void readAnimationTables(Level& level) {
    if (hasTr4Records(level.generation)) {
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
    if (isTr1(level.generation) && level.frameCount != 0) fixUpTr1Frames(level);
    if (isTr5(level.generation)) {
        level.moveables = readTr5Moveables(level);
    } else {
        level.moveables = readCounted<Moveable>(level.moveableCount, "moveables");
    }
    level.staticMeshes = readCounted<StaticMesh>(level.staticMeshCount, "static meshes");
}
