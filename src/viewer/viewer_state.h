// The viewer's one process-wide record: what is shown, the orbit camera, the animation being
// played, the display switches, the one-shot status line, the pointer and the two GLUT windows.
// Plain data, touched only on the GLUT thread. The camera changes in ui/keys.cpp, ui/mouse.cpp,
// resetCamera and the fit (viewer/bounds.cpp); the animation fields in viewer/animation.cpp and
// the panel's callbacks (ui/panel.cpp), frameBlend only through the game-speed step and
// dropFrameBlend (viewer/animation.cpp); selection and mode in viewer/view_modes.cpp, the panel and
// clampSelectedMoveable (viewer/animation.cpp).
#pragma once

#include <cstdint>

#include "model/view_limits.h"

struct Level;

enum ViewMode : int32_t {
    ViewModeMesh = 0,
    ViewModeMoveable = 1,
    ViewModeStaticMesh = 2,
    ViewModeRoom = 3,  // a room, or the whole level, with what is placed in it (key R)
};

constexpr int kStatusTextSize = 128;

struct ViewerState {
    // Selection
    Level* level = nullptr;
    int32_t viewMode = ViewModeMoveable;
    int32_t currentMesh = 0;
    int32_t selectedObject = 0;

    // Camera
    double theta = 0.0;
    double phi = 0.0;
    double viewDistance = 1536.0;
    float eye[3] = {0, 0, 0};
    float lookAtPoint[3] = {0, 0, 0};
    double modelviewMatrix[16] = {};
    double projectionMatrix[16] = {};
    int32_t viewport[4] = {};

    // Animation (frame positions are word indexes into the level's frames)
    int32_t currentAnimation = -1;
    int32_t moveableAnimationCount = -1;
    int32_t currentFrame = -1;
    int32_t animationFrameCount = -1;
    int32_t firstFrameWord = 0;
    int32_t endFrameWord = 0;
    int32_t frameStep = 0;
    int32_t frameWord = 0;
    int32_t lastFrameWord = 0;
    int16_t referenceOffset[3] = {0, 0, 0};
    int32_t playing = 0;
    int32_t continuousPlay = 0;
    int32_t speed = 0;
    int32_t speedCountdown = 0;
    // Game speed (key G): how far the pose has gone from the frame at frameWord towards the next
    // stored frame (0 to 1), and the clock's reading at the last step (below 0: none yet).
    double frameBlend = 0.0;
    double gameClockSeconds = -1.0;

    // Switches
    int32_t fastSettings = 0;
    int32_t perVertexLighting = 0;
    int32_t laraRemap = 1;
    int32_t showDetails = 1;
    int32_t zoomMode = 0;
    int32_t gameSpeed = 0;  // play by the game's clock, blending between stored frames (key G)

    // Room mode (viewer/room_mode.cpp owns these)
    int32_t currentRoom = 0;
    int32_t wholeLevel = 0;         // the whole level instead of the current room (key L)
    int32_t alternatesSwapped = 0;  // rooms with an alternate show it (key F)
    int32_t roomLights = 0;         // the overlay lists the room's lights (key I)
    int32_t modeBeforeRoom = ViewModeMoveable;  // where key R leads back to

    // Pointer
    int32_t dragging = 0;
    int32_t lastMouseX = -1;
    int32_t lastMouseY = -1;

    // Status, colours and windows
    char statusText[kStatusTextSize] = {};
    float backgroundColour[4] = {0, 0, 0, 0};
    float textColour[4] = {0, 0, 0, 0};
    int32_t mainWindow = -1;
    int32_t panelWindow = -1;
};

extern ViewerState viewer;

// viewDistance 1536, theta 45 degrees, phi 25 degrees.
void resetCamera();

// What the render data is built from and drawn with, as the viewer's state says now: its level,
// its fast settings and its per-vertex lighting.
struct RenderSettings;
RenderSettings viewerRenderSettings();
