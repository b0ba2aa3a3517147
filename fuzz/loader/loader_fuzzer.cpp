// libFuzzer entry over the level reader and the exporter: the input is a level file, read through
// the same file path as loadLevel (a stream over the bytes); a level that loads has every object
// exported to memory (moveables with and without the Lara re-mapping, static meshes, meshes) and
// every page encoded, then it is released. Crashes, leaks and undefined behaviour are what the
// sanitizers report; refusals are normal outcomes.
#include <cstddef>
#include <cstdint>

#include "export/export.h"
#include "level/load.h"

namespace {

void exportEverything(const Level& level) {
    PageImages pages;
    ObjectExport out;
    for (uint32_t m = 0; level.moveables != nullptr && m < level.moveableCount; ++m) {
        for (bool remap : {false, true}) {
            ExportOptions options;
            options.laraRemap = remap;
            exportObject(level, {ExportKind::Moveable, m}, options, out, &pages);
        }
    }
    for (uint32_t s = 0; level.staticMeshes != nullptr && s < level.staticMeshCount; ++s)
        exportObject(level, {ExportKind::StaticMesh, s}, {}, out, &pages);
    for (uint32_t m = 0; level.meshes != nullptr && m < level.meshCount; ++m)
        exportObject(level, {ExportKind::Mesh, m}, {}, out, &pages);
    for (int32_t page = 0; level.pages16 != nullptr && page < level.pageCount; ++page)
        pageImage(pages, level, page);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadOutcome outcome = tryLoadLevelFromMemory(data, size, "fuzz");
    if (outcome.level != nullptr) exportEverything(*outcome.level);
    freeLevel(outcome.level);
    return 0;
}
