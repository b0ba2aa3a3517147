// Pages and batch export for velkorin-export: each file is written atomically, warnings are
// gathered into one line per kind for the whole batch, and a progress line goes to standard
// error per object when that is a terminal.
#include "batch_export.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "export/file_output.h"
#include "export/json_output.h"
#include "level/level.h"

namespace {

// On failure prints the message from writeFileAtomically after the program's name and returns
// false, so callers can stop with exit code 1.
bool writeOrSay(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string message;
    if (writeFileAtomically(path, bytes.data(), bytes.size(), message)) return true;
    std::fprintf(stderr, "velkorin-export: %s\n", message.c_str());
    return false;
}

}  // namespace

bool makeFolder(const std::string& folder) {
    std::error_code error;
    // The error_code overload does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    std::fprintf(stderr, "velkorin-export: %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
}

std::string pathIn(const std::string& folder, const std::string& name) {
    // pathIn("out", "a.png") and pathIn("out/", "a.png") both give "out/a.png"; an empty folder or
    // "." gives "a.png".
    if (folder.empty() || folder == ".") return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

int writePages(const Level& level, const std::string& folder, const std::string& prefix,
               PageImages& pages) {
    if (!makeFolder(folder)) return 1;
    // A level without 16-bit pages writes no page, whatever pageCount says.
    const int32_t count = level.pages16 != nullptr ? level.pageCount : 0;
    for (int32_t page = 0; page < count; ++page) {
        // Stops at the first page that cannot be written; pages written before it stay on disk.
        if (!writeOrSay(pathIn(folder, pageFileName(prefix, page)), pageImage(pages, level, page).png))
            return 1;
    }
    return 0;
}

int exportEverything(const Level& level, const char* levelPath, const std::string& folder,
                     const ExportOptions& options) {
    if (!makeFolder(folder)) return 1;
    std::vector<ExportObject> objects;
    // Moveables come first, then static meshes, so index.json keeps that order and the progress
    // numbers count across both kinds.
    for (uint32_t m = 0; level.moveables != nullptr && m < level.moveableCount; ++m)
        objects.push_back({ExportKind::Moveable, m});
    for (uint32_t s = 0; level.staticMeshes != nullptr && s < level.staticMeshCount; ++s)
        objects.push_back({ExportKind::StaticMesh, s});

    const bool progress = isatty(STDERR_FILENO) != 0;
    PageImages pages;
    ExportFaults faults;
    ExportIndex index;
    index.level = levelBaseName(levelPath);
    index.generation = level.generation;
    ObjectExport result;
    for (size_t i = 0; i < objects.size(); ++i) {
        const ExportObject object = objects[i];
        const std::string name = std::string(exportKindName(object.kind)) +
                                 std::to_string(object.index) + ".glb";
        if (progress)
            std::fprintf(stderr, "velkorin-export: %zu of %zu: %s\n", i + 1, objects.size(), name.c_str());
        // The same PageImages go to every object and then to writePages, so the pages are gathered
        // in one place across the batch.
        exportObject(level, object, options, result, &pages);
        if (!writeOrSay(pathIn(folder, name), result.glb)) return 1;
        addExportFaults(faults, result.faults);
        index.objects.push_back({result.summary, name});
    }
    // Pages are written after every object, with an empty prefix; index.pages lists the same names
    // from pageFileName("", page).
    if (writePages(level, folder, "", pages) != 0) return 1;
    const int32_t pageCount = level.pages16 != nullptr ? level.pageCount : 0;
    for (int32_t page = 0; page < pageCount; ++page) index.pages.push_back({page, pageFileName("", page)});
    const std::string json = indexJson(index);
    if (!writeOrSay(pathIn(folder, "index.json"), std::vector<uint8_t>(json.begin(), json.end())))
        return 1;
    // Warnings are printed once for the whole batch, and only after index.json has been written.
    std::fputs(formatExportFaults(faults).c_str(), stderr);
    return 0;
}
