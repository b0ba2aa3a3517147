// The version table: which generation a level file's first four bytes announce.
// Searched from the top; the zero row ends it and stands for an unknown word.
#include "level/level.h"

namespace {

struct VersionRow {
    uint32_t versionWord;
    int32_t generation;
};

constexpr VersionRow versionTable[] = {
    {0x00000020u, 1}, {0x0000002Du, 2}, {0xFF080038u, 3}, {0xFF180038u, 3},
    {0xFFFFFFF0u, 4}, {0x00345254u, 4},  // the second TR4 word is the bytes "TR4\0"
    {0, 0},
};

}  // namespace

int32_t generationOf(uint32_t versionWord) {
    const VersionRow* row = versionTable;
    while (row->versionWord != 0 && row->versionWord != versionWord) ++row;
    return row->generation;
}
