// Room mode: a room of the level, or the whole level, with the static meshes and items placed in
// it, under the orbit camera. Its entry in the table of view modes, and the operations of its keys:
// R enters and leaves it, L switches between the room and the whole level, F swaps the rooms that
// have an alternate for it. The scene (model/room_scene.h) is rebuilt when what it shows changes;
// the rooms' render data is built on the first entry, so a start-up that never shows a room pays
// nothing for them.
#pragma once

#include "viewer/view_modes.h"

struct RoomScene;

extern const ViewModeKind roomViewMode;

// Key R and the menu's Room Mode: enters Room mode from the mode shown, or leaves it for the mode
// it was entered from.
void toggleRoomMode();
// Key L: the whole level, or the current room again.
void toggleWholeLevel();
// Key F: rooms that have an alternate show it, or their normal state again.
void swapAlternates();

// The scene of the current room mode settings, built when they changed since the last call.
const RoomScene& currentRoomScene();
