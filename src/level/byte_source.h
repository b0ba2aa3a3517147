// The ByteSource through which every byte of a level passes: the open file, or for TR4 and TR5
// the level-data block (decompressed for TR4, stored as it is in TR5 files). Reads never go past
// the source; a read that cannot be satisfied ends the load with the short-read message (through
// failLoad, failure.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

// Level files are little-endian and the reader copies their records as they are.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the level reader needs a little-endian host");

struct ByteSource {
    enum class Mode { file, memory };
    Mode mode = Mode::file;

    FILE* file = nullptr;
    // Where the next fread starts. It may lie past the end after a forward seek, as a file's
    // position can; every read from there is short.
    uint64_t filePosition = 0;
    uint64_t fileSize = 0;
    bool fileSizeKnown = false;  // false for files that cannot seek (pipes)

    uint8_t* block = nullptr;  // owned while the load runs
    size_t blockSize = 0;
    size_t blockPosition = 0;
    const char* blockName = "(TR4)";  // how the short-read line names the block
};

// Process-wide: one load at a time.
extern ByteSource byteSource;

// Puts the source in file mode on an open file and measures its size.
void startFileSource(FILE* file);
// Switches to memory mode on a block, which the source then owns; name prefixes the short-read
// line of the block ("(TR4)", "(TR5)").
void startMemorySource(uint8_t* block, size_t size, const char* name);
// Releases the block (if any) and forgets the file (the caller closes it).
void endSource();

// Copies size * count bytes from the source; returns count or ends the load.
size_t readBytes(void* destination, size_t size, size_t count);

// Moves the file position forward without reading (TR4 chunks that are not used).
void skipFileBytes(uint32_t count);

// Copies size bytes that lie `ahead` bytes past the file position, leaving the position where it
// was: a look at what follows before deciding how to read it. False, with nothing read, when the
// file does not hold them all or cannot seek back (a pipe).
bool peekFileBytes(uint64_t ahead, void* destination, size_t size);

// Bytes that are still there to read; UINT64_MAX when the file's size is not known.
uint64_t bytesLeft();

// Ends the load, with the message that the read itself would give, when a read of count records
// of size bytes cannot be satisfied. Lets a section check before it allocates for the read.
void requireReadable(size_t size, size_t count);

// The same for records that are read piece by piece: each record takes the reads in steps, in
// order. Ends with the message of the first read that would come up short.
struct ReadStep {
    size_t size;
    size_t count;
};
void requireRecordsReadable(uint64_t records, std::initializer_list<ReadStep> steps);

// count * size, refusing the file (naming the section) when it does not fit in 32 bits.
uint32_t byteTotal(uint64_t count, uint64_t size, const char* section);

// allocZeroed without the zeroes (alloc.cpp), for a table that one read fills from its first
// byte to its last right away: its zeroes could never be seen, since a read that comes up short
// ends the load and releases the table.
void* allocForFullRead(size_t size);

// A counted table: checks the byte total and what is left in the source, then allocates count
// records (null for 0) and reads them with one read. The second form allocates count * stride
// bytes (stride >= size, the bytes past the records zero-filled) and reads the count records of
// size bytes back to back into the start of that block.
void* readTable(uint64_t count, size_t size, const char* section);
void* readTable(uint64_t count, size_t size, size_t stride, const char* section);

// The common counted table: a 32-bit count read into `count`, then readTable of its records of
// `size` bytes. A count of the int32 kind that is negative is kept as read and reads nothing.
template <class T>
T* readCounted(uint32_t& count, const char* section, size_t size = sizeof(T)) {
    readBytes(&count, 4, 1);
    return static_cast<T*>(readTable(count, size, section));
}
template <class T>
T* readCounted(int32_t& count, const char* section, size_t size = sizeof(T)) {
    readBytes(&count, 4, 1);
    if (count <= 0) return nullptr;
    return static_cast<T*>(readTable(static_cast<uint32_t>(count), size, section));
}

// A temporary table that is released however the section ends (also when a load fails).
struct FreeIfSetDeleter {
    void operator()(void* pointer) const;
};
template <class T>
using Temporary = std::unique_ptr<T[], FreeIfSetDeleter>;

// A value of type T at an arbitrary (possibly unaligned) address.
template <class T>
T valueAt(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
