// TR1 frames in both directions: the file layout the writer produces from the common frame
// layout, and the reader's documented fix-up of that layout, which draftAsRead predicts with.
#include "level/writer/writer_internal.h"

namespace writer {

// A TR1 file frame at j: words j..j+8 as in memory, the rotation count n at j+9, then n pairs
// (low, high) at j+10+2t. In memory the pair is (high, low) at j+9+2t, which is why the low word
// sits at the same index in both layouts and only the high word moves.
std::vector<uint16_t> tr1FileFrames(const LevelDraft& draft) {
    std::vector<uint16_t> file = draft.frames;
    size_t start = 0;
    for (uint16_t count : draft.frameRotationCounts) {
        const size_t length = 10 + 2 * size_t{count};
        if (start + length > file.size()) break;
        const uint16_t* memory = draft.frames.data() + start;
        uint16_t* words = file.data() + start;
        words[9] = count;
        for (size_t t = 0; t < count; ++t) {
            words[10 + 2 * t] = memory[10 + 2 * t];
            words[11 + 2 * t] = memory[9 + 2 * t];
        }
        start += length;
    }
    return file;
}

}  // namespace writer
