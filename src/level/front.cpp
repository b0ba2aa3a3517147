// The front of a level file: palettes and texture pages (TR1 to TR3) or the four compressed
// chunks of TR4, whose fourth becomes the block that the rest of the level is read from; and the
// TR1 page conversion through the palette found near the end of the file. Relies on zlib.
#include <cinttypes>

#include <zlib.h>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/memory_check.h"
#include "level/sections.h"

namespace {

constexpr uint32_t kPage8Bytes = 65536;
constexpr uint32_t kPage16Bytes = 131072;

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
void inflateChunk(int number, const char* name, const ChunkSizes& sizes, uint8_t* destination,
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
        refuseLevel("(TR4) chunk %d (%s): uncompress failed: %s", number, name, zError(result));
    if (length < capacity)
        refuseLevel("(TR4) chunk %d (%s) is short: it decompresses to %lu of its %" PRIu32 " bytes",
                    number, name, static_cast<unsigned long>(length), capacity);
}

// Checks, before anything is allocated for it, that a chunk can be read and can hold capacity
// bytes.
void requireChunk(int number, const char* name, const ChunkSizes& sizes, uint32_t capacity) {
    requireReadable(sizes.compressed, 1);
    if (capacity > uint64_t{sizes.compressed} * kMaxInflateRatio)
        refuseLevel("(TR4) chunk %d (%s) is short: %" PRIu32 " compressed bytes cannot hold %" PRIu32
                    " bytes",
                    number, name, sizes.compressed, capacity);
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
    uint32_t pageBytes = static_cast<uint32_t>(level.pageCount) * kPage16Bytes;
    requireChunk(2, "texture pages", pages, pageBytes);
    requireMemoryFor("(TR4) chunk 2 (texture pages)", pageBytes);
    level.pages16 = static_cast<uint16_t*>(allocZeroed(pageBytes));
    inflateChunk(2, "texture pages", pages, reinterpret_cast<uint8_t*>(level.pages16), pageBytes);

    skipChunk();

    ChunkSizes data = readChunkSizes();
    requireChunk(4, "level data", data, data.uncompressed);
    requireMemoryFor("(TR4) chunk 4 (level data)", data.uncompressed);
    Temporary<uint8_t> block(static_cast<uint8_t*>(allocZeroed(data.uncompressed)));
    inflateChunk(4, "level data", data, block.get(), data.uncompressed);
    startMemorySource(block.release(), data.uncompressed);
}

void readPalettesAndPages(Level& level) {
    if (level.generation == 2 || level.generation == 3) {
        readBytes(level.palette, 3, 256);
        readBytes(level.palette32, 1024, 1);
    }
    readBytes(&level.pageCount, 4, 1);
    if (level.pageCount < 0) refuseLevel("texture pages: page count %" PRId32 " is negative", level.pageCount);
    // The 16-bit pages are the larger table, so this bounds the 8-bit one too.
    byteTotal(static_cast<uint64_t>(level.pageCount), kPage16Bytes, "texture pages");
    level.pages8 = static_cast<uint8_t*>(readTable(level.pageCount, kPage8Bytes, "texture pages"));
    if (isTr1(level)) {
        level.pages16 = static_cast<uint16_t*>(allocZeroed(size_t{kPage16Bytes} * level.pageCount));
    } else {
        level.pages16 =
            static_cast<uint16_t*>(readTable(level.pageCount, kPage16Bytes, "16-bit texture pages"));
    }
}

}  // namespace

void readFront(Level& level) {
    if (isTr4(level)) {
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
