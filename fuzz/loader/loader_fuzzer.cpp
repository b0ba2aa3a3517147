// libFuzzer entry over the level reader: the input is a level file, read through the same file
// path as loadLevel (a stream over the bytes), then released. Crashes, leaks and undefined
// behaviour are what the sanitizers report; refusals are normal outcomes.
#include <cstddef>
#include <cstdint>

#include "level/load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadOutcome outcome = tryLoadLevelFromMemory(data, size, "fuzz");
    freeLevel(outcome.level);
    return 0;
}
