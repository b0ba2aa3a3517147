// The view modes in one place: what each kind of thing the main window can show provides — its
// objects and the stepping through them, what is drawn, its box, centre and fitted distance, its
// overlay lines, its words in the popup menu and its place in the cycle of key M. The display,
// the overlay, the keys and the menu ask the current mode; a new mode is one more entry here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/bounds.h"

struct ViewModeKind {
    int32_t mode;                 // the ViewMode value
    const char* objectWord;       // the menu's "Next %s [+]" and "Previous %s [-]"
    char menuLetter;              // the mark of the menu's mode entry
    const char* selectedStatus;   // the status line when the M cycle enters the mode
    int32_t (*cycleTo)();         // the mode that key M goes to from here
    void (*enterByCycle)();       // what entering by the M cycle sets up (after the status)
    void (*step)(int direction);  // the next (+1) or previous (-1) object, wrapping
    void (*draw)();               // draws what is shown on the current model-view matrix
    void (*fit)();                // viewDistance fitted to what is shown
    int32_t (*bounds)(MeshBounds& out);  // the box the axis labels sit beyond; returns its radius
    void (*centre)(double out[3]);       // the point the camera orbits and looks at
    std::string (*objectLine)();         // the overlay's first line when there is no status
    void (*detailLines)(std::vector<std::string>& lines);  // the overlay's detail lines
    void (*details)();            // key I: what the overlay's detail lines show
    bool ownCamera;               // orbits and fits its own centre: the next mode fits anew
};

// The mode `mode` names; a value that names no mode gets one that shows nothing.
const ViewModeKind& viewModeKind(int32_t mode);
// The mode of viewer.viewMode.
const ViewModeKind& currentViewMode();

// Key '+' and '-' and the menu's Next and Previous: step through the current mode's objects.
void nextObject();
void previousObject();
// Key 'M' and the menu's mode entry: Moveable → Mesh → StaticMesh (when the level has static
// meshes) → Moveable, with the status line naming the new mode; from Room mode to Moveable.
void cycleViewMode();
// viewDistance fitted to what the current mode shows; never below 15.
void fitViewDistance();
