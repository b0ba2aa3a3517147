// The test byte builder and the empty sections of every generation. Relies on zlib for TR4 chunks.
#include "level_bytes.h"

#include <stdexcept>

#include <zlib.h>

namespace leveltest {

// Only the low byte of the value is kept; u16 and u32 rely on this truncation when they pass
// unshifted values down.
Bytes& Bytes::u8(uint32_t value) {
    data.push_back(static_cast<uint8_t>(value));
    return *this;
}

// Little-endian order: low byte first, so u16(0x1234) appends 0x34 then 0x12, and any bits above
// 16 are dropped.
Bytes& Bytes::u16(uint32_t value) {
    u8(value);
    return u8(value >> 8);
}

// Low half first, then high half, so u32(0x00345254) appends 54 52 34 00, which the load test
// checks as the bytes "TR4" and a zero.
Bytes& Bytes::u32(uint32_t value) {
    u16(value);
    return u16(value >> 16);
}

// The value defaults to 0 (see the header), so most sections use fill(n) for n zero bytes.
Bytes& Bytes::fill(size_t count, uint8_t value) {
    data.insert(data.end(), count, value);
    return *this;
}

Bytes& Bytes::add(const Bytes& other) { return add(other.data); }

Bytes& Bytes::add(const std::vector<uint8_t>& other) {
    data.insert(data.end(), other.begin(), other.end());
    return *this;
}

// compressBound gives zlib's worst-case output size for the input; compress then writes the real
// length back into `length`, and the buffer is trimmed to it. A failure throws, so a test cannot
// go on with a half-built chunk.
std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& bytes) {
    uLongf length = compressBound(bytes.size());
    std::vector<uint8_t> out(length);
    if (compress(out.data(), &length, bytes.data(), bytes.size()) != Z_OK)
        throw std::runtime_error("compress failed");
    out.resize(length);
    return out;
}

// The header holds the uncompressed size first and the compressed size second, each cut to 32
// bits. Even an empty input gets both sizes and a zlib stream, which is how emptyLevel builds TR4
// chunks 1 to 3.
Bytes chunk(const Bytes& uncompressed) {
    std::vector<uint8_t> packed = deflateBytes(uncompressed.data);
    Bytes out;
    out.u32(static_cast<uint32_t>(uncompressed.size())).u32(static_cast<uint32_t>(packed.size()));
    return out.add(packed);
}

// The word written first in the file. Any generation outside 1 to 4 gets a word the reader does
// not know, which the load test shows loading as generation 0.
uint32_t versionWordOf(int generation) {
    switch (generation) {
    case 1: return 0x20;
    case 2: return 0x2D;
    case 3: return 0xFF180038u;
    case 4: return 0x00345254u;
    default: return 0x12345678u;
    }
}

// Plain concatenation in this fixed order; each part must already carry its own count, since
// nothing is added here.
Bytes animationTables(const Bytes& animations, const Bytes& stateChanges, const Bytes& dispatches,
                      const Bytes& commands, const Bytes& meshTrees, const Bytes& frames,
                      const Bytes& moveables, const Bytes& staticMeshes) {
    Bytes out;
    for (const Bytes* part : {&animations, &stateChanges, &dispatches, &commands, &meshTrees, &frames,
                              &moveables, &staticMeshes})
        out.add(*part);
    return out;
}

// Eight zero 32-bit counts, one per table, for 32 bytes in all.
Bytes emptyAnimationTables() {
    Bytes out;
    for (int i = 0; i < 8; ++i) out.u32(0);
    return out;
}

// The room count is written as 16 bits, so more than 65535 records would wrap the count. The
// trailing zero is the floor data count.
Bytes roomsSection(const std::vector<Bytes>& rooms, uint32_t reserved) {
    Bytes out;
    out.u32(reserved).u16(static_cast<uint32_t>(rooms.size()));
    for (const Bytes& room : rooms) out.add(room);
    return out.u32(0);
}

