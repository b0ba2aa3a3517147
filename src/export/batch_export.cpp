// The batch exports: objects one after another through one page cache, then the pages and the
// index of what was written. Relies on the exporter's entry, the atomic file writer and the
// index.json writer.
#include "export/batch_export.h"

#include <filesystem>
#include <system_error>

#include "export/file_output.h"
#include "export/json_output.h"
#include "level/level.h"

namespace {

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& message) {
    return writeFileAtomically(path, bytes.data(), bytes.size(), message);
}

int32_t pageCountOf(const Level& level) { return level.pages16 != nullptr ? level.pageCount : 0; }

}  // namespace

bool makeFolder(const std::string& folder, std::string& message) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::u8path(folder), error);
    if (!error) return true;
    message = folder + ": " + error.message();
    return false;
}

std::string pathIn(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool writeLevelPages(const Level& level, const std::string& folder, const std::string& prefix,
                     PageImages& pages, std::string& message) {
    if (!makeFolder(folder, message)) return false;
    for (int32_t page = 0; page < pageCountOf(level); ++page) {
        const std::string path = pathIn(folder, pageFileName(prefix, page));
        if (!writeBytes(path, *pageImage(pages, level, page).png, message)) return false;
    }
    return true;
}

bool exportLevelBatch(const Level& level, const char* levelPath, const std::string& folder,
                      const ExportOptions& options, std::FILE* progress, ExportFaults& faults,
                      std::string& message) {
    if (!makeFolder(folder, message)) return false;
    std::vector<ExportObject> objects;
    for (uint32_t m = 0; level.moveables != nullptr && m < level.moveableCount; ++m)
        objects.push_back({ExportKind::Moveable, m});
    for (uint32_t s = 0; level.staticMeshes != nullptr && s < level.staticMeshCount; ++s)
        objects.push_back({ExportKind::StaticMesh, s});
    for (int32_t r = 0; level.rooms != nullptr && r < level.roomCount; ++r)
        objects.push_back({ExportKind::Room, r});

    PageImages pages;
    ExportIndex index;
    index.level = levelBaseName(levelPath);
    index.generation = level.generation;
    ObjectExport result;
    for (size_t i = 0; i < objects.size(); ++i) {
        const ExportObject object = objects[i];
        const std::string name = objectFileStem(object, options) + ".glb";
        if (progress != nullptr) {
            std::fprintf(progress, "velkorin-export: %zu of %zu: %s\n", i + 1, objects.size(),
                         name.c_str());
        }
        if (!exportObjectToFile(level, object, options, pathIn(folder, name), message, result,
                                &pages)) {
            return false;
        }
        addExportFaults(faults, result.faults);
        index.objects.push_back({result.summary, name});
    }
    if (!writeLevelPages(level, folder, "", pages, message)) return false;
    for (int32_t page = 0; page < pageCountOf(level); ++page)
        index.pages.push_back({page, pageFileName("", page)});
    const std::string json = indexJson(index);
    return writeFileAtomically(pathIn(folder, "index.json"), json.data(), json.size(), message);
}
