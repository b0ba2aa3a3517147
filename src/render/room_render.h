// Render data of the level's rooms: per room a `RenderMesh` of its quads and triangles in level
// coordinates, shaded by its vertices' light values (model/face_rules.h), and its sprites as
// quads that turn to face the camera (model/sprite_rules.h). Built once for the level of
// the render settings, on demand, and drawn with client vertex arrays through `renderGl` like the
// meshes.
#pragma once

#include <cstdint>

#include "model/sprite_rules.h"
#include "render/render.h"

struct Level;

// One room's drawables. `geometry` is null for a room without a face to draw, `sprites` for one
// without a sprite to draw; a sprite quad's corners are written into sprites->texturedQuadGroup's
// vertex array for each frame's camera.
struct RoomRender {
    RenderMesh* geometry;
    RenderMesh* sprites;     // only texturedQuadGroup, one quad per sprite, sorted by page
    float* spritePositions;  // per sprite quad: the sprite's vertex in level coordinates
    float* spriteOffsets;    // per sprite quad: left, top, right, bottom (SpriteArea::offsets)
};

// Indexed by room number: roomRenderCount records, made by buildRoomRenderData.
extern RoomRender* roomRenders;
extern int32_t roomRenderCount;
extern int32_t roomRenderDataBuilt;

// What the last room build left out: faces by fault, as for meshes (counted in rooms), and sprites.
extern RenderBuildFaults roomBuildFaults;
struct RoomSpriteFaults {
    RenderFaultCount missingVertices;
    RenderFaultCount missingTextures;  // sprite textures the level does not have
    RenderFaultCount missingPages;
};
extern RoomSpriteFaults roomSpriteFaults;

// The page texture the room sprites use: `textureForPage` unless replaced (tests of the build
// without OpenGL put their own here, as they do for faceTextureLookup).
GLuint textureForPage(const RenderSettings& settings, int32_t page);
extern GLuint (*pageTextureLookup)(const RenderSettings& settings, int32_t page);

// Builds the render data of room `roomIndex` of the level; sorts the room's faces by page in
// place, as the mesh build does. Faults are tallied in roomBuildFaults and
// roomSpriteFaults. A room the level lacks gives an empty record.
RoomRender buildRoomRender(const RenderSettings& settings, int32_t roomIndex);
void releaseRoomRender(RoomRender& room);

// Releases the room render data, then builds a record for every room of the level; prints one
// warning line on standard error per kind of fault found ("warning: 3 faces in 1 room refer to
// ..."). Sets roomRenderDataBuilt.
void buildRoomRenderData(const RenderSettings& settings);
void releaseRoomRenderData();

// The record of room `room`; null for a room without one.
const RoomRender* roomRenderOf(int64_t room);

// The warning lines for left-out sprites, as formatRenderFaults gives them for faces.
int formatRoomSpriteFaults(const RoomSpriteFaults& faults, char* text, int size);

// Draws a room's faces shaded by their light values (drawShadedRenderMesh).
void drawRoomGeometry(const RoomRender& room);
// Turns a room's sprite quads to the camera whose screen axes are `right` and `up` (cameraAxes),
// then draws them shaded.
void drawRoomSprites(const RoomRender& room, const float right[3], const float up[3]);
