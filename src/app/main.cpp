// The program's entry: --help or --version alone, or the banner, the main window and control
// panel, the level named on the command line, and the viewer's main loop (app/main_window.h,
// app/startup.h, level/level.h).
#include <cstdio>
#include <cstring>

#include "app/main_window.h"
#include "app/startup.h"
#include "level/level.h"

namespace {

const char kHelp[] =
    "usage: velkorin [-slow | -s] LEVELFILE\n"
    "Shows the meshes, the animated models (moveables), the static meshes and the rooms of a "
    "level\n"
    "file of TR1, TR2, TR3, TR4 or TR5, one at a time, in a window you can turn and zoom.\n"
    "\n"
    "  -slow, -s   plain OpenGL settings: no blending, alpha test, dithering or smoothing,\n"
    "              nearest-texel sampling, per-vertex lighting on (any letter case)\n"
    "  --help      this help (as the only argument)\n"
    "  --version   the version (as the only argument)\n"
    "\n"
    "Keys, mouse, menu and control panel: see velkorin(1) or the user's guide, ReadMe.txt.\n";

// Only as the one argument: any other command line keeps the option-and-level rule, so a level
// file may be named like these words when an option comes first.
bool answersAlone(int argc, char** argv, const char* word) {
    return argc == 2 && std::strcmp(argv[1], word) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (answersAlone(argc, argv, "--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (answersAlone(argc, argv, "--version")) {
        std::printf("%s %s\n", "Velkorin Version", VELKORIN_VERSION);
        return 0;
    }
    std::printf("%s %s\n", "Velkorin Version", VELKORIN_VERSION);
    std::printf("%s\n\n", "Released December 2026.");
    std::printf("------- PLEASE READ THE ReadMe.txt FILE! -------\n\n");
    setupGraphics(argc, argv);
    if (argc <= 1) return 0;
    Level* level = loadLevel(argv[1]);
    if (level == nullptr) return 0;
    startViewer(level);
    freeLevel(level);
    return 0;
}
