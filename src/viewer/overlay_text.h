// The overlay's lines are made by printf formats, each cut to what a line of the overlay holds.
#pragma once

#include <string>

#include "platform/printf_check.h"

// printf into one overlay line, cut at 255 characters.
std::string formattedLine(const char* format, ...) VELKORIN_PRINTF_CHECK(1, 2);
