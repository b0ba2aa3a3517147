// The sections after the static meshes, up to the end of the level: textures, cameras, boxes,
// zones, items, light map, cinematics, demo data and sounds, with the TR1 box and item widening,
// the TR4 and TR5 object-texture shortening and the three stretches of TR4 and TR5 that are
// skipped (a marker before the sprites, a count of 16-byte records after the cameras, a count
// byte and a marker before the object textures).
#include <cinttypes>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/sections.h"

namespace {

void skipTr4Bytes(size_t count) {
    uint8_t skipped[5];
    readBytes(skipped, 1, count);
}

// TR5's markers end with a zero byte that TR4's lack: "SPR\0" and "TEX\0".
size_t markerBytes(const Level& level, size_t tr4Bytes) {
    return isTr5(level.generation) ? tr4Bytes + 1 : tr4Bytes;
}

// TR4 and TR5: a count of 16-byte records that nothing uses, read into scratch.
void skipTr4Records() {
    uint32_t count;
    readBytes(&count, 1, 4);
    requireRecordsReadable(count, {{1, 16}});
    uint8_t scratch[16];
    for (uint32_t i = 0; i < count; ++i) readBytes(scratch, 1, 16);
}

void readBoxes(Level& level) {
    readBytes(&level.boxCount, 4, 1);
    if (level.boxCount <= 0) return;
    uint32_t count = static_cast<uint32_t>(level.boxCount);
    if (!isTr1(level.generation)) {
        level.boxes = static_cast<Box*>(readTable(count, sizeof(Box), "boxes"));
        return;
    }
    Temporary<uint8_t> fileBoxes(static_cast<uint8_t*>(readTable(count, 20, "boxes")));
    level.boxes = static_cast<Box*>(allocZeroed(sizeof(Box) * count));
    for (uint32_t i = 0; i < count; ++i) level.boxes[i] = boxFromTr1(fileBoxes.get() + 20 * size_t{i});
}

// Zones have no count of their own: one record per box, 12 bytes in TR1 and 20 otherwise, all
// kept in a table sized for 20-byte records.
void readZones(Level& level) {
    if (level.boxCount <= 0) return;
    size_t fileSize = static_cast<size_t>(zoneStride(level.generation));
    level.zones = static_cast<uint8_t*>(
        readTable(static_cast<uint32_t>(level.boxCount), fileSize, 20, "zones"));
}

void readObjectTexturesAfterAnimatedTextures(Level& level) {
    if (hasTr4Records(level.generation)) skipTr4Bytes(markerBytes(level, 4));
    readBytes(&level.objectTextureCount, 4, 1);
    if (level.objectTextureCount == 0) return;
    if (!hasTr4Records(level.generation)) {
        level.objectTextures = static_cast<ObjectTexture*>(
            readTable(level.objectTextureCount, sizeof(ObjectTexture), "object textures"));
        return;
    }
    // Read at the file's stride and shortened in place: the table is allocated for the file's
    // records (38 bytes in TR4, 40 in TR5).
    const size_t fileSize = isTr5(level.generation) ? 40 : 38;
    auto* records =
        static_cast<uint8_t*>(readTable(level.objectTextureCount, fileSize, "object textures"));
    level.objectTextures = reinterpret_cast<ObjectTexture*>(records);
    shortenObjectTextures(records, level.objectTextureCount, fileSize);
}

void readItems(Level& level) {
    readBytes(&level.itemCount, 4, 1);
    if (level.itemCount <= 0) return;
    uint32_t count = static_cast<uint32_t>(level.itemCount);
    if (!isTr1(level.generation)) {
        level.items = static_cast<Item*>(readTable(count, sizeof(Item), "items"));
        return;
    }
    byteTotal(count, sizeof(Item), "items");
    requireRecordsReadable(count, {{22, 1}});
    level.items = static_cast<Item*>(allocZeroed(sizeof(Item) * size_t{count}));
    auto* slots = reinterpret_cast<uint8_t*>(level.items);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* slot = slots + sizeof(Item) * size_t{i};
        readBytes(slot, 22, 1);
        widenTr1Item(slot);
    }
}

