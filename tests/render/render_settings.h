// The render settings the render tests build and draw with: one record, as the viewer keeps its
// own, which each test sets to the level and switches it needs.
#pragma once

#include "render/render.h"

namespace rendertest {
inline RenderSettings renderSettings;
}  // namespace rendertest
