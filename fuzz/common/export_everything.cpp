// Every object, room and page of a level and the whole level through the exporter, to memory
// (export/export.h).
#include "export_everything.h"

#include "export/export.h"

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
    for (int32_t r = 0; level.rooms != nullptr && r < level.roomCount; ++r)
        exportObject(level, {ExportKind::Room, r}, {}, out, &pages);
    for (bool swapped : {false, true}) {
        ExportOptions options;
        options.alternates = swapped;
        options.laraRemap = swapped;
        exportObject(level, {ExportKind::Level, 0}, options, out, &pages);
    }
    for (int32_t page = 0; level.pages16 != nullptr && page < level.pageCount; ++page)
        pageImage(pages, level, page);
}
