// The table of view modes: Mesh, Moveable and StaticMesh, each made of the operations that show
// it (display, posing, bounds, overlay, animation), Room mode (viewer/room_mode.h), and a mode for
// values that name none; the object stepping and the mode cycle that keys and menu share. Relies
// on the viewer state and the loaded level's mesh, static mesh and moveable tables.
#include "viewer/view_modes.h"

#include "model/level_access.h"
#include "viewer/animation.h"
#include "viewer/display.h"
#include "viewer/overlay.h"
#include "viewer/posing.h"
#include "viewer/room_mode.h"
#include "viewer/status_line.h"
#include "viewer/viewer_events.h"
#include "viewer/viewer_state.h"

namespace {

// Steps `index` by one in `direction` through a table of `count` entries, wrapping at both ends.
int32_t stepIndex(int64_t index, int direction, uint32_t count) {
    if (direction > 0) return int32_t((index + 1) % int64_t(count));
    const int64_t previous = index - 1;
    return int32_t(previous < 0 ? int64_t(count) - 1 : previous);
}

uint32_t staticMeshCount() { return viewer.level != nullptr ? viewer.level->staticMeshCount : 0; }

void showStaticMesh() {
    if (const StaticMesh* entry = staticMeshAt(viewer.level, viewer.selectedObject)) {
        viewer.currentMesh = entry->mesh;
    }
}

// The current object of a mode whose objects are numbered by `index`, or -1 when `index` names
// none of the `count` objects.
int32_t objectIndexIn(int64_t index, int64_t count) {
    return index >= 0 && index < count ? int32_t(index) : -1;
}

// ---- what the object modes share ----------------------------------------------------------------

void origin(double out[3]) { out[0] = out[1] = out[2] = 0.0; }

// Under the owner lines, the name of the moveable that owns the mesh shown.
void linesWithBounds(std::vector<std::string>& lines) {
    objectDetailLines(lines, true);
    objectNameLine(lines, firstMoveableOwning(viewer.level, viewer.currentMesh));
}

// Moveable mode: the name of the moveable shown.
void linesWithoutBounds(std::vector<std::string>& lines) {
    objectDetailLines(lines, false);
    objectNameLine(lines, viewer.selectedObject);
}

void nothing() {}

void noStep(int) {}

std::string noLine() { return std::string(); }

int32_t toMoveable() { return ViewModeMoveable; }

void toggleDetails() { viewer.showDetails = 1 - viewer.showDetails; }

std::vector<ObjectRow> noRows(const Level*) { return {}; }

int32_t noObject() { return -1; }

void showNothing(int32_t) {}

// ---- Mesh mode ----------------------------------------------------------------------------------

void showMeshAt(int32_t index) {
    viewer.currentMesh = index;
    fitToCurrentMesh();
}

void stepMesh(int direction) {
    if (viewer.level == nullptr || viewer.level->meshCount == 0) return;
    showMeshAt(stepIndex(viewer.currentMesh, direction, viewer.level->meshCount));
}

void showMesh(int32_t index) {
    if (meshAt(viewer.level, index) != nullptr) showMeshAt(index);
}

int32_t currentMeshIndex() {
    return objectIndexIn(viewer.currentMesh, viewer.level != nullptr ? viewer.level->meshCount : 0);
}

int32_t fromMesh() { return staticMeshCount() != 0 ? ViewModeStaticMesh : ViewModeMoveable; }

// ---- StaticMesh mode ----------------------------------------------------------------------------

void showStaticMeshAt(int32_t index) {
    viewer.selectedObject = index;
    showStaticMesh();
    fitToCurrentMesh();
}

void stepStaticMesh(int direction) {
    if (staticMeshCount() == 0) return;
    showStaticMeshAt(stepIndex(viewer.selectedObject, direction, staticMeshCount()));
}

void showStaticMeshOf(int32_t index) {
    if (staticMeshAt(viewer.level, index) != nullptr) showStaticMeshAt(index);
}

int32_t currentStaticMeshIndex() { return objectIndexIn(viewer.selectedObject, staticMeshCount()); }

void enterStaticMesh() {
    if (uint32_t(viewer.selectedObject) >= staticMeshCount()) viewer.selectedObject = 0;
    showStaticMesh();
    fitToCurrentMesh();
}

// ---- Moveable mode ------------------------------------------------------------------------------

void showMoveableAt(int32_t index) {
    viewer.selectedObject = index;
    rewindToMoveableFrame();
    countMoveableAnimations();
}

void stepMoveable(int direction) {
    if (viewer.level == nullptr || viewer.level->moveableCount == 0) return;
    showMoveableAt(stepIndex(viewer.selectedObject, direction, viewer.level->moveableCount));
}

void showMoveable(int32_t index) {
    if (moveableAt(viewer.level, index) != nullptr) showMoveableAt(index);
}

int32_t currentMoveableIndex() {
    return objectIndexIn(viewer.selectedObject,
                         viewer.level != nullptr ? viewer.level->moveableCount : 0);
}

// ---- the table ----------------------------------------------------------------------------------

const ViewModeKind kMeshMode = {
    ViewModeMesh,     "mesh",           'm',      "Mesh Mode Selected",
    fromMesh,         fitToCurrentMesh, stepMesh, drawSingleMesh,
    fitToCurrentMesh, meshBounds,       origin,   meshObjectLine,
    linesWithBounds,  toggleDetails,    false,    meshRows,
    currentMeshIndex, showMesh,
};

const ViewModeKind kMoveableMode = {
    ViewModeMoveable,
    "moveable",
    'v',
    "Moveable Mode Selected",
    [] { return int32_t(ViewModeMesh); },
    clampSelectedMoveable,
    stepMoveable,
    poseMoveable,
    fitToSelectedMoveable,
    meshBounds,
    origin,
    moveableObjectLine,
    linesWithoutBounds,
    toggleDetails,
    false,
    moveableRows,
    currentMoveableIndex,
    showMoveable,
};

const ViewModeKind kStaticMeshMode = {
    ViewModeStaticMesh,
    "static mesh",
    's',
    "StaticMesh Mode Selected",
    toMoveable,
    enterStaticMesh,
    stepStaticMesh,
    drawSingleMesh,
    fitToCurrentMesh,
    meshBounds,
    origin,
    staticMeshObjectLine,
    linesWithBounds,
    toggleDetails,
    false,
    staticMeshRows,
    currentStaticMeshIndex,
    showStaticMeshOf,
};

// A viewMode value that names no mode shows nothing, steps nothing, and M leads to Moveable.
const ViewModeKind kNoMode = {
    -1,      "static mesh",    's',        "",          toMoveable, nothing,         noStep,
    nothing, fitToCurrentMesh, meshBounds, origin,      noLine,     linesWithBounds, toggleDetails,
    false,   noRows,           noObject,   showNothing,
};

}  // namespace

