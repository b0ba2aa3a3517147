// A whole level file: the front (palettes and pages, TR4's four zlib chunks, or TR5's three with
// its level data stored after them) and the level data, with the hooks that damage it on
// purpose. Relies on zlib's compress2 and on writeLevelData (writer_internal.h).
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <zlib.h>

#include "level/writer/writer_internal.h"
#include "platform/platform.h"

namespace writer {

size_t pageCountOf(const LevelDraft& draft) {
    const auto pages = [](size_t texels) { return (texels + kPagePixels - 1) / kPagePixels; };
    return std::max(
        {pages(draft.pages8.size()), pages(draft.pages16.size()), pages(draft.pages32.size())});
}

std::vector<uint32_t> pages32Of(const LevelDraft& draft, size_t pageCount) {
    std::vector<uint32_t> texels(pageCount * kPagePixels);
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i] = i < draft.pages32.size()   ? draft.pages32[i]
                    : i < draft.pages16.size() ? pixel32From16(draft.pages16[i])
                                               : 0;
    }
    return texels;
}

namespace {

void writePages8(const LevelDraft& draft, ByteSink& out, size_t pageCount) {
    out.exactly(draft.pages8, pageCount * kPagePixels);
}

void writePages16(const LevelDraft& draft, ByteSink& out, size_t pageCount) {
    const size_t taken = std::min(draft.pages16.size(), pageCount * kPagePixels);
    out.raw(draft.pages16.data(), taken * 2);
    out.fill(0, (pageCount * kPagePixels - taken) * 2);
}

// One TR4 chunk: uncompressed size, compressed size, zlib data.
void writeChunk(ByteSink& out, const uint8_t* data, size_t size) {
    uLongf capacity = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> packed(capacity);
    if (compress2(packed.data(), &capacity, data, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION) !=
        Z_OK) {
        throw std::runtime_error("level writer: zlib could not compress a chunk");
    }
    out.u32(static_cast<uint32_t>(size));
    out.u32(static_cast<uint32_t>(capacity));
    out.raw(packed.data(), capacity);
}

}  // namespace

// The chunk of the 16-bit pages: exactly the pages, so its size gives TR4's page count.
void writePages16Chunk(const LevelDraft& draft, ByteSink& out, size_t pageCount) {
    std::vector<uint8_t> pages;
    ByteSink pageSink(pages);
    writePages16(draft, pageSink, pageCount);
    writeChunk(out, pages.data(), pages.size());
}

void writeTr4Front(const LevelDraft& draft, const std::vector<uint8_t>& levelData, ByteSink& out,
                   SectionOffsets& fileOffsets) {
    for (uint16_t word : draft.tr4HeaderWords) out.u16(word);
    fileOffsets["chunk1"] = out.position();
    writeChunk(out, draft.tr4Chunk1.data(), draft.tr4Chunk1.size());
    fileOffsets["chunk2"] = out.position();
    writePages16Chunk(draft, out, pageCountOf(draft));
    fileOffsets["chunk3"] = out.position();
    writeChunk(out, draft.tr4Chunk3.data(), draft.tr4Chunk3.size());
    fileOffsets["chunk4"] = out.position();
    writeChunk(out, levelData.data(), levelData.size());
}

// TR5's misc chunk as the games write it: three 32-bit pages, here all zero (no texture uses
// them). Compressed once: the fuzzers write many levels.
void writeTr5MiscChunk(const LevelDraft& draft, ByteSink& out) {
    if (!draft.tr4Chunk3.empty()) {
        writeChunk(out, draft.tr4Chunk3.data(), draft.tr4Chunk3.size());
        return;
    }
    static const std::vector<uint8_t> chunk = [] {
        std::vector<uint8_t> pages(3 * size_t{kPagePixels} * 4, 0), bytes;
        ByteSink sink(bytes);
        writeChunk(sink, pages.data(), pages.size());
        return bytes;
    }();
    out.records(chunk);
}

