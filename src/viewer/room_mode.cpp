// Room mode over the viewer state's room fields, the room scene and its drawing, the rooms' render
// data and the overlay's room lines.
#include "viewer/room_mode.h"

#include <cmath>
#include <cstdio>

#include "model/level_access.h"
#include "model/room_scene.h"
#include "render/room_render.h"
#include "viewer/overlay.h"
#include "viewer/room_drawing.h"
#include "viewer/room_overlay.h"
#include "viewer/status_line.h"
#include "viewer/viewer_events.h"
#include "viewer/viewer_state.h"

namespace {

// Room for an item's pose on the model-view stack: OpenGL gives every context at least 32
// matrices, and the display draws the scene one matrix deep.
constexpr int32_t kSceneStackRoom = 30;

// The scene last built. currentRoomScene rebuilds it only when sceneBuilt is false, the level
// pointer differs from sceneLevel, or the request has changed.
RoomScene scene;
const Level* sceneLevel = nullptr;
bool sceneBuilt = false;

// Turns the viewer's int flags into the request's bools. stackRoom is always kSceneStackRoom, so
// item poses are cut to what the display's stack leaves free.
RoomSceneRequest currentRequest() {
    RoomSceneRequest request;
    request.room = viewer.currentRoom;
    request.wholeLevel = viewer.wholeLevel != 0;
    request.alternatesSwapped = viewer.alternatesSwapped != 0;
    request.laraRemap = viewer.laraRemap != 0;
    request.stackRoom = kSceneStackRoom;
    return request;
}

// Every field that currentRequest sets is compared here, so a change to the room, the whole-level
// switch, the alternate swap or the Lara re-mapping forces a rebuild.
bool sameRequest(const RoomSceneRequest& a, const RoomSceneRequest& b) {
    return a.room == b.room && a.wholeLevel == b.wholeLevel &&
           a.alternatesSwapped == b.alternatesSwapped && a.laraRemap == b.laraRemap &&
           a.stackRoom == b.stackRoom;
}

// Zero without a level, so stepRoom is given an empty count instead.
int32_t roomCount() { return viewer.level != nullptr ? viewer.level->roomCount : 0; }

// Reading currentRoomScene after the step rebuilds the scene for the new room, so the distance is
// fitted to that room.
void stepRooms(int direction) {
    viewer.currentRoom = stepRoom(viewer.currentRoom, direction, roomCount());
    viewer.viewDistance = currentRoomScene().fitDistance;
}

void drawRooms() {
    // Render data is built while roomRenderDataBuilt is zero, so the first draw pays for it.
    if (roomRenderDataBuilt == 0) buildRoomRenderData(viewerRenderSettings());
    drawRoomScene(currentRoomScene());
}

void fitRooms() { viewer.viewDistance = currentRoomScene().fitDistance; }

// The box for the axis labels, in whole level units.
int32_t roomBounds(MeshBounds& out) {
    // An empty box gets the same answer as a missing mesh. Otherwise the minimums are floored and
    // the maximums ceiled, so the whole-unit box covers the scene.
    const SceneBox& box = currentRoomScene().bounds;
    if (box.empty) return meshBoundsOf(nullptr, out);
    out = {int32_t(std::floor(box.min[0])), int32_t(std::ceil(box.max[0])),
           int32_t(std::floor(box.min[1])), int32_t(std::ceil(box.max[1])),
           int32_t(std::floor(box.min[2])), int32_t(std::ceil(box.max[2]))};
    // The radius is half the box's diagonal, truncated: a box of 3 by 4 by 0 has a diagonal of 5
    // and a radius of 2.
    const double dx = box.max[0] - box.min[0], dy = box.max[1] - box.min[1],
                 dz = box.max[2] - box.min[2];
    return int32_t(std::sqrt(dx * dx + dy * dy + dz * dz) / 2);
}

void roomCentre(double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = currentRoomScene().centre[i];
}

std::string roomLine() { return roomSceneTitle(viewer.level, currentRoomScene()); }

void roomLines(std::vector<std::string>& lines) {
    for (std::string& line :
         roomSceneDetailLines(viewer.level, currentRoomScene(), viewer.roomLights != 0)) {
        lines.push_back(std::move(line));
    }
    cameraDetailLines(lines);
}

// Key I in Room mode steps through the details, the details with the room's lights, and the
// first line alone.
void roomDetails() {
    // Details without lights go to lights, and details with lights turn both off. Details that are
    // off turn back on, leaving roomLights as it was.
    if (viewer.showDetails != 0 && viewer.roomLights == 0) {
        viewer.roomLights = 1;
    } else if (viewer.showDetails != 0) {
        viewer.showDetails = 0;
        viewer.roomLights = 0;
    } else {
        viewer.showDetails = 1;
    }
}

int32_t toMoveable() { return ViewModeMoveable; }

void enterByCycle() {}

int32_t currentRoomIndex() {
    // Gives -1 when the current room is not one the level has.
    return roomAt(viewer.level, viewer.currentRoom) != nullptr ? viewer.currentRoom : -1;
}

void showRoom(int32_t index) {
    // An index the level has no room for leaves both the room and the distance unchanged.
    if (roomAt(viewer.level, index) == nullptr) return;
    viewer.currentRoom = index;
    fitRooms();
}

}  // namespace

// ownCamera is true, so cycleViewMode refits whichever mode comes next.
const ViewModeKind roomViewMode = {
    ViewModeRoom,     "room",       'r',        "Room Mode Selected",
    toMoveable,       enterByCycle, stepRooms,  drawRooms,
    fitRooms,         roomBounds,   roomCentre, roomLine,
    roomLines,        roomDetails,  true,       roomRows,
    currentRoomIndex, showRoom,
};

const RoomScene& currentRoomScene() {
    const RoomSceneRequest request = currentRequest();
    // A request equal to the stored one on the same level returns the cached scene. Otherwise
    // buildRoomScene refills it in place.
    if (!sceneBuilt || sceneLevel != viewer.level || !sameRequest(scene.request, request)) {
        buildRoomScene(viewer.level, request, scene);
        sceneLevel = viewer.level;
        sceneBuilt = true;
    }
    return scene;
}

void toggleRoomMode() {
    // Leaving goes back to modeBeforeRoom and refits for it, because the distance was fitted to
    // rooms.
    if (viewer.viewMode == ViewModeRoom) {
        const ViewModeKind& back = viewModeKind(viewer.modeBeforeRoom);
        viewer.viewMode = back.mode;
        setStatus(back.selectedStatus);
        back.fit();
        announce(ViewerChange::ObjectShown);
        return;
    }
    viewer.modeBeforeRoom = currentViewMode().mode;
    viewer.viewMode = ViewModeRoom;
    // A room past the level's end starts over at 0: room 90 in an 84-room level becomes room 0.
    if (viewer.currentRoom >= roomCount()) viewer.currentRoom = 0;
    setStatus(roomViewMode.selectedStatus);
    fitRooms();
    announce(ViewerChange::ObjectShown);
}

void toggleWholeLevel() {
    viewer.wholeLevel = viewer.wholeLevel != 0 ? 0 : 1;
    setStatus(viewer.wholeLevel != 0 ? "Whole Level" : "Single Room");
    // A single room and the whole level need different distances, so the switch refits.
    fitRooms();
}

void swapAlternates() {
    // There is no refit here. The next currentRoomScene call rebuilds the scene because
    // alternatesSwapped is part of the request.
    viewer.alternatesSwapped = viewer.alternatesSwapped != 0 ? 0 : 1;
    setStatus(viewer.alternatesSwapped != 0 ? "Alternate Rooms" : "Normal Rooms");
}
