// A whole level file: the front (palettes and pages, or TR4's four zlib chunks) followed by the
// level data, with the hooks that damage it on purpose. Relies on zlib's compress2 and on
// writeLevelData (writer_internal.h).
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <zlib.h>

#include "level/writer/writer_internal.h"
#include "platform/platform.h"

namespace writer {

// Rounds each pixel buffer up to whole pages and takes the larger count, so both page sets share
// one count word. For example, kPagePixels + 1 entries in pages8 and none in pages16 give 2 pages.
size_t pageCountOf(const LevelDraft& draft) {
    const size_t pages8 = (draft.pages8.size() + kPagePixels - 1) / kPagePixels;
    const size_t pages16 = (draft.pages16.size() + kPagePixels - 1) / kPagePixels;
    return pages8 > pages16 ? pages8 : pages16;
}

namespace {

void writePages8(const LevelDraft& draft, ByteSink& out, size_t pageCount) {
    // The byte count passed is the full size of pageCount pages, so the data matches the count
    // word written before it.
    out.exactly(draft.pages8, pageCount * kPagePixels);
}

void writePages16(const LevelDraft& draft, ByteSink& out, size_t pageCount) {
    // The 16-bit pages are cut to pageCount pages, and any shortfall is padded with zeros. Each
    // entry takes two bytes, which is why both lengths are doubled.
    const size_t taken = std::min(draft.pages16.size(), pageCount * kPagePixels);
    out.raw(draft.pages16.data(), taken * 2);
    out.fill(0, (pageCount * kPagePixels - taken) * 2);
}

// One TR4 chunk: uncompressed size, compressed size, zlib data.
void writeChunk(ByteSink& out, const uint8_t* data, size_t size) {
    // compressBound gives the worst-case output size for the buffer. compress2 then lowers
    // capacity to the size it actually produced, which is the size written as the chunk's second
    // word.
    uLongf capacity = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> packed(capacity);
    if (compress2(packed.data(), &capacity, data, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION) !=
        Z_OK) {
        throw std::runtime_error("level writer: zlib could not compress a chunk");
    }
    // The uncompressed size comes first and the compressed size second. Only the produced bytes
    // follow, not the whole buffer.
    out.u32(static_cast<uint32_t>(size));
    out.u32(static_cast<uint32_t>(capacity));
    out.raw(packed.data(), capacity);
}

}  // namespace

void writeTr4PageChunks(const LevelDraft& draft, ByteSink& out, SectionOffsets& fileOffsets) {
    // The header words go out before chunk 1. Each chunk's offset is taken before its two size
    // words, so the offset points at the start of the chunk.
    for (uint16_t word : draft.tr4HeaderWords) out.u16(word);
    fileOffsets["chunk1"] = out.position();
    writeChunk(out, draft.tr4Chunk1.data(), draft.tr4Chunk1.size());
    // Chunk 2 holds exactly the 16-bit pages, so its size gives the page count.
    std::vector<uint8_t> pages;
    // The pages are built in a separate buffer because the chunk needs their full uncompressed
    // bytes before compressing them.
    ByteSink pageSink(pages);
    writePages16(draft, pageSink, pageCountOf(draft));
    fileOffsets["chunk2"] = out.position();
    writeChunk(out, pages.data(), pages.size());
    fileOffsets["chunk3"] = out.position();
    writeChunk(out, draft.tr4Chunk3.data(), draft.tr4Chunk3.size());
}

}  // namespace writer

// Returns 0 for any generation outside 1 to 4, including 5, which writeLevel accepts. A draft's
// own versionWord overrides this value in writeLevel.
uint32_t versionWordFor(LevelVersion version) {
    switch (version) {
        case 1: return 0x00000020;
        case 2: return 0x0000002D;
        case 3: return 0xFF180038;
        case 4: return 0x00345254;  // the bytes "TR4\0"
        default: return 0;
    }
}

