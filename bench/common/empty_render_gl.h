// A render call table whose GL calls do nothing: the benchmarks time the program's own work of a
// frame with it, apart from what the driver does with the calls.
#pragma once

#include "render/render.h"

namespace benchgoals {

namespace emptygl {
inline void capability(GLenum) {}
inline void colour(const GLfloat*) {}
inline void pointer(GLint, GLenum, GLsizei, const GLvoid*) {}
inline void normalPointer(GLenum, GLsizei, const GLvoid*) {}
inline void bind(GLenum, GLuint) {}
inline void draw(GLenum, GLint, GLsizei) {}
}  // namespace emptygl

inline RenderGl emptyRenderGl() {
    using namespace emptygl;
    return RenderGl{capability, capability,    capability, capability, colour, colour,
                    pointer,    normalPointer, pointer,    pointer,    bind,   draw};
}

}  // namespace benchgoals
