// The process-wide viewer state and the camera reset shared by start-up, the menu and the keys.
#include "viewer/viewer_state.h"

#include "render/render.h"

ViewerState viewer;

void resetCamera() {
    viewer.viewDistance = 1536.0;
    viewer.theta = kPi * 0.25;
    viewer.phi = kPi * 0.1388888888888889;
}

RenderSettings viewerRenderSettings() {
    RenderSettings settings;
    settings.level = viewer.level;
    settings.fastSettings = viewer.fastSettings != 0;
    settings.perVertexLighting = viewer.perVertexLighting != 0;
    return settings;
}
