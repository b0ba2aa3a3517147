// The front of a level file: palettes and texture pages (TR1 to TR3), the four compressed chunks
// of TR4 whose fourth becomes the block that the rest of the level is read from, or TR5's three
// chunks followed by its level data stored as it is; telling a TR5 file from a TR4 one, whose
// version word it carries; and the TR1 page conversion through the palette found near the end of
// the file. Relies on zlib.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include <zlib.h>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/memory_check.h"
#include "level/sections.h"

namespace {

constexpr uint32_t kPage8Bytes = 65536;
constexpr uint32_t kPage16Bytes = 131072;
constexpr uint32_t kPage32Bytes = 262144;

// The bytes "TR4\0": TR4's usual version word and the one of TR5 files.
constexpr uint32_t kTr4Word = 0x00345254;
// In a TR5 file, between the texture chunks and the level data: the outfit and weather words
// and 28 bytes of padding.
constexpr uint32_t kTr5GapBytes = 32;

struct ChunkSizes {
    uint32_t uncompressed;
    uint32_t compressed;
};

ChunkSizes readChunkSizes() {
    ChunkSizes sizes;
    readBytes(&sizes.uncompressed, 4, 1);
    readBytes(&sizes.compressed, 4, 1);
    return sizes;
}

// Reads a chunk's compressed bytes and inflates them into destination (capacity bytes). A chunk
// whose output does not fill the capacity is damaged: refused before anything is allocated when
// the compressed size makes it impossible, after uncompress otherwise.
// The chunks of TR4 and TR5 files are the same kind; `tr` names the generation in the lines.
struct Chunk {
    const char* tr;  // "(TR4)" or "(TR5)"
    int number;
    const char* name;
};

void inflateChunk(const Chunk& chunk, const ChunkSizes& sizes, uint8_t* destination,
                  uint32_t capacity) {
    uLongf length = capacity;
    Temporary<uint8_t> compressed(static_cast<uint8_t*>(allocZeroed(sizes.compressed)));
    readBytes(compressed.get(), sizes.compressed, 1);
    if (capacity == 0) return;
    int result = uncompress(destination, &length, compressed.get(), sizes.compressed);
    // Chunk 2 may hold pixels past its last whole page; uncompress stops when the pages are
    // full and says so with Z_BUF_ERROR, which is no fault.
    bool filledPartOnly = result == Z_BUF_ERROR && capacity < sizes.uncompressed && length == capacity;
    if (result != Z_OK && !filledPartOnly)
        refuseLevel("%s chunk %d (%s): uncompress failed: %s", chunk.tr, chunk.number, chunk.name,
                    zError(result));
    if (length < capacity)
        refuseLevel("%s chunk %d (%s) is short: it decompresses to %lu of its %" PRIu32 " bytes",
                    chunk.tr, chunk.number, chunk.name, static_cast<unsigned long>(length),
                    capacity);
}

// Checks, before anything is allocated for it, that a chunk can be read and can hold capacity
// bytes, and that the machine has the memory for them.
void requireChunk(const Chunk& chunk, const ChunkSizes& sizes, uint32_t capacity) {
    requireReadable(sizes.compressed, 1);
    if (capacity > uint64_t{sizes.compressed} * kMaxInflateRatio)
        refuseLevel("%s chunk %d (%s) is short: %" PRIu32 " compressed bytes cannot hold %" PRIu32
                    " bytes",
                    chunk.tr, chunk.number, chunk.name, sizes.compressed, capacity);
    char what[64];
    std::snprintf(what, sizeof what, "%s chunk %d (%s)", chunk.tr, chunk.number, chunk.name);
    requireMemoryFor(what, capacity);
}

// Inflates a chunk of whole pages of pageBytes each into a new table of pageCount pages.
template <class T>
T* readPageChunk(const Chunk& chunk, const ChunkSizes& sizes, int32_t pageCount,
                 uint32_t pageBytes) {
    uint32_t bytes = static_cast<uint32_t>(pageCount) * pageBytes;
    requireChunk(chunk, sizes, bytes);
    Temporary<uint8_t> pages(static_cast<uint8_t*>(allocZeroed(bytes)));
    inflateChunk(chunk, sizes, pages.get(), bytes);
    return reinterpret_cast<T*>(pages.release());
}

void skipChunk() {
    ChunkSizes sizes = readChunkSizes();
    skipFileBytes(sizes.compressed);
}

void readTr4Chunks(Level& level) {
    uint16_t skipped[3];
    for (uint16_t& value : skipped) readBytes(&value, 2, 1);

    skipChunk();

    ChunkSizes pages = readChunkSizes();
    level.pageCount = static_cast<int32_t>(pages.uncompressed >> 17);
    level.pages16 = readPageChunk<uint16_t>({"(TR4)", 2, "texture pages"}, pages, level.pageCount,
                                            kPage16Bytes);

    skipChunk();

    const Chunk dataChunk{"(TR4)", 4, "level data"};
    ChunkSizes data = readChunkSizes();
    requireChunk(dataChunk, data, data.uncompressed);
    Temporary<uint8_t> block(static_cast<uint8_t*>(allocZeroed(data.uncompressed)));
    inflateChunk(dataChunk, data, block.get(), data.uncompressed);
    startMemorySource(block.release(), data.uncompressed, "(TR4)");
}

// Whether TR5's level data follows `ahead` bytes past the file position: the gap, then a chunk
// whose two sizes are equal (it is stored, not compressed) and whose data begins with the
// reserved word, the room count as four bytes and the first room's "XELA". In a TR4 file these
// bytes lie inside a zlib stream. A level without rooms has no marker to show: its stored data
// must then also fit in the file, and `withRooms` asks for the marker regardless.
bool tr5LevelDataAt(uint64_t ahead, bool withRooms) {
    uint8_t bytes[kTr5GapBytes + 8 + 12];
    if (!peekFileBytes(ahead, bytes, sizeof bytes)) return false;
    const uint8_t* sizes = bytes + kTr5GapBytes;
    const uint8_t* data = sizes + 8;
    const uint32_t size = valueAt<uint32_t>(sizes);
    if (size != valueAt<uint32_t>(sizes + 4)) return false;
    if (valueAt<uint32_t>(data + 4) != 0) return std::memcmp(data + 8, "XELA", 4) == 0;
    const uint64_t afterSizes = ahead + kTr5GapBytes + 8;
    return !withRooms && size >= 12 && size <= bytesLeft() - afterSizes;
}

// Where the chunk that starts `ahead` bytes past the file position ends; false when its sizes
// are not in the file.
bool chunkEnd(uint64_t ahead, uint64_t& end) {
    uint32_t sizes[2];
    if (!peekFileBytes(ahead, sizes, sizeof sizes)) return false;
    end = ahead + 8 + sizes[1];
    return true;
}

// TR5: the 32-bit pages (chunk 1) with their alpha, the same pages in 16 bits (chunk 2), the
// misc chunk's pages that no texture uses (skipped), the gap, and the level data, which the file
// holds as it is and which becomes the block the rest of the level is read from.
void readTr5Chunks(Level& level) {
    uint16_t tileCounts[3];  // room, object and bump pages; the chunks' sizes say the same
    for (uint16_t& value : tileCounts) readBytes(&value, 2, 1);

    ChunkSizes pages32 = readChunkSizes();
    level.pageCount = static_cast<int32_t>(pages32.uncompressed / kPage32Bytes);
    level.pages32 = readPageChunk<uint32_t>({"(TR5)", 1, "32-bit texture pages"}, pages32,
                                            level.pageCount, kPage32Bytes);
    ChunkSizes pages16 = readChunkSizes();
    level.pages16 = readPageChunk<uint16_t>({"(TR5)", 2, "16-bit texture pages"}, pages16,
                                            level.pageCount, kPage16Bytes);

    if (tr5LevelDataAt(0, true))
        refuseLevel("(TR5) chunk 3 (misc pages) is missing: the level data follows chunk 2");
    ChunkSizes misc = readChunkSizes();
    requireReadable(misc.compressed, 1);
    skipFileBytes(misc.compressed);

    uint8_t gap[kTr5GapBytes];  // outfit and weather words, padding: nothing the viewer shows
    readBytes(gap, kTr5GapBytes, 1);

    ChunkSizes data = readChunkSizes();
    uint64_t left = bytesLeft();
    if (data.uncompressed > left)
        refuseLevel("(TR5) level data is cut short: the file holds %" PRIu64 " of its %" PRIu32
                    " bytes",
                    left, data.uncompressed);
    requireMemoryFor("(TR5) level data", data.uncompressed);
    Temporary<uint8_t> block(static_cast<uint8_t*>(allocForFullRead(data.uncompressed)));
    readBytes(block.get(), data.uncompressed, 1);
    startMemorySource(block.release(), data.uncompressed, "(TR5)");
}

void readPalettesAndPages(Level& level) {
    if (hasFrontPalettes(level.generation)) {
        readBytes(level.palette, 3, 256);
        readBytes(level.palette32, 1024, 1);
    }
    readBytes(&level.pageCount, 4, 1);
    if (level.pageCount < 0) refuseLevel("texture pages: page count %" PRId32 " is negative", level.pageCount);
    // The 16-bit pages are the larger table, so this bounds the 8-bit one too.
    byteTotal(static_cast<uint64_t>(level.pageCount), kPage16Bytes, "texture pages");
    level.pages8 = static_cast<uint8_t*>(readTable(level.pageCount, kPage8Bytes, "texture pages"));
    if (isTr1(level.generation)) {
        level.pages16 = static_cast<uint16_t*>(allocZeroed(size_t{kPage16Bytes} * level.pageCount));
    } else {
        level.pages16 =
            static_cast<uint16_t*>(readTable(level.pageCount, kPage16Bytes, "16-bit texture pages"));
    }
}

}  // namespace

