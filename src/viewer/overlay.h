// The information overlay in the main window's top-left corner: the one-shot status line or the
// object line, and the detail lines (centre, bounds, camera, owner and placement of the current
// mesh). The lines are formatted by plain code; drawOverlay only places them with GL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Level;

constexpr int kOverlayLineSize = 256;

// Owner lines of the current mesh: the moveable or static mesh it belongs to, and where the level
// first places that object. Returns 1 when an owner was found, else 0 (both lines empty).
int describeCurrentMesh(char line1[kOverlayLineSize], char line2[kOverlayLineSize]);

// The first moveable (in table order) whose meshes hold mesh `mesh`; -1 for none.
int64_t firstMoveableOwning(const Level* level, int64_t mesh);

// "Object: Wolf (id 7)", the common name of moveable `moveable`'s object; no line for a moveable
// whose object has no name, or for no moveable.
void objectNameLine(std::vector<std::string>& lines, int64_t moveable);

// The object lines of the object modes: "Mesh %d", "StaticMesh %d", "Moveable %d" (with
// " (Lara Remapped)" for moveable 0 of a TR3/TR4 level while the re-mapping is on).
std::string meshObjectLine();
std::string staticMeshObjectLine();
std::string moveableObjectLine();

// The camera's lines: ViewDistance, Theta and Phi.
void cameraDetailLines(std::vector<std::string>& lines);
// The object modes' detail lines: the current mesh's centre, its box (MinMax) when asked for, the
// camera, and the owner lines of describeCurrentMesh. Moveables show no box: the walk over the
// mesh's vertices is left out of their frames.
void objectDetailLines(std::vector<std::string>& lines, bool withMinMax);

// The first line: the status text when there is one, else the current mode's object line.
std::string overlayFirstLine(const char* status);

// The current mode's detail lines in their order, without the ones that are left out.
std::vector<std::string> overlayDetailLines();

// Draws the overlay into the main window (current GL context).
void drawOverlay(const char* status);
