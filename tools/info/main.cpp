// velkorin-info [--json] LEVEL: reads a level as the viewer does (same messages and exit codes
// for files it cannot read) and prints its generation and a summary of every table, or with
// --json the whole Level. Relies on loadLevel, the summary and JSON writers beside it, and the
// platform's command line and standard output (the same bytes on Linux and Windows).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "level_json.h"
#include "level_summary.h"
#include "platform/platform.h"

namespace {

// sysexits.h's EX_USAGE, which scripts tell apart from the loader's 1 and 2.
constexpr int kUsageError = 64;

const char kHelp[] =
    "usage: velkorin-info [--json] LEVEL\n"
    "Prints the generation of a TR1 to TR4 level file and a one-line summary of every table,\n"
    "or with --json the whole level as JSON, as the Velkorin viewer reads it.\n"
    "\n"
    "  --json     the whole level as JSON\n"
    "  --help     this help\n"
    "  --version  the version\n"
    "\n"
    "Exit codes: 0 done; 1 a file that cannot be opened, or too little memory; 2 a damaged\n"
    "file; 64 a wrong command line. See velkorin-info(1).\n";

bool isOptionLike(const std::string& argument) { return argument.compare(0, 2, "--") == 0; }

int usageError(const std::string& program) {
    std::fprintf(stderr, "usage: %s [--json] LEVEL\n", program.c_str());
    return kUsageError;
}

// Flushes standard output; a write that failed (a full disk, /dev/full) is said and exits 1.
int finishOutput() {
    // A write that failed earlier left its reason in errno, and stdout stays in error from then
    // on, so the flush may fail without a reason of its own.
    const int earlier = errno;
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno != 0 ? errno : earlier != 0 ? earlier : EIO;
    std::fprintf(stderr, "velkorin-info: standard output: %s\n", std::strerror(error));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    useBinaryStandardStreams();
    const std::vector<std::string> arguments = commandLineArguments(argc, argv);
    const size_t count = arguments.size();
    if (count == 2 && arguments[1] == "--help") {
        std::fputs(kHelp, stdout);
        return finishOutput();
    }
    if (count == 2 && arguments[1] == "--version") {
        std::printf("velkorin-info (Velkorin) %s\n", VELKORIN_VERSION);
        return finishOutput();
    }
    const bool json = count == 3 && arguments[1] == "--json";
    // A lone "--json" (or any other "--" word) is a mistaken command line, not a file name; a
    // level whose name starts with "--" is given as ./--name.
    if ((count != 2 && !json) || (count == 2 && isOptionLike(arguments[1])))
        return usageError(arguments[0]);
    const std::string& path = arguments[count - 1];
    if (refuseFolder(path)) return 1;
    Level* level = loadLevel(path.c_str());
    // loadLevel has printed why: the system's reason for a file it could not open (where the
    // viewer ends with 0, a script needs to see the failure), or it has ended the program with
    // the loader's own line and exit code.
    if (!level) return 1;
    if (json) {
        writeLevelJson(*level, stdout);
    } else {
        writeLevelSummary(*level, stdout);
    }
    freeLevel(level);
    return finishOutput();
}
