// Drawing of one room's render data: its geometry shaded by its light values, and its sprite quads
// turned to the camera, their corners written into the arrays the build made for them (nothing is
// allocated while drawing). Every GL call goes through `renderGl`, by way of the shaded drawing.
#include "render/room_render.h"

void drawRoomGeometry(const RoomRender& room) { drawShadedRenderMesh(room.geometry); }

void drawRoomSprites(const RoomRender& room, const float right[3], const float up[3]) {
    if (room.sprites == nullptr) return;
    TexturedFaceGroup& quads = room.sprites->texturedQuadGroup;
    for (int32_t k = 0; k < quads.faceCount; ++k) {
        spriteCorners(room.spritePositions + k * 3, room.spriteOffsets + k * 4, right, up,
                      quads.vertexArray + k * 12);
    }
    drawShadedRenderMesh(room.sprites);
}
