// The whole `Level` as JSON: every field and record after the reader's conversions, keyed by the
// field names of the Level record; tables as arrays (of objects for named records, of numbers for
// blobs and word tables, of byte arrays for records stored as read); absent tables as null.
// Moveables and items also carry "name" and "kind" where their object has a common name. Relies on
// level.h and the object names (model/object_names.h).
#pragma once

#include <cstdio>

#include "level/level.h"

void writeLevelJson(const Level& level, std::FILE* out);
