// libFuzzer entry over the level reader and the exporter: the input is a level file, read through
// the same file path as loadLevel (a stream over the bytes); a level that loads has every object
// exported to memory (moveables with and without the Lara re-mapping, static meshes, meshes) and
// every page encoded, then it is released. Crashes, leaks and undefined behaviour are what the
// sanitizers report; refusals are normal outcomes.
#include <cstddef>
#include <cstdint>

#include "export_everything.h"
#include "level/load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadOutcome outcome = tryLoadLevelFromMemory(data, size, "fuzz");
    if (outcome.level != nullptr) exportEverything(*outcome.level);
    freeLevel(outcome.level);
    return 0;
}
