// velkorin-export LEVEL --moveable N | --static N | --mesh N | --room N | --level | --pages | --all
// [-o OUT] [--no-remap] [--step] [--scale S] [--alternates] [--whole-pages] [--jobs N]: reads the
// level as the viewer does (same messages for files it cannot read) and writes glTF binary files
// and PNG pages. Usage errors, objects out of range and an output naming the level itself exit 64;
// levels that cannot be opened and files that cannot be written 1; damaged levels 2. Paths are
// UTF-8 on every system (platform/platform.h).
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "export/batch_export.h"
#include "export/export.h"
#include "export/file_output.h"
#include "export/json_output.h"
#include "level/level.h"
#include "model/room_scene.h"
#include "platform/platform.h"

#ifndef VELKORIN_VERSION
// Builds can define the version string; this fallback is used otherwise.
#define VELKORIN_VERSION "0.9"
#endif

namespace {

// The exit code for usage errors, also used for objects out of range and for refusing to overwrite
// the level.
constexpr int kUsageError = 64;

// A usage error: one line, exit 64.
int usage(const std::string& line) {
    std::fprintf(stderr, "velkorin-export: %s\n", line.c_str());
    return kUsageError;
}

// A whole number written in decimal (a leading 0 does not make it octal); false with the reason in
// `problem`.
bool parseDecimal(const std::string& option, const std::string& text, int64_t& value,
                  std::string& problem) {
    if (text.empty()) {
        problem = option + " needs a number; it is empty";
        return false;
    }
    // One optional sign; "-" or "+" alone is caught just below.
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size()) {
        problem = option + " needs a number, not \"" + text + "\"";
        return false;
    }
    const bool negative = text[0] == '-';
    uint64_t magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            problem = option + " needs a whole number in decimal, not \"" + text + "\"";
            return false;
        }
        const uint64_t digit = uint64_t(c - '0');
        // Checks that magnitude * 10 + digit stays within INT64_MAX before multiplying:
        // 922337203685477580 followed by 8 exceeds (INT64_MAX - 8) / 10 = 922337203685477579,
        // while followed by 7 it gives exactly INT64_MAX; so -9223372036854775808 is also reported
        // too large.
        if (magnitude > (uint64_t(INT64_MAX) - digit) / 10) tooLarge = true;
        // After an overflow the scan goes on, so a later non-digit still reports the text as not a
        // number.
        if (!tooLarge) magnitude = magnitude * 10 + digit;
    }
    if (tooLarge) {
        problem = option + " " + text + " is too large (it does not fit in 64 bits)";
        return false;
    }
    // "007" reads as 7, and "-0" as 0.
    value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return true;
}

// A scale: a finite number above 0.
bool parseScale(const std::string& text, double& scale, std::string& problem) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // "1/512", the default from the help text, is refused here because strtod stops at '/'; ERANGE
    // refuses values such as "1e-400".
    if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(value) || value <= 0 ||
        errno == ERANGE) {
        problem = "--scale must be a finite number above 0 (metres per level unit), not \"" +
                  text + "\"";
        return false;
    }
    scale = value;
    return true;
}

// Writing `output` would replace the level itself.
bool refuseLevelAsOutput(const std::string& levelPath, const std::string& output) {
    if (!sameFile(levelPath, output)) return false;
    std::fprintf(stderr, "velkorin-export: %s is the level being read; it is left as it is\n",
                 output.c_str());
    return true;
}