std::vector<uint8_t> writeLevel(const LevelDraft& draft, LevelVersion version,
                                SectionOffsets& offsets, const WriteHooks& hooks) {
    using namespace writer;
    // This range check is the only one; version 0 and version 4 both pass on to the generation
    // predicates.
    if (version < 0 || version > 4) throw std::invalid_argument("level writer: no such generation");
    SectionOffsets levelOffsets;
    std::vector<uint8_t> levelData;
    // The level data is written first so that patchLevelData can damage it before it is compressed
    // into chunk 4 or copied after the pages. Its offsets are positions within the level data, not
    // within the file.
    writeLevelData(draft, version, levelData, levelOffsets);
    if (hooks.patchLevelData) hooks.patchLevelData(levelData, levelOffsets);

    SectionOffsets fileOffsets;
    std::vector<uint8_t> file;
    ByteSink out(file);
    // A draft that sets versionWord is written with it instead of the generation's usual value, so
    // a wrong value can be tested.
    out.u32(draft.versionWord ? *draft.versionWord : versionWordFor(version));
    const size_t pageCount = pageCountOf(draft);
    if (isTr4(version)) {
        writeTr4PageChunks(draft, out, fileOffsets);
        fileOffsets["chunk4"] = out.position();
        writeChunk(out, levelData.data(), levelData.size());
    } else {
        // Generations with front palettes write both palettes here. TR1 writes its one palette
        // inside the level data instead.
        if (hasFrontPalettes(version)) {
            fileOffsets["palette"] = out.position();
            out.raw(draft.palette.data(), sizeof draft.palette);
            fileOffsets["palette32"] = out.position();
            out.raw(draft.palette32.data(), sizeof draft.palette32);
        }
        fileOffsets["pageCount"] = out.position();
        out.u32(static_cast<uint32_t>(pageCount));
        fileOffsets["pages8"] = out.position();
        writePages8(draft, out, pageCount);
        // TR1 files have no 16-bit pages, so no pages16 offset is recorded for them.
        if (!isTr1(version)) {
            fileOffsets["pages16"] = out.position();
            writePages16(draft, out, pageCount);
        }
        fileOffsets["levelData"] = out.position();
        out.records(levelData);
    }
    // The end is marked before patchFile runs, so the hook sees the offsets of the file as
    // written, and any bytes it adds lie after "end".
    fileOffsets["end"] = out.position();
    if (hooks.patchFile) hooks.patchFile(file, fileOffsets);

    // Level-data offsets keep their plain names, and file offsets get a "file." prefix so the two
    // sets cannot collide. Any offsets the caller already held are replaced.
    offsets = levelOffsets;
    for (const auto& [name, offset] : fileOffsets) offsets["file." + name] = offset;
    return file;
}

std::vector<uint8_t> writeLevel(const LevelDraft& draft, LevelVersion version,
                                const WriteHooks& hooks) {
    SectionOffsets offsets;
    // The offsets are collected and then dropped, for callers that only need the bytes.
    return writeLevel(draft, version, offsets, hooks);
}

void writeLevelFile(const std::string& path, const LevelDraft& draft, LevelVersion version,
                    const WriteHooks& hooks) {
    const std::vector<uint8_t> bytes = writeLevel(draft, version, hooks);
    std::FILE* file = openFile(path, "wb");
    if (!file) throw std::runtime_error("level writer: cannot create " + path);
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    // The file is closed before the check, so it is closed even after a short write. A failed
    // fclose also counts as a failure, since buffered bytes may only reach the file then.
    const bool closed = std::fclose(file) == 0;
    if (written != bytes.size() || !closed) {
        throw std::runtime_error("level writer: cannot write " + path);
    }
}

void putU16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
    // The high byte goes through at() first, so an offset past the end throws std::out_of_range
    // before any byte changes. Once that check passes, offset itself is in range.
    bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
    bytes[offset] = static_cast<uint8_t>(value);
}

void putU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    // Writing the upper half first makes the at() check on offset + 3 run before anything is
    // written, so a partial write cannot happen. The value is stored little-endian.
    putU16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
    putU16(bytes, offset, static_cast<uint16_t>(value));
}
