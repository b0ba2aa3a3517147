// The one place where the level reader turns a failure into either an exception (during a load,
// so that the loading entry can release the partial level) or a message and an exit code.
// Relies only on the C and C++ standard libraries.
#include "level/failure.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
bool unwindOnFailure = false;
}

void failLoad(int exitCode, const std::string& message) {
    if (unwindOnFailure) throw LoadFailure{message, exitCode};
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(exitCode);
}

void refuseLevel(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    failLoad(2, line);
}

LoadFailureScope::LoadFailureScope() : previous(unwindOnFailure) { unwindOnFailure = true; }

LoadFailureScope::~LoadFailureScope() { unwindOnFailure = previous; }
