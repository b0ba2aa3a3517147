// How the level reader gives up: every refusal, short read and failed allocation goes through
// failLoad, which unwinds to the loading entry while a load is running and otherwise prints the
// message and ends the program with its exit code.
#pragma once

#include <string>

#include "platform/printf_check.h"

// Thrown by failLoad while a load is running; the loading entry catches it and frees what it built.
struct LoadFailure {
    std::string message;  // one line, without its newline
    int exitCode;         // 1 for memory, 2 for a damaged file
};

[[noreturn]] void failLoad(int exitCode, const std::string& message);

// printf-style message for a damaged file (exit code 2).
[[noreturn]] void refuseLevel(const char* format, ...) VELKORIN_PRINTF_CHECK(1, 2);

// While one of these lives, failLoad throws instead of ending the program.
class LoadFailureScope {
public:
    LoadFailureScope();
    ~LoadFailureScope();
    LoadFailureScope(const LoadFailureScope&) = delete;
    LoadFailureScope& operator=(const LoadFailureScope&) = delete;

private:
    bool previous;
};
