// The overlay's lines are made by printf formats, each cut to what a line of the overlay holds.
#pragma once

#include <string>

// printf into one overlay line, cut at 255 characters.
std::string formattedLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
