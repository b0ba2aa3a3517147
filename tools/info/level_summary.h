// A one-line summary of every table of a `Level`, after a line naming its generation: what
// `velkorin-info LEVEL` prints; moveables and items with their object ids and common names.
// Relies on level.h and the object names (model/object_names.h).
#pragma once

#include <cstdio>

#include "level/level.h"

void writeLevelSummary(const Level& level, std::FILE* out);
