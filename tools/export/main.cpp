// velkorin-export LEVEL --moveable N | --static N | --mesh N | --room N | --level | --pages | --all
// [-o OUT] [--remap] [--step] [--scale S] [--alternates]: reads the level as the viewer does (same
// messages and exit codes for files it cannot read) and writes glTF binary files and PNG pages.
// Usage errors and objects out of range exit 64, files that cannot be written 1. Paths are UTF-8
// on every system (platform/platform.h).
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "export/batch_export.h"
#include "export/export.h"
#include "export/file_output.h"
#include "level/level.h"
#include "model/room_scene.h"
#include "platform/platform.h"

#ifndef VELKORIN_VERSION
#define VELKORIN_VERSION "0.9"
#endif

namespace {

constexpr int kUsageError = 64;

int exportOne(const Level& level, const char* levelPath, ExportObject object,
              const ExportOptions& options, std::string output) {
    if (!objectInLevel(level, object)) {
        std::fprintf(stderr, "velkorin-export: %s\n", objectRangeMessage(level, object).c_str());
        return kUsageError;
    }
    if (output.empty())
        output = levelBaseName(levelPath) + "-" + objectFileStem(object, options) + ".glb";
    ObjectExport result;
    exportObject(level, object, options, result);
    std::string message;
    if (!writeFileAtomically(output, result.glb.data(), result.glb.size(), message)) {
        std::fprintf(stderr, "velkorin-export: %s\n", message.c_str());
        return 1;
    }
    std::fputs(formatExportFaults(result.faults).c_str(), stderr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    useBinaryStandardStreams();
    CLI::App app{
        "Writes objects, rooms and the whole level of a TR1-TR4 level as glTF 2.0 binary files "
        "(.glb), and its texture pages as PNG.",
        "velkorin-export"};
    // Options begin with "-" on every system: a path such as /levels/city.tr4 is a path on
    // Windows too, not a Windows-style option, which CLI11 would otherwise take it for there.
    app.allow_windows_style_options(false);
    std::string levelPath;
    std::string output;
    int64_t moveable = 0, staticMesh = 0, mesh = 0, room = 0;
    bool pagesOnly = false, all = false, wholeLevel = false;
    ExportOptions options;
    app.add_option("LEVEL", levelPath, "The level file")->required();
    CLI::Option_group* what = app.add_option_group("object", "What to write (exactly one)");
    CLI::Option* moveableOption =
        what->add_option("--moveable", moveable, "Moveable N with its skeleton and animations");
    CLI::Option* staticOption =
        what->add_option("--static", staticMesh, "The mesh of static mesh N");
    CLI::Option* meshOption = what->add_option("--mesh", mesh, "Mesh N of the mesh table");
    CLI::Option* roomOption =
        what->add_option("--room", room, "Room N with the static meshes and items placed in it");
    what->add_flag("--level", wholeLevel,
                   "Every room with what is placed in it, as Room mode shows the whole level");
    what->add_flag("--pages", pagesOnly, "Every texture page as PNG, into the folder OUT");
    what->add_flag("--all", all,
                   "Every moveable, static mesh and room, the pages and index.json, into the "
                   "folder OUT");
    what->require_option(1);
    app.add_option("-o,--output", output,
                   "The file to write (default LEVELNAME-moveableN.glb and the like), or the "
                   "folder for --pages and --all (default: the current folder)");
    app.add_flag(
        "--remap", options.laraRemap,
        "TR3/TR4: moveable 0 with the meshes of the Lara model, as the viewer's menu does");
    app.add_flag("--step", options.step, "Step from frame to frame instead of interpolating");
    app.add_flag("--alternates", options.alternates,
                 "Rooms and level: every pair of alternate rooms swapped, as key F shows them");
    app.add_option("--scale", options.scale, "Metres per level unit (default 1/512)")
        ->check(CLI::PositiveNumber);
    app.set_version_flag("--version", "velkorin-export " VELKORIN_VERSION);
    try {
        // CLI11 takes the arguments after the program's name in reverse order.
        const std::vector<std::string> arguments = commandLineArguments(argc, argv);
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : kUsageError;
    }

    Level* level = loadLevel(levelPath.c_str());
    if (level == nullptr) return 0;  // loadLevel has printed why, as the viewer does
    int status = 0;
    std::string message;
    if (all) {
        // One line per object while someone watches; warnings once per kind for the batch.
        ExportFaults faults;
        std::FILE* progress = isatty(STDERR_FILENO) ? stderr : nullptr;
        if (exportLevelBatch(*level, levelPath.c_str(), output.empty() ? "." : output, options,
                             progress, faults, message)) {
            std::fputs(formatExportFaults(faults).c_str(), stderr);
        } else {
            std::fprintf(stderr, "velkorin-export: %s\n", message.c_str());
            status = 1;
        }
    } else if (pagesOnly) {
        PageImages pages;
        if (!writeLevelPages(*level, output.empty() ? "." : output,
                             levelBaseName(levelPath.c_str()), pages, message)) {
            std::fprintf(stderr, "velkorin-export: %s\n", message.c_str());
            status = 1;
        }
    } else if (*moveableOption) {
        status =
            exportOne(*level, levelPath.c_str(), {ExportKind::Moveable, moveable}, options, output);
    } else if (*staticOption) {
        status = exportOne(*level, levelPath.c_str(), {ExportKind::StaticMesh, staticMesh}, options,
                           output);
    } else if (*meshOption) {
        status = exportOne(*level, levelPath.c_str(), {ExportKind::Mesh, mesh}, options, output);
    } else if (*roomOption) {
        // Swapped, the room is shown by its alternate: the file bears the room it holds, as key E
        // names it.
        const int32_t alternate = alternateOf(level, room);
        if (options.alternates && alternate >= 0) {
            room = alternate;
            options.alternates = false;
        }
        status = exportOne(*level, levelPath.c_str(), {ExportKind::Room, room}, options, output);
    } else if (wholeLevel) {
        status = exportOne(*level, levelPath.c_str(), {ExportKind::Level, 0}, options, output);
    }
    freeLevel(level);
    return status;
}