// The geometry count is in 16-bit words, computed as size / 2. For example, emptyGeometry's 8
// bytes give a count of 4; an odd byte length would leave its last byte uncounted.
Bytes roomRecord(const Bytes& geometry, const Bytes& tail) {
    Bytes out;
    out.i32(1024).i32(2048).i32(-256).i32(-512);
    out.u32(static_cast<uint32_t>(geometry.size() / 2)).add(geometry);
    return out.add(tail);
}

// The unnamed filler is 2 bytes for generation 1, 6 for generation 2 and for generation 0, and 4
// for generations 3 and 4. Generations 3 and 4 also get 3 more bytes at the end.
Bytes emptyRoomTail(int generation) {
    Bytes out;
    out.u16(0).u16(0).u16(0);  // portals, sectors along Z and X
    out.fill(generation == 1 ? 2 : generation >= 3 ? 4 : 6);
    out.u16(0).u16(0);  // lights, static meshes
    out.i16(-1).u16(0);
    if (generation >= 3) out.fill(3);
    return out;
}

Bytes emptyGeometry() {
    Bytes out;
    return out.u16(0).u16(0).u16(0).u16(0);
}

// The data count is in 16-bit words, rounded up, and odd data gets one zero pad byte, so the count
// covers every written byte. For example, 11 bytes give a count of 6 and 12 bytes are written.
Bytes meshSection(const Bytes& meshData, const std::vector<uint32_t>& pointers) {
    Bytes out;
    out.u32(static_cast<uint32_t>((meshData.size() + 1) / 2)).add(meshData);
    if (meshData.size() % 2) out.u8(0);
    out.u32(static_cast<uint32_t>(pointers.size()));
    for (uint32_t pointer : pointers) out.u32(pointer);
    return out;
}

// Sections a generation lacks stay empty and so add no bytes to the file. zones is never set, so
// it is empty for every generation. chunk4 is left unset, so levelFile compresses levelData into
// it. Pages go into the file only outside TR4. cinematicFrames is 4 bytes in TR4 and 2 bytes
// otherwise.
LevelSections emptyLevel(int generation) {
    LevelSections level;
    level.generation = generation;
    level.versionWord = versionWordOf(generation);
    bool tr4 = generation == 4;
    if (generation == 2 || generation == 3) level.palettes.fill(768 + 1024);
    if (tr4) {
        level.tr4Header.u16(0).u16(0).u16(0);
        level.chunk1 = chunk(Bytes{});
        level.chunk2 = chunk(Bytes{});
        level.chunk3 = chunk(Bytes{});
    } else {
        level.pages.u32(0);
    }
    level.rooms = roomsSection({});
    level.meshes = meshSection(Bytes{}, {});
    level.animations = emptyAnimationTables();
    if (generation < 3) level.objectTexturesEarly.u32(0);
    if (tr4) level.tr4Skip3.fill(3);
    level.spriteTextures.u32(0);
    level.spriteSequences.u32(0);
    level.cameras.i32(0);
    level.soundSources.i32(0);
    if (tr4) level.tr4SkippedRecords.u32(0);
    level.boxes.i32(0);
    level.overlaps.i32(0);
    level.animatedTextures.i32(0);
    if (tr4) level.tr4Skip4.fill(4);
    if (generation >= 3) level.objectTexturesLate.u32(0);
    level.items.i32(0);
    if (!tr4) level.lightMap.fill(8192);
    if (generation == 1) level.tr1Palette.fill(768);
    if (tr4) {
        level.cinematicFrames.u32(0);
    } else {
        level.cinematicFrames.u16(0);
    }
    level.demoData.i16(0);
    level.soundMap.fill(generation == 1 ? 512 : 740);
    level.soundDetails.i32(0);
    if (generation != 1) level.sampleIndices.i32(0);
    return level;
}