bool frontIsTr5(uint32_t versionWord) {
    if (versionWord != kTr4Word) return false;
    // Past the three header words, chunks 1 and 2; the level data follows chunk 3, or chunk 2 in
    // a file that lacks its misc chunk (which the front then refuses as such).
    uint64_t chunk2 = 0, chunk3 = 0, afterChunk3 = 0;
    if (!chunkEnd(6, chunk2) || !chunkEnd(chunk2, chunk3)) return false;
    if (chunkEnd(chunk3, afterChunk3) && tr5LevelDataAt(afterChunk3, false)) return true;
    return tr5LevelDataAt(chunk3, true);
}

void readFront(Level& level) {
    if (isTr5(level.generation)) {
        readTr5Chunks(level);
    } else if (hasChunkedFront(level.generation)) {
        readTr4Chunks(level);
    } else {
        readPalettesAndPages(level);
    }
}

uint16_t tr1PixelFromPalette(const uint8_t rgb6[3], uint8_t index) {
    // 31/63 in double precision, truncated: v * 31 / 63 rounded down for every 6-bit v.
    const double scale = 0.49206349206349204;
    auto fiveBits = [&](int channel) {
        return static_cast<uint16_t>((rgb6[channel] & 0x3F) * scale);
    };
    uint16_t pixel = static_cast<uint16_t>(((fiveBits(0) << 10) | (fiveBits(1) << 5) | fiveBits(2)) & 0x7FFF);
    if (index != 0) pixel |= 0x8000;
    return pixel;
}

void readTr1PaletteAndConvertPages(Level& level) {
    readBytes(level.palette, 3, 256);
    uint16_t pixelOf[256];
    for (int index = 0; index < 256; ++index)
        pixelOf[index] = tr1PixelFromPalette(level.palette[index], static_cast<uint8_t>(index));
    size_t pixels = size_t{kPage8Bytes} * static_cast<size_t>(level.pageCount);
    for (size_t i = 0; i < pixels; ++i) level.pages16[i] = pixelOf[level.pages8[i]];
}
