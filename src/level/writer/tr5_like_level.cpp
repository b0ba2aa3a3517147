// Files that begin as TR5 levels do, for the reader's tests: TR5 keeps TR4's version word and
// texture chunks, then stores its level data uncompressed after a few words of its own. Relies on
// the writer's TR4 front and level data (writer_internal.h).
#include "level/writer/writer_internal.h"

std::vector<uint8_t> writeTr5LikeLevel(const LevelDraft& draft, uint16_t laraType,
                                       uint16_t weatherType) {
    using namespace writer;
    SectionOffsets levelOffsets, fileOffsets;
    std::vector<uint8_t> levelData;
    writeLevelData(draft, 4, levelData, levelOffsets);

    std::vector<uint8_t> file;
    ByteSink out(file);
    out.u32(versionWordFor(4));
    writeTr4PageChunks(draft, out, fileOffsets);
    out.u16(laraType);
    out.u16(weatherType);
    out.fill(0, 28);
    // The size twice where TR4 has a chunk's uncompressed and compressed sizes: nothing is
    // compressed.
    out.u32(static_cast<uint32_t>(levelData.size()));
    out.u32(static_cast<uint32_t>(levelData.size()));
    out.records(levelData);
    out.u32(0);  // no sound samples
    return file;
}
