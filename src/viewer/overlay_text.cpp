/*
 * Formats printf-style arguments into a 256-byte buffer; results beyond 255 characters are cut.
 */
#include "viewer/overlay_text.h"

#include <cstdarg>
#include <cstdio>

std::string formattedLine(const char* format, ...) {
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return line;
}
