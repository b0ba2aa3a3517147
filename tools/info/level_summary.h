// A one-line summary of every table of a `Level`, after a line naming its generation: what
// `velkorin-info LEVEL` prints. Relies on level.h only.
#pragma once

#include <cstdio>

#include "level/level.h"

void writeLevelSummary(const Level& level, std::FILE* out);
