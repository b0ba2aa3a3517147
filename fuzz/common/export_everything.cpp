// Every object, room and page of a level and the whole level through the exporter, to memory
// (export/export.h); the warning lines of it all; the page images decoded again; and one file
// written and replaced through the atomic writer.
#include "export_everything.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "export/export.h"
#include "export/png.h"

namespace {

// One file per process, replaced by each input.
std::string scratchFile() { return "/tmp/velkorin-fuzz-" + std::to_string(getpid()) + ".glb"; }

}  // namespace

void exportEverything(const Level& level) {
    PageImages pages;
    ObjectExport out;
    ExportFaults faults;
    // PNGs at zlib's fastest level, so that the fuzzer's time goes to our code.
    ExportOptions fast;
    fast.pngCompression = 1;
    const auto exportOne = [&](ExportObject object, const ExportOptions& options) {
        if (exportObject(level, object, options, out, &pages)) addExportFaults(faults, out.faults);
    };
    for (uint32_t m = 0; level.moveables != nullptr && m < level.moveableCount; ++m) {
        for (bool remap : {false, true}) {
            ExportOptions options = fast;
            options.laraRemap = remap;
            options.wholePages = remap;  // both texture layouts
            exportOne({ExportKind::Moveable, m}, options);
        }
    }
    for (uint32_t s = 0; level.staticMeshes != nullptr && s < level.staticMeshCount; ++s)
        exportOne({ExportKind::StaticMesh, s}, fast);
    for (uint32_t m = 0; level.meshes != nullptr && m < level.meshCount; ++m)
        exportOne({ExportKind::Mesh, m}, fast);
    for (int32_t r = 0; level.rooms != nullptr && r < level.roomCount; ++r)
        exportOne({ExportKind::Room, r}, fast);
    ExportOptions swapped = fast;
    swapped.alternates = true;
    exportOne({ExportKind::Level, 0}, swapped);
    (void)formatExportFaults(faults);

    // The level as velkorin-export --level writes it, its atlas decoded again.
    std::string message;
    const std::string path = scratchFile();
    exportObjectToFile(level, {ExportKind::Level, 0}, fast, path, message);
    std::remove(path.c_str());

    std::vector<uint8_t> rgba;
    for (int32_t page = 0; level.pages16 != nullptr && page < level.pageCount; ++page) {
        const std::vector<uint8_t>& png = *pageImage(pages, level, page, fast).png;
        int width = 0, height = 0;
        decodePng(png.data(), png.size(), rgba, width, height);
    }
}
