// The shared part of the render-mesh builds: the sort of faces by page and the float arrays.
// Relies on the level's object textures and the zero-filling allocation.
#include "render/face_build.h"

#include <cstdlib>

namespace {

constexpr uint32_t kPageAfterAll = 0x10000;  // sorts faces without an object texture last

// qsort gives its comparison no context, so the object textures of the level being built sit here.
const Level* sortLevel = nullptr;

uint32_t pageOfFace(uint16_t texture) {
    return texture < sortLevel->objectTextureCount ? sortLevel->objectTextures[texture].page
                                                   : kPageAfterAll;
}

template <typename Face>
int compareFacePages(const void* a, const void* b) {
    const uint32_t pageA = pageOfFace(static_cast<const Face*>(a)->texture);
    const uint32_t pageB = pageOfFace(static_cast<const Face*>(b)->texture);
    return (pageA > pageB) - (pageA < pageB);
}

template <typename Face>
void sortByPage(const Level& level, Face* faces, int32_t count) {
    if (faces == nullptr || count <= 1) return;
    sortLevel = &level;
    std::qsort(faces, static_cast<size_t>(count), sizeof(Face), compareFacePages<Face>);
    sortLevel = nullptr;
}

}  // namespace

void sortFacesByPage(const Level& level, Quad* faces, int32_t count) {
    sortByPage(level, faces, count);
}

void sortFacesByPage(const Level& level, Triangle* faces, int32_t count) {
    sortByPage(level, faces, count);
}

float* allocFloats(size_t count) { return static_cast<float*>(allocZeroed(sizeof(float) * count)); }
