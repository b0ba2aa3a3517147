// The view modes in one place: what each kind of thing the main window can show provides — its
// objects and the stepping through them, what is drawn, its box, centre and fitted distance, its
// overlay lines, its words in the popup menu, its place in the cycle of key M and its lines in the
// Objects window. The display, the overlay, the keys, the menu and the Objects window ask the
// current mode; a new mode is one more entry here. Changes of what is shown are announced
// (viewer/viewer_events.h), so that the windows listing the objects follow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/bounds.h"
#include "viewer/object_rows.h"

struct Level;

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
    std::vector<ObjectRow> (*objectRows)(const Level* level);  // the Objects window's lines
    int32_t (*currentObject)();         // index of the object shown among them; -1 for none
    void (*showObject)(int32_t index);  // shows object `index` as stepping would reach it
};

// The mode `mode` names; a value that names no mode gets one that shows nothing.
const ViewModeKind& viewModeKind(int32_t mode);
// The mode of viewer.viewMode.
const ViewModeKind& currentViewMode();

// Key '+' and '-' and the menu's Next and Previous: step through the current mode's objects.
void nextObject();
void previousObject();
// The Objects window's click and Enter: shows object `index` of the current mode as + and -
// would reach it; an index outside the mode's table changes nothing.
void showObjectOfMode(int32_t index);
// The panel's moveable slider: moveable `index` selected (in any mode), its base frame, its
// animations counted, its first mesh current and the distance fitted to what the mode shows.
void selectMoveable(int32_t index);
// The panel's Play: Moveable mode on a moveable that exists (selectedObject back to 0 when it is
// none), fitted anew when the mode left has a camera of its own.
void enterMoveableModeToPlay();
// Key 'M' and the menu's mode entry: Moveable → Mesh → StaticMesh (when the level has static
// meshes) → Moveable, with the status line naming the new mode; from Room mode to Moveable.
void cycleViewMode();
// viewDistance fitted to what the current mode shows; never below 15.
void fitViewDistance();
