// The one-shot status line: keys, menu choices and mode changes leave a message in
// viewer.statusText, which the next frame shows once in place of the object line. Relies on the
// viewer state.
#pragma once

#include <cstdio>

#include "viewer/viewer_state.h"

// Copies a message into the status line (cut to its size), replacing what was there.
inline void setStatus(const char* text) {
    std::snprintf(viewer.statusText, sizeof viewer.statusText, "%s", text);
}
