// The sections after the static meshes, up to the end of the level: textures, cameras, boxes,
// zones, items, light map, cinematics, demo data and sounds, with the TR1 box and item widening,
// the TR4 object-texture shortening and the three stretches of TR4 that are skipped.
#include <cinttypes>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/sections.h"

namespace {

void skipTr4Bytes(size_t count) {
    uint8_t skipped[4];
    readBytes(skipped, 1, count);
}

// TR4: a count of 16-byte records that nothing uses, read into scratch.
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
    if (!isTr1(level)) {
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
    if (isTr4(level)) skipTr4Bytes(4);
    readBytes(&level.objectTextureCount, 4, 1);
    if (level.objectTextureCount == 0) return;
    if (!isTr4(level)) {
        level.objectTextures = static_cast<ObjectTexture*>(
            readTable(level.objectTextureCount, sizeof(ObjectTexture), "object textures"));
        return;
    }
    // Read at the file's stride and shortened in place: the table is allocated for 38-byte records.
    auto* records = static_cast<uint8_t*>(readTable(level.objectTextureCount, 38, "object textures"));
    level.objectTextures = reinterpret_cast<ObjectTexture*>(records);
    shortenTr4ObjectTextures(records, level.objectTextureCount);
}

void readItems(Level& level) {
    readBytes(&level.itemCount, 4, 1);
    if (level.itemCount <= 0) return;
    uint32_t count = static_cast<uint32_t>(level.itemCount);
    if (!isTr1(level)) {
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
    if (isTr4(level)) {
        // Only the low half of TR4's 32-bit count is kept, and it is also what is read.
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
    level.soundMap = static_cast<int16_t*>(allocZeroed(sizeof(int16_t) * kSoundMapEntries));
    if (isTr1(level)) {
        // TR1's shorter map is read past and not kept.
        readBytes(level.soundMap, 2, 256);
        std::memset(level.soundMap, 0, sizeof(int16_t) * kSoundMapEntries);
    } else {
        readBytes(level.soundMap, 2, kSoundMapEntries);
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

void shortenTr4ObjectTextures(uint8_t* records, uint32_t count) {
    // Record i moves from byte 38 * i to byte 20 * i, which never lies after it, so going up
    // in order never overwrites a record that is still to be converted.
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* from = records + 38 * size_t{i};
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
    if (!isTr3OrLater(level))
        level.objectTextures =
            readCounted<ObjectTexture>(level.objectTextureCount, "object textures");
    if (isTr4(level)) skipTr4Bytes(3);
    level.spriteTextures = readCounted<SpriteTexture>(level.spriteTextureCount, "sprite textures");
    level.spriteSequences =
        readCounted<SpriteSequence>(level.spriteSequenceCount, "sprite sequences");
    level.cameras = readCounted<Camera>(level.cameraCount, "cameras");
    level.soundSources = readCounted<uint8_t>(level.soundSourceCount, "sound sources",
                                              soundSourceStride(level.generation));
    if (isTr4(level)) skipTr4Records();
    readBoxes(level);
    level.overlaps = readCounted<uint16_t>(level.overlapCount, "overlaps");
    readZones(level);
    level.animatedTextures = readCounted<uint16_t>(level.animatedTextureCount, "animated textures");
    if (isTr3OrLater(level)) readObjectTexturesAfterAnimatedTextures(level);
    readItems(level);

    level.lightMap = static_cast<uint8_t*>(allocZeroed(kLightMapSize));
    if (!isTr4(level)) readBytes(level.lightMap, 32, 256);
    if (isTr1(level)) readTr1PaletteAndConvertPages(level);

    readCinematicFrames(level);
    readDemoData(level);
    readSoundMap(level);
    level.soundDetails = readCounted<SoundDetail>(level.soundDetailCount, "sound details");
    if (!isTr1(level))
        level.sampleIndices = readCounted<uint32_t>(level.sampleIndexCount, "sample indices");
}