// Empty sections contribute nothing, so one list serves every generation. The palettes, pages, TR4
// header and chunks are not part of the level data.
std::vector<uint8_t> levelData(const LevelSections& level) {
    Bytes out;
    for (const Bytes* part :
         {&level.rooms, &level.meshes, &level.animations, &level.objectTexturesEarly, &level.tr4Skip3,
          &level.spriteTextures, &level.spriteSequences, &level.cameras, &level.soundSources,
          &level.tr4SkippedRecords, &level.boxes, &level.overlaps, &level.zones,
          &level.animatedTextures, &level.tr4Skip4, &level.objectTexturesLate, &level.items,
          &level.lightMap, &level.tr1Palette, &level.cinematicFrames, &level.demoData,
          &level.soundMap, &level.soundDetails, &level.sampleIndices})
        out.add(*part);
    return out.data;
}

std::vector<uint8_t> levelFile(const LevelSections& level) {
    Bytes out;
    out.u32(level.versionWord);
    if (level.generation == 4) {
        out.add(level.tr4Header).add(level.chunk1).add(level.chunk2).add(level.chunk3);
        // This tests whether the optional is set, not whether it holds bytes: a set but empty
        // chunk4 writes nothing, so the file ends after chunk 3.
        if (level.chunk4) {
            out.add(*level.chunk4);
        } else {
            Bytes data;
            data.add(levelData(level));
            out.add(chunk(data));
        }
    } else {
        out.add(level.palettes).add(level.pages).add(levelData(level));
    }
    return out.data;
}

// The level is taken by value, so clearing sections does not touch the caller's copy. The order
// must match levelFile's file order. chunk4 is not in the list; it is handled below.
std::vector<uint8_t> levelFileEndingWith(LevelSections level, Bytes LevelSections::*last) {
    Bytes LevelSections::*order[] = {
        &LevelSections::palettes, &LevelSections::pages, &LevelSections::tr4Header,
        &LevelSections::chunk1, &LevelSections::chunk2, &LevelSections::chunk3,
        &LevelSections::rooms, &LevelSections::meshes, &LevelSections::animations,
        &LevelSections::objectTexturesEarly, &LevelSections::tr4Skip3,
        &LevelSections::spriteTextures, &LevelSections::spriteSequences, &LevelSections::cameras,
        &LevelSections::soundSources, &LevelSections::tr4SkippedRecords, &LevelSections::boxes,
        &LevelSections::overlaps, &LevelSections::zones, &LevelSections::animatedTextures,
        &LevelSections::tr4Skip4, &LevelSections::objectTexturesLate, &LevelSections::items,
        &LevelSections::lightMap, &LevelSections::tr1Palette, &LevelSections::cinematicFrames,
        &LevelSections::demoData, &LevelSections::soundMap, &LevelSections::soundDetails,
        &LevelSections::sampleIndices,
    };
    bool reached = false;
    for (auto section : order) {
        // Clearing comes before `reached` is set, so `last` itself keeps its bytes. For example,
        // with TR4 and last = chunk2, chunk3 and rooms are cleared, chunk4 is set empty, and the
        // file ends with chunk 2.
        if (reached) level.*section = Bytes();
        if (section == last) reached = true;
    }
    // A TR4 file cut in its front has no chunk 4; one cut later has it, holding the cut data.
    if (level.generation == 4 && last != &LevelSections::rooms && level.rooms.size() == 0)
        level.chunk4 = Bytes();
    return levelFile(level);
}

// The fixed name "test.lvl" becomes the level's path, which the empty-level test checks.
void load(const std::vector<uint8_t>& file, LoadedLevel& into) {
    into.outcome = tryLoadLevelFromMemory(file.data(), file.size(), "test.lvl");
}

// Each regular-expression metacharacter gets a backslash, and the text is anchored at both ends.
// For example, "f(x)" becomes "^f\(x\)$". A newline is kept as a literal character.
std::string exactly(const std::string& text) {
    std::string pattern = "^";
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

}  // namespace leveltest
