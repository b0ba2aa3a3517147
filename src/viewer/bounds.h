// The size of what is shown: the bounding box and radius of a mesh, and the fit of the camera's
// distance to the selected object. Plain code over the loaded level and the viewer state.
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

// viewDistance from the selected object's size: the summed radii of a moveable of several meshes
// (times 0.8 beyond five meshes), else three times the current mesh's radius; never below 15.
void fitViewDistance();