// TR5: the three header words (room, object and bump pages: all counted as object pages here),
// the 32-bit pages, the 16-bit pages, the misc chunk, the outfit and weather words with 28 bytes
// of padding, the level data stored (its two sizes equal), and the sound samples (none).
void writeTr5Front(const LevelDraft& draft, const std::vector<uint8_t>& levelData, ByteSink& out,
                   SectionOffsets& fileOffsets) {
    const size_t pageCount = pageCountOf(draft);
    for (uint16_t word : draft.tr4HeaderWords) out.u16(word);
    fileOffsets["chunk1"] = out.position();
    const std::vector<uint32_t> pages32 = pages32Of(draft, pageCount);
    writeChunk(out, reinterpret_cast<const uint8_t*>(pages32.data()), pages32.size() * 4);
    fileOffsets["chunk2"] = out.position();
    writePages16Chunk(draft, out, pageCount);
    fileOffsets["chunk3"] = out.position();
    writeTr5MiscChunk(draft, out);
    fileOffsets["gap"] = out.position();
    out.u16(draft.tr5LaraType);
    out.u16(draft.tr5WeatherType);
    out.fill(0, 28);
    fileOffsets["chunk4"] = out.position();
    out.u32(static_cast<uint32_t>(levelData.size()));
    out.u32(static_cast<uint32_t>(levelData.size()));
    out.records(levelData);
    out.u32(0);
}

}  // namespace writer

uint32_t versionWordFor(LevelVersion version) {
    switch (version) {
        case 1: return 0x00000020;
        case 2: return 0x0000002D;
        case 3: return 0xFF180038;
        case 4:
        case 5: return 0x00345254;  // the bytes "TR4\0", which TR5 files carry too
        default: return 0;
    }
}

std::vector<uint8_t> writeLevel(const LevelDraft& draft, LevelVersion version,
                                SectionOffsets& offsets, const WriteHooks& hooks) {
    using namespace writer;
    if (version < 0 || version > 5) throw std::invalid_argument("level writer: no such generation");
    SectionOffsets levelOffsets;
    std::vector<uint8_t> levelData;
    writeLevelData(draft, version, levelData, levelOffsets);
    if (hooks.patchLevelData) hooks.patchLevelData(levelData, levelOffsets);

    SectionOffsets fileOffsets;
    std::vector<uint8_t> file;
    ByteSink out(file);
    out.u32(draft.versionWord ? *draft.versionWord : versionWordFor(version));
    const size_t pageCount = pageCountOf(draft);
    if (isTr5(version)) {
        writeTr5Front(draft, levelData, out, fileOffsets);
    } else if (hasChunkedFront(version)) {
        writeTr4Front(draft, levelData, out, fileOffsets);
    } else {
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
        if (!isTr1(version)) {
            fileOffsets["pages16"] = out.position();
            writePages16(draft, out, pageCount);
        }
        fileOffsets["levelData"] = out.position();
        out.records(levelData);
    }
    fileOffsets["end"] = out.position();
    if (hooks.patchFile) hooks.patchFile(file, fileOffsets);

    offsets = levelOffsets;
    for (const auto& [name, offset] : fileOffsets) offsets["file." + name] = offset;
    return file;
}

std::vector<uint8_t> writeLevel(const LevelDraft& draft, LevelVersion version,
                                const WriteHooks& hooks) {
    SectionOffsets offsets;
    return writeLevel(draft, version, offsets, hooks);
}

void writeLevelFile(const std::string& path, const LevelDraft& draft, LevelVersion version,
                    const WriteHooks& hooks) {
    const std::vector<uint8_t> bytes = writeLevel(draft, version, hooks);
    std::FILE* file = openFile(path, "wb");
    if (!file) throw std::runtime_error("level writer: cannot create " + path);
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    const bool closed = std::fclose(file) == 0;
    if (written != bytes.size() || !closed) {
        throw std::runtime_error("level writer: cannot write " + path);
    }
}

void putU16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
    bytes.at(offset + 1) = static_cast<uint8_t>(value >> 8);
    bytes[offset] = static_cast<uint8_t>(value);
}

void putU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    putU16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
    putU16(bytes, offset, static_cast<uint16_t>(value));
}