void readCinematicFrames(Level& level) {
    if (hasTr4Records(level.generation)) {
        // Only the low half of the 32-bit count is kept, and it is also what is read.
        uint32_t count;
        readBytes(&count, 4, 1);
        level.cinematicFrameCount = static_cast<uint16_t>(count & 0xFFFF);
    } else {
        readBytes(&level.cinematicFrameCount, 2, 1);
    }
    level.cinematicFrames = static_cast<uint8_t*>(readTable(
        level.cinematicFrameCount, cinematicFrameStride(level.generation), "cinematic frames"));
}

void readDemoData(Level& level) {
    readBytes(&level.demoDataCount, 2, 1);
    if (level.demoDataCount <= 0) return;
    level.demoData = static_cast<uint8_t*>(readTable(level.demoDataCount, 1, "demo data"));
}

void readSoundMap(Level& level) {
    const int entries = soundMapEntries(level.generation);
    level.soundMap = static_cast<int16_t*>(allocZeroed(sizeof(int16_t) * entries));
    if (isTr1(level.generation)) {
        // TR1's shorter map is read past and not kept.
        readBytes(level.soundMap, 2, 256);
        std::memset(level.soundMap, 0, sizeof(int16_t) * entries);
    } else {
        readBytes(level.soundMap, 2, entries);
    }
}

}  // namespace

Box boxFromTr1(const uint8_t record[20]) {
    Box box{};
    for (int i = 0; i < 4; ++i)
        box.extent[i] = static_cast<uint8_t>(valueAt<int32_t>(record + 4 * i) / 1024);
    box.words[0] = valueAt<int16_t>(record + 16);
    box.words[1] = valueAt<int16_t>(record + 18);
    return box;
}

void shortenObjectTextures(uint8_t* records, uint32_t count, size_t fileSize) {
    // Record i moves from byte fileSize * i to byte 20 * i, which never lies after it, so going
    // up in order never overwrites a record that is still to be converted. The bytes dropped:
    // 4-5 (flags) and everything after the corners (TR5's float width and height among them).
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* from = records + fileSize * size_t{i};
        uint16_t attribute = valueAt<uint16_t>(from);
        uint16_t page = static_cast<uint16_t>(valueAt<uint16_t>(from + 2) & 0x7FFF);
        uint8_t corners[16];
        std::memcpy(corners, from + 6, 16);
        uint8_t* to = records + 20 * size_t{i};
        std::memcpy(to, &attribute, 2);
        std::memcpy(to + 2, &page, 2);
        std::memcpy(to + 4, corners, 16);
    }
}

void widenTr1Item(uint8_t slot[24]) {
    // The flags move out of bytes 20-21 before the light value is copied over them.
    std::memmove(slot + 22, slot + 20, 2);
    std::memmove(slot + 20, slot + 18, 2);
}

void readRemainingSections(Level& level) {
    if (!isTr3OrLater(level.generation))
        level.objectTextures =
            readCounted<ObjectTexture>(level.objectTextureCount, "object textures");
    if (hasTr4Records(level.generation)) skipTr4Bytes(markerBytes(level, 3));
    level.spriteTextures = readCounted<SpriteTexture>(level.spriteTextureCount, "sprite textures");
    level.spriteSequences =
        readCounted<SpriteSequence>(level.spriteSequenceCount, "sprite sequences");
    level.cameras = readCounted<Camera>(level.cameraCount, "cameras");
    level.soundSources = readCounted<uint8_t>(level.soundSourceCount, "sound sources",
                                              soundSourceStride(level.generation));
    if (hasTr4Records(level.generation)) skipTr4Records();
    readBoxes(level);
    level.overlaps = readCounted<uint16_t>(level.overlapCount, "overlaps");
    readZones(level);
    level.animatedTextures = readCounted<uint16_t>(level.animatedTextureCount, "animated textures");
    if (isTr3OrLater(level.generation)) readObjectTexturesAfterAnimatedTextures(level);
    readItems(level);

    level.lightMap = static_cast<uint8_t*>(allocZeroed(kLightMapSize));
    if (!hasTr4Records(level.generation)) readBytes(level.lightMap, 32, 256);
    if (isTr1(level.generation)) readTr1PaletteAndConvertPages(level);

    readCinematicFrames(level);
    readDemoData(level);
    readSoundMap(level);
    level.soundDetails = readCounted<SoundDetail>(level.soundDetailCount, "sound details");
    if (!isTr1(level.generation))
        level.sampleIndices = readCounted<uint32_t>(level.sampleIndexCount, "sample indices");
}
