// Next and previous object by mode, and the mode cycle, over the viewer state and the level's
// mesh, static mesh and moveable tables; an empty table in the current mode has nothing to step.
#include "ui/objects.h"

#include <cstdint>

#include "ui/status_line.h"
#include "viewer/animation.h"
#include "viewer/bounds.h"
#include "viewer/level_access.h"
#include "viewer/viewer_state.h"

namespace {

void showStaticMesh() {
    if (const StaticMesh* entry = staticMeshAt(viewer.level, viewer.selectedObject)) {
        viewer.currentMesh = entry->mesh;
    }
}

// Steps `index` by one in `direction` through a table of `count` entries, wrapping at both ends.
int32_t stepIndex(int64_t index, int direction, uint32_t count) {
    if (direction > 0) return int32_t((index + 1) % int64_t(count));
    const int64_t previous = index - 1;
    return int32_t(previous < 0 ? int64_t(count) - 1 : previous);
}

void stepObject(int direction) {
    const Level* level = viewer.level;
    if (level == nullptr) return;
    switch (viewer.viewMode) {
        case ViewModeMesh:
            if (level->meshCount == 0) return;
            viewer.currentMesh = stepIndex(viewer.currentMesh, direction, level->meshCount);
            fitViewDistance();
            break;
        case ViewModeStaticMesh:
            if (level->staticMeshCount == 0) return;
            viewer.selectedObject =
                stepIndex(viewer.selectedObject, direction, level->staticMeshCount);
            showStaticMesh();
            fitViewDistance();
            break;
        case ViewModeMoveable:
            if (level->moveableCount == 0) return;
            viewer.selectedObject =
                stepIndex(viewer.selectedObject, direction, level->moveableCount);
            rewindToMoveableFrame();
            countMoveableAnimations();
            break;
        default: break;
    }
}

}  // namespace

void nextObject() { stepObject(+1); }

void previousObject() { stepObject(-1); }

void cycleViewMode() {
    const Level* level = viewer.level;
    const uint32_t staticCount = level != nullptr ? level->staticMeshCount : 0;
    if (viewer.viewMode == ViewModeMoveable) {
        viewer.viewMode = ViewModeMesh;
        setStatus("Mesh Mode Selected");
        fitViewDistance();
    } else if (viewer.viewMode == ViewModeMesh && staticCount != 0) {
        viewer.viewMode = ViewModeStaticMesh;
        setStatus("StaticMesh Mode Selected");
        if (uint32_t(viewer.selectedObject) >= staticCount) viewer.selectedObject = 0;
        showStaticMesh();
        fitViewDistance();
    } else {
        viewer.viewMode = ViewModeMoveable;
        setStatus("Moveable Mode Selected");
        clampSelectedMoveable();
    }
}