int exportOne(const Level& level, const std::string& levelPath, ExportObject object,
              const ExportOptions& options, std::string output) {
    // An index outside the level's tables is a usage error (64), reported before any name is built
    // or any file touched.
    if (!objectInLevel(level, object)) {
        std::fprintf(stderr, "velkorin-export: %s\n", objectRangeMessage(level, object).c_str());
        return kUsageError;
    }
    if (output.empty()) {
        // The default name is the level's base name, a dash, the object's stem and ".glb", as the
        // help text of -o describes.
        output = levelBaseName(levelPath.c_str()) + "-" +
                 objectFileStem(level, object, options) + ".glb";
    }
    // Standard output is never compared with the level.
    if (output != "-" && refuseLevelAsOutput(levelPath, output)) return kUsageError;
    ObjectExport result;
    exportObject(level, object, options, result);
    std::string message;
    // One piece covering the whole glb buffer goes to either destination.
    const std::vector<BytePiece> bytes{{result.glb.data(), result.glb.size()}};
    const bool written = output == "-"
                             ? writeToStream(stdout, "standard output", bytes, message)
                             : writeFileAtomically(output, bytes, message);
    if (!written) {
        std::fprintf(stderr, "velkorin-export: %s\n", message.c_str());
        return 1;
    }
    // Warnings are printed only after the file has been written.
    std::fputs(formatExportFaults(result.faults).c_str(), stderr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Called before any output, so everything written to standard output goes through streams
    // already set to binary.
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
    std::string moveable, staticMesh, mesh, room, scale, jobsText;
    // remap is read only to detect a clash with noRemap; the Lara remap is on unless --no-remap is
    // given.
    bool pagesOnly = false, all = false, wholeLevel = false, remap = false, noRemap = false;
    ExportOptions options;
    app.add_option("LEVEL", levelPath, "The level file")->required();
    // With require_option(1) below, exactly one of the seven options and flags in this group must
    // be given.
    CLI::Option_group* what = app.add_option_group("object", "What to write (exactly one)");
    CLI::Option* moveableOption =
        what->add_option("--moveable", moveable, "Moveable N with its skeleton and animations")
            ->type_name("N");
    CLI::Option* staticOption =
        what->add_option("--static", staticMesh, "The mesh of static mesh N")->type_name("N");
    CLI::Option* meshOption = what->add_option("--mesh", mesh, "Mesh N of the mesh table")->type_name("N");
    CLI::Option* roomOption =
        what->add_option("--room", room, "Room N with the static meshes and items placed in it")
            ->type_name("N");
    what->add_flag("--level", wholeLevel,
                   "Every room with what is placed in it, as Room mode shows the whole level");
    what->add_flag("--pages", pagesOnly, "Every texture page as PNG, into the folder OUT");
    what->add_flag("--all", all,
                   "Every moveable, static mesh and room, the pages and index.json, into the "
                   "folder OUT");
    what->require_option(1);
    app.add_option("-o,--output", output,
                   "The file to write (default LEVELNAME-moveableN-NAME.glb and the like; - for "
                   "standard output), or the folder for --pages and --all (default: the current "
                   "folder)")
        ->type_name("OUT");
    app.add_flag("--remap", remap,
                 "TR3/TR4: moveable 0 with the meshes of the Lara model, as the viewer starts "
                 "(the default)");
    app.add_flag("--no-remap", noRemap, "TR3/TR4: moveable 0 with its own meshes");
    app.add_flag("--step", options.step, "Step from frame to frame instead of interpolating");
    app.add_flag("--alternates", options.alternates,
                 "Rooms and level: every pair of alternate rooms swapped, as key F shows them");
    app.add_flag("--whole-pages", options.wholePages,
                 "Every texture page a file uses, whole, instead of one atlas of what it uses");
    app.add_option("--scale", scale, "Metres per level unit, a finite number above 0 "
                                     "(default 1/512)")
        ->type_name("S");
    app.add_option("--jobs", jobsText,
                   "--all: objects exported on N threads at once (default: one per core)")
        ->type_name("N");
    app.set_version_flag("--version", "velkorin-export " VELKORIN_VERSION);
    try {
        // CLI11 takes the arguments after the program's name in reverse order.
        const std::vector<std::string> arguments = commandLineArguments(argc, argv);
        // arguments[0] is the program's name; stopping one short of rend() leaves it out.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help, the version or the error; 0 comes back only for --help and
        // --version, and any other status becomes 64.
        const int status = app.exit(error);
        return status == 0 ? 0 : kUsageError;
    }

    std::string problem;
    if (remap && noRemap) return usage("--remap and --no-remap exclude each other");
    options.laraRemap = !noRemap;
    // The count is checked too, so an empty --scale "" is still parsed and refused.
    if (!scale.empty() || app.count("--scale") > 0) {
        if (!parseScale(scale, options.scale, problem)) return usage(problem);
    }
    // hardware_concurrency may return 0 when unknown; the max keeps at least one job.
    int64_t jobs = std::max(1u, std::thread::hardware_concurrency());
    if (app.count("--jobs") > 0) {
        if (!parseDecimal("--jobs", jobsText, jobs, problem)) return usage(problem);
        if (jobs < 1 || jobs > 1024) return usage("--jobs must be between 1 and 1024");
    }
    struct Picked {
        CLI::Option* option;
        const char* name;
        const std::string* text;
        ExportKind kind;
    };
    const Picked picks[] = {{moveableOption, "--moveable", &moveable, ExportKind::Moveable},
                            {staticOption, "--static", &staticMesh, ExportKind::StaticMesh},
                            {meshOption, "--mesh", &mesh, ExportKind::Mesh},
                            {roomOption, "--room", &room, ExportKind::Room}};
    ExportObject object{ExportKind::Level, 0};
    // The group allows one option only, so at most one pick sets kind and index; with none, object
    // stays Level 0, which --level, --pages and --all leave as it is.
    for (const Picked& pick : picks) {
        if (!*pick.option) continue;
        object.kind = pick.kind;
        if (!parseDecimal(pick.name, *pick.text, object.index, problem)) return usage(problem);
    }
    if (output == "-" && (all || pagesOnly))
        return usage("-o - writes one object to standard output; --all and --pages write folders");

    // A refused level path exits with 1 before loading.
    if (refuseFolder(levelPath)) return 1;
    Level* level = loadLevel(levelPath.c_str());
    // loadLevel has printed the system's reason; a script must see the failure.
    if (level == nullptr) return 1;
    removeTemporaryFilesOnInterruption();
    int status = 0;
    std::string message;
    // With no -o, "." makes pathIn give bare names in the current folder.
    const std::string folder = output.empty() ? "." : output;
    if (all || pagesOnly) {
        // Every file that --all would create is checked against the level before anything is
        // written, so the level is never replaced by one of the batch's files.
        const std::vector<std::string> names =
            all ? batchFileNames(*level, options) : std::vector<std::string>{};
        for (const std::string& name : names) {
            if (refuseLevelAsOutput(levelPath, pathIn(folder, name))) {
                freeLevel(level);
                return kUsageError;
            }
        }
        // --pages names its files with the level's base name as prefix, so each page name is
        // checked here too.
        for (int32_t page = 0; pagesOnly && page < level->pageCount; ++page) {
            const std::string name = pageFileName(levelBaseName(levelPath.c_str()), page);
            if (refuseLevelAsOutput(levelPath, pathIn(folder, name))) {
                freeLevel(level);
                return kUsageError;
            }
        }
    }
    if (all) {
        // One line per object while someone watches; warnings once per kind for the batch.
        ExportFaults faults;
        // A null stream makes the batch print no progress lines.
        std::FILE* progress = isatty(STDERR_FILENO) ? stderr : nullptr;
        // jobs is the --jobs value or one per core.
        if (exportLevelBatch(*level, levelPath.c_str(), folder, options, int(jobs), progress,
                             faults, message)) {
            std::fputs(formatExportFaults(faults).c_str(), stderr);
        } else {
            std::fprintf(stderr, "velkorin-export: %s\n", message.c_str());
            status = 1;
        }
    } else if (pagesOnly) {
        if (!writeLevelPages(*level, folder, levelBaseName(levelPath.c_str()), options, message)) {
            std::fprintf(stderr, "velkorin-export: %s\n", message.c_str());
            status = 1;
        }
    } else {
        if (object.kind == ExportKind::Room) {
            // Swapped, the room is shown by its alternate: the file bears the room it holds, as
            // key E names it.
            const int32_t alternate = alternateOf(level, object.index);
            if (options.alternates && alternate >= 0) {
                object.index = alternate;
                // Turned off so the swap is made once, here; the export then writes the alternate
                // room as it is.
                options.alternates = false;
            }
        }
        status = exportOne(*level, levelPath, object, options, output);
    }
    // The level is freed on every path after a successful load, whatever the status.
    freeLevel(level);
    return status;
}
