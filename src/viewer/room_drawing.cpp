// Drawing of a Room-mode scene: room render data by room number, static meshes through the mesh
// render table, items by replaying their pose operations after their placement.
#include "viewer/room_drawing.h"

#include <GL/gl.h>

#include "model/room_scene.h"
#include "render/room_render.h"
#include "viewer/display.h"
#include "viewer/posing.h"
#include "viewer/viewer_state.h"

namespace {

void placeAt(const double camera[16], const Placement& at) {
    glLoadMatrixd(camera);
    glTranslated(at.position[0], at.position[1], at.position[2]);
    if (at.angle != 0.0) glRotated(at.angle, 0.0, 1.0, 0.0);
}

}  // namespace

void drawRoomScene(const RoomScene& scene) {
    glMatrixMode(GL_MODELVIEW);
    GLdouble camera[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, camera);
    const RenderSettings settings = viewerRenderSettings();

    for (int32_t r : scene.rooms) {
        if (const RoomRender* room = roomRenderOf(r)) drawRoomGeometry(*room);
    }
    for (const PlacedStatic& placed : scene.statics) {
        placeAt(camera, placed.at);
        drawRenderMesh(renderMeshOf(placed.mesh), settings);
    }
    for (const PlacedItem& placed : scene.items) {
        placeAt(camera, placed.at);
        replayPoseOps(placed.pose);
    }
    glLoadMatrixd(camera);

    float right[3];
    float up[3];
    cameraAxes(camera, right, up);
    for (int32_t r : scene.rooms) {
        if (const RoomRender* room = roomRenderOf(r)) drawRoomSprites(*room, right, up);
    }
}