const ViewModeKind& viewModeKind(int32_t mode) {
    switch (mode) {
        case ViewModeMesh: return kMeshMode;
        case ViewModeMoveable: return kMoveableMode;
        case ViewModeStaticMesh: return kStaticMeshMode;
        case ViewModeRoom: return roomViewMode;
        default: return kNoMode;
    }
}

const ViewModeKind& currentViewMode() { return viewModeKind(viewer.viewMode); }

void nextObject() {
    currentViewMode().step(+1);
    announce(ViewerChange::ObjectShown);
}

void previousObject() {
    currentViewMode().step(-1);
    announce(ViewerChange::ObjectShown);
}

void showObjectOfMode(int32_t index) {
    currentViewMode().showObject(index);
    announce(ViewerChange::ObjectShown);
}

void selectMoveable(int32_t index) {
    viewer.selectedObject = index;
    rewindToMoveableFrame();
    countMoveableAnimations();
    if (const Moveable* moveable = moveableAt(viewer.level, index)) {
        viewer.currentMesh = moveable->startingMesh;
    }
    fitViewDistance();
    announce(ViewerChange::ObjectShown);
}

void enterMoveableModeToPlay() {
    const bool ownCamera = currentViewMode().ownCamera;
    viewer.viewMode = ViewModeMoveable;
    clampSelectedMoveable();
    if (ownCamera) fitViewDistance();
    announce(ViewerChange::ObjectShown);
}

void cycleViewMode() {
    const ViewModeKind& left = currentViewMode();
    const ViewModeKind& next = viewModeKind(left.cycleTo());
    viewer.viewMode = next.mode;
    setStatus(next.selectedStatus);
    next.enterByCycle();
    // A camera fitted to rooms would show a model as a speck.
    if (left.ownCamera) next.fit();
    announce(ViewerChange::ObjectShown);
}

void fitViewDistance() { currentViewMode().fit(); }
