// The program's entry: --help or --version alone, or the banner, the main window and control
// panel, the level named on the command line (on Windows, chosen in the open-file dialog when
// none is named), and the viewer's main loop (app/main_window.h, app/startup.h, level/level.h,
// platform/platform.h).
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "level/level.h"
#include "platform/platform.h"

namespace {

const char kHelp[] =
    "usage: velkorin [-slow | -s] LEVELFILE\n"
    "Shows the meshes, the animated models (moveables), the static meshes and the rooms of a "
    "level\n"
    "file of TR1, TR2, TR3 or TR4, one at a time, in a window you can turn and zoom.\n"
    "\n"
    "  -slow, -s   plain OpenGL settings: no blending, alpha test, dithering or smoothing,\n"
    "              nearest-texel sampling, per-vertex lighting on (any letter case)\n"
    "  --help      this help (as the only argument)\n"
    "  --version   the version (as the only argument)\n"
    "\n"
    "Keys, mouse, menu and control panel: see velkorin(1) or the user's guide, ReadMe.txt.\n";

// Only as the one argument: any other command line keeps the option-and-level rule, so a level
// file may be named like these words when an option comes first.
bool answersAlone(const std::vector<std::string>& arguments, const char* word) {
    return arguments.size() == 2 && arguments[1] == word;
}

}  // namespace

int main(int argc, char** argv) {
    // Started from the desktop on Windows, the program has no console: its messages (a refused
    // level, the help) appear in a message box.
    showMessagesWithoutConsole("Velkorin");
    std::vector<std::string> arguments = commandLineArguments(argc, argv);
    if (answersAlone(arguments, "--help")) {
        printForUser(kHelp);
        return 0;
    }
    if (answersAlone(arguments, "--version")) {
        printForUser("Velkorin Version " VELKORIN_VERSION "\n");
        return 0;
    }
    std::printf("%s %s\n", "Velkorin Version", VELKORIN_VERSION);
    std::printf("%s\n\n", "Released December 2026.");
    std::printf("------- PLEASE READ THE ReadMe.txt FILE! -------\n\n");
    if (arguments.size() <= 1) {
        // Where the system has an open-file dialog, a program started without a level asks for
        // one before opening its windows; cancelled, it ends.
        if (std::optional<std::string> chosen = askForLevelFile()) {
            if (chosen->empty()) return 0;
            arguments.push_back(*chosen);
        }
    }
    std::vector<char*> argumentVector;
    for (std::string& argument : arguments) argumentVector.push_back(argument.data());
    argumentVector.push_back(nullptr);
    int count = int(arguments.size());
    setupGraphics(count, argumentVector.data());
    if (count <= 1) return 0;
    Level* level = loadLevel(argumentVector[1]);
    if (level == nullptr) return 0;
    startViewer(level);
    freeLevel(level);
    return 0;
}
