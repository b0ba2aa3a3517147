// One frame of the main window: the orbit camera, the coloured axes with their end labels, what the
// current view mode shows, the overlay and the playback step. The label places and the camera are
// computed by plain code (axisLabels, placeCamera); displayMain issues the GL calls.
#pragma once

#include <cstdint>

#include "viewer/bounds.h"

struct RenderMesh;

struct AxisLabel {
    char sign;  // '-' or '+'
    char axis;  // 'X', 'Y' or 'Z'
    int32_t x, y, z;
};

// Distance of the axis labels beyond the current mesh's box.
int32_t axisLabelGap(double viewDistance);
// The six labels in drawing order (-X, +X, -Y, +Y, -Z, +Z): each just beyond its side of the box,
// and always on its own side of the origin.
void axisLabels(const MeshBounds& bounds, double viewDistance, AxisLabel labels[6]);

// eye and lookAtPoint of the current frame from theta, phi and viewDistance, around the centre of
// the current view mode (the origin for the object modes).
void placeCamera();

// The object drawn in Mesh and StaticMesh modes: currentMesh (set from the static mesh first in
// StaticMesh mode). Null when nothing is to be drawn.
const RenderMesh* singleMeshToDraw();
// Draws it on its own matrix.
void drawSingleMesh();

// The render mesh of a mesh index; null for an index without one.
const RenderMesh* renderMeshOf(int64_t mesh);

void drawAxes();
// One frame into the main window's back buffer: clear, camera, axes, what the mode shows and the
// overlay (which takes the status line). No playback step and no swap: the picture of key P.
void drawMainFrame();
// GLUT display callback of the main window: drawMainFrame, the playback step and the swap.
void displayMain();
