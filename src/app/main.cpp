// The program's entry: the banner, the main window and control panel, the level named on the
// command line, and the viewer's main loop (app/main_window.h, app/startup.h, level/level.h).
#include <cstdio>

#include "app/main_window.h"
#include "app/startup.h"
#include "level/level.h"

int main(int argc, char** argv) {
    std::printf("%s %s\n", "Velkorin Version", "0.9");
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
