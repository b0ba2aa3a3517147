// Telling a TR5 level from a damaged TR4 one, after the load has failed: TR5 files carry TR4's
// version word and its three texture chunks, but then the Lara type and weather words, 28 bytes
// of padding, and the size of the level data twice, which follows uncompressed. Reads the file
// again from its start through the ByteSource, so it cannot read past the file either.
#include "level/byte_source.h"
#include "level/failure.h"
#include "level/sections.h"

namespace {

// The bytes "TR4\0": the one version word of TR5 files, and TR4's usual one.
constexpr uint32_t kTr4Word = 0x00345254;
// The Lara type and weather words and the padding before the level data's sizes.
constexpr size_t kTr5GapBytes = 32;

// Where a TR4 file holds its fourth chunk's sizes and the first 32 bytes of that chunk's zlib
// stream, a TR5 file has the gap and then two equal sizes, of level data that the file holds. In
// a TR4 file those two words are bytes 24 to 31 of compressed data; deflate output repeating a
// word there, as a length that also fits in the file, is not something a damaged TR4 level does
// by chance, and a sound TR4 level loads and is never asked about.
bool frontContinuesAsTr5() {
    uint32_t versionWord = 0;
    readBytes(&versionWord, 4, 1);
    if (versionWord != kTr4Word) return false;
    uint16_t textileCounts[3];
    readBytes(textileCounts, 2, 3);
    for (int chunk = 0; chunk < 3; ++chunk) {
        uint32_t sizes[2];
        readBytes(sizes, 4, 2);
        skipFileBytes(sizes[1]);
    }
    uint8_t gap[kTr5GapBytes];
    readBytes(gap, kTr5GapBytes, 1);
    uint32_t levelDataSizes[2];
    readBytes(levelDataSizes, 4, 2);
    return levelDataSizes[0] != 0 && levelDataSizes[0] == levelDataSizes[1] &&
           levelDataSizes[0] <= bytesLeft();
}

// Ends the source however the look ends.
struct SourceSession {
    explicit SourceSession(FILE* file) { startFileSource(file); }
    ~SourceSession() { endSource(); }
    SourceSession(const SourceSession&) = delete;
    SourceSession& operator=(const SourceSession&) = delete;
};

}  // namespace

bool looksLikeTr5(FILE* file) {
    // A stream that cannot go back to its start (a pipe) is not looked at again.
    if (std::fseek(file, 0, SEEK_SET) != 0) return false;
    LoadFailureScope unwind;
    try {
        SourceSession session(file);
        return frontContinuesAsTr5();
    } catch (const LoadFailure&) {
        return false;  // too short for a TR5 front
    }
}
