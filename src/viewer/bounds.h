// The size of what is shown: the bounding box and radius of a mesh, and the fits of the camera's
// distance to a mesh and to a moveable. Plain code over the loaded level and the viewer state.
#pragma once

#include <cstdint>

struct Mesh;

// minX, maxX, minY, maxY, minZ, maxZ.
struct MeshBounds {
    int32_t minX, maxX, minY, maxY, minZ, maxZ;
};

// Bounds of a mesh's vertices and its radius. A mesh without vertices (or no mesh) keeps the start
// values 99999999 / -99999999 in its box and has radius 0.
int32_t meshBoundsOf(const Mesh* mesh, MeshBounds& out);

// Bounds and radius of the mesh `currentMesh` of the loaded level; one outside the mesh table
// counts as a mesh without vertices.
int32_t meshBounds(MeshBounds& out);

// viewDistance three times the radius of `currentMesh`, never below 15: the fit of a single mesh.
void fitToCurrentMesh();
// The fit of the selected moveable: the summed radii of its meshes (times 0.8 beyond five meshes)
// when it has more than one, else fitToCurrentMesh; never below 15. Leaves `currentMesh` on the
// moveable's first mesh.
void fitToSelectedMoveable();
