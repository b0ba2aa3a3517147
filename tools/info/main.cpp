// velkorin-info [--json] LEVEL: reads a level as the viewer does (same messages and exit codes
// for files it cannot read) and prints its generation and a summary of every table, or with
// --json the whole Level. Relies on loadLevel and the summary and JSON writers beside it.
#include <cstdio>
#include <cstring>

#include "level/level.h"
#include "level_json.h"
#include "level_summary.h"

int main(int argc, char** argv) {
    const bool json = argc == 3 && std::strcmp(argv[1], "--json") == 0;
    if (argc != 2 && !json) {
        std::fprintf(stderr, "usage: %s [--json] LEVEL\n", argv[0]);
        return 64;
    }
    Level* level = loadLevel(argv[argc - 1]);
    if (!level) return 0;  // loadLevel has printed why, as the viewer does
    if (json) {
        writeLevelJson(*level, stdout);
    } else {
        writeLevelSummary(*level, stdout);
    }
    freeLevel(level);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
