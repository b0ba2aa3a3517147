// Drawing of a Room-mode scene (model/room_scene.h) with OpenGL: the drawn rooms' faces, the
// static meshes and items placed in them, and the rooms' sprites turned to the camera. Relies on
// the room render data (render/room_render.h), the meshes' render data and the replay of pose
// operations (viewer/posing.h).
#pragma once

struct RoomScene;

// Draws `scene` under the current model-view matrix, which must be the camera's (the sprites turn
// to its axes). The matrix is read once and loaded again before each placed object and at the
// end, so placing costs no room on the matrix stack; each item's pose keeps within the stack room
// its scene was built with. Rooms come first, then statics and items, then the sprites, whose
// cut-outs blend over what is behind them. Allocates nothing. Needs buildRoomRenderData and
// buildRenderData done for the level the scene was built from.
void drawRoomScene(const RoomScene& scene);
