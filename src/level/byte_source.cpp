// The ByteSource and the reading primitives of the level reader: readBytes, the checks that let a
// section refuse a read before it allocates for it, and counted tables. Relies on failure.h for
// ending a load and on allocZeroed for every table.
#include "level/byte_source.h"

#include <cinttypes>
#include <cstring>

#include "level/failure.h"
#include "level/level.h"

ByteSource byteSource;

namespace {

// The line of a short read. In file mode it shows what fread returns (whole items that were
// there); the block's line shows the byte count asked for.
[[noreturn]] void failShortRead(size_t size, size_t count, uint64_t left) {
    char message[128];
    if (byteSource.mode == ByteSource::Mode::memory) {
        std::snprintf(message, sizeof message, "%s fread(buffer, %zu, %zu, fp) returned %" PRIu64,
                      byteSource.blockName, size, count, uint64_t{size} * count);
    } else {
        uint64_t items = size == 0 ? 0 : left / size;
        if (items > count) items = count;
        std::snprintf(message, sizeof message, "fread(buffer, %zu, %zu, fp) returned %" PRIu64, size,
                      count, items);
    }
    failLoad(2, message);
}

}  // namespace

void startFileSource(FILE* file) {
    byteSource = ByteSource{};
    byteSource.file = file;
    long start = std::ftell(file);
    if (start >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        long end = std::ftell(file);
        if (end >= start && std::fseek(file, start, SEEK_SET) == 0) {
            byteSource.fileSize = static_cast<uint64_t>(end);
            byteSource.filePosition = static_cast<uint64_t>(start);
            byteSource.fileSizeKnown = true;
        }
    }
}

void startMemorySource(uint8_t* block, size_t size, const char* name) {
    byteSource.mode = ByteSource::Mode::memory;
    byteSource.block = block;
    byteSource.blockSize = size;
    byteSource.blockPosition = 0;
    byteSource.blockName = name;
}

void endSource() {
    freeIfSet(byteSource.block);
    byteSource = ByteSource{};
}

uint64_t bytesLeft() {
    if (byteSource.mode == ByteSource::Mode::memory)
        return byteSource.blockSize - byteSource.blockPosition;
    if (!byteSource.fileSizeKnown) return UINT64_MAX;
    if (byteSource.filePosition >= byteSource.fileSize) return 0;
    return byteSource.fileSize - byteSource.filePosition;
}

void requireReadable(size_t size, size_t count) {
    uint64_t left = bytesLeft();
    // size and count come from 32-bit values, so the product cannot wrap in 64 bits.
    if (uint64_t{size} * count > left) failShortRead(size, count, left);
}

void requireRecordsReadable(uint64_t records, std::initializer_list<ReadStep> steps) {
    uint64_t recordBytes = 0;
    for (const ReadStep& step : steps) recordBytes += uint64_t{step.size} * step.count;
    uint64_t left = bytesLeft();
    if (recordBytes == 0 || records <= left / recordBytes) return;
    // Every record before this one reads in full; the short read falls inside this one.
    left -= (left / recordBytes) * recordBytes;
    for (const ReadStep& step : steps) {
        uint64_t stepBytes = uint64_t{step.size} * step.count;
        if (stepBytes > left) failShortRead(step.size, step.count, left);
        left -= stepBytes;
    }
}

size_t readBytes(void* destination, size_t size, size_t count) {
    if (count == 0 || size == 0) return count;
    requireReadable(size, count);
    size_t total = size * count;
    if (byteSource.mode == ByteSource::Mode::memory) {
        std::memcpy(destination, byteSource.block + byteSource.blockPosition, total);
        byteSource.blockPosition += total;
        return count;
    }
    size_t items = std::fread(destination, size, count, byteSource.file);
    byteSource.filePosition += uint64_t{items} * size;
    // The size was checked, so only a failing device or a file that shrank gets here.
    if (items != count) failShortRead(size, count, uint64_t{items} * size);
    return count;
}

void skipFileBytes(uint32_t count) {
    // Past the end, a file's position moves on and the next read comes up short; stay at the
    // end of the stream (a memory stream refuses to seek further) and let the position carry on.
    uint64_t target = byteSource.filePosition + count;
    long step = static_cast<long>(count);
    if (byteSource.fileSizeKnown && target > byteSource.fileSize)
        step = static_cast<long>(byteSource.filePosition < byteSource.fileSize
                                     ? byteSource.fileSize - byteSource.filePosition
                                     : 0);
    if (std::fseek(byteSource.file, step, SEEK_CUR) == 0) byteSource.filePosition = target;
}

bool peekFileBytes(uint64_t ahead, void* destination, size_t size) {
    if (byteSource.mode != ByteSource::Mode::file || !byteSource.fileSizeKnown) return false;
    const uint64_t start = byteSource.filePosition + ahead;
    if (start > byteSource.fileSize || size > byteSource.fileSize - start) return false;
    const long back = static_cast<long>(byteSource.filePosition);
    bool read = std::fseek(byteSource.file, static_cast<long>(start), SEEK_SET) == 0 &&
                std::fread(destination, 1, size, byteSource.file) == size;
    // The position must come back whatever the look found: the load goes on from there.
    if (std::fseek(byteSource.file, back, SEEK_SET) != 0)
        failLoad(2, "the level file cannot be read again");
    return read;
}

uint32_t byteTotal(uint64_t count, uint64_t size, const char* section) {
    uint64_t total = count * size;
    if (size != 0 && (count > UINT32_MAX || total > UINT32_MAX))
        refuseLevel("%s: %" PRIu64 " records of %" PRIu64 " bytes do not fit in 32 bits", section,
                    count, size);
    return static_cast<uint32_t>(total);
}

void* readTable(uint64_t count, size_t size, const char* section) {
    return readTable(count, size, size, section);
}

void* readTable(uint64_t count, size_t size, size_t stride, const char* section) {
    if (count == 0) return nullptr;
    byteTotal(count, stride, section);
    requireReadable(size, count);
    size_t bytes = count * stride;
    Temporary<uint8_t> table(static_cast<uint8_t*>(
        stride == size ? allocForFullRead(bytes) : allocZeroed(bytes)));
    readBytes(table.get(), size, count);
    return table.release();
}

void FreeIfSetDeleter::operator()(void* pointer) const { freeIfSet(pointer); }
