// Bounding boxes and radii of meshes and the fit of viewDistance to the selected object, over the
// level's mesh and moveable tables (through the checked lookups) and the viewer state.
#include "viewer/bounds.h"

#include <cmath>
#include <cstdlib>

#include "model/level_access.h"
#include "viewer/camera.h"
#include "viewer/viewer_state.h"

int32_t meshBoundsOf(const Mesh* mesh, MeshBounds& out) {
    int32_t minX = 99999999, minY = 99999999, minZ = 99999999;
    int32_t maxX = -99999999, maxY = -99999999, maxZ = -99999999;
    const int count = (mesh != nullptr && mesh->vertices != nullptr) ? mesh->vertexCount : 0;
    for (int i = 0; i < count; ++i) {
        const Vertex16& v = mesh->vertices[i];
        if (v.x < minX) minX = v.x;
        if (v.x > maxX) maxX = v.x;
        if (v.y < minY) minY = v.y;
        if (v.y > maxY) maxY = v.y;
        if (v.z < minZ) minZ = v.z;
        if (v.z > maxZ) maxZ = v.z;
    }
    out = {minX, maxX, minY, maxY, minZ, maxZ};
    // The start values would overflow the squares below; an empty box has no extent at all.
    if (count <= 0) return 0;
    const int32_t ex = maxX > std::abs(minX) ? maxX : std::abs(minX);
    const int32_t ey = maxY > std::abs(minY) ? maxY : std::abs(minY);
    const int32_t ez = maxZ > std::abs(minZ) ? maxZ : std::abs(minZ);
    // Each square fits 32 bits for 16-bit coordinates; their sum may not, so it is a double.
    const double sum = double(ex * ex) + double(ey * ey) + double(ez * ez);
    return int32_t(std::sqrt(sum));
}

int32_t meshBounds(MeshBounds& out) {
    return meshBoundsOf(meshAt(viewer.level, viewer.currentMesh), out);
}

void fitToCurrentMesh() {
    MeshBounds bounds;
    viewer.viewDistance = atLeastMinDistance(3.0 * meshBounds(bounds));
}

void fitToSelectedMoveable() {
    const Moveable* moveable = moveableAt(viewer.level, viewer.selectedObject);
    if (moveable == nullptr || moveable->meshCount <= 1) {
        fitToCurrentMesh();
        return;
    }
    MeshBounds bounds;
    double sum = 0.0;
    for (int i = 0; i < moveable->meshCount; ++i) {
        viewer.currentMesh = moveable->startingMesh + i;
        sum += meshBounds(bounds);
    }
    if (moveable->meshCount > 5) sum *= 0.8;
    viewer.viewDistance = atLeastMinDistance(sum);
    viewer.currentMesh = moveable->startingMesh;
}
