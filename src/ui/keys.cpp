// Character and special keys of the main window over the viewer state, the camera steps, the
// animation operations, the object stepping shared with the menu, and the GL switches.
#include "ui/keys.h"

#include <GL/glut.h>

#include <cstdlib>

#include "model/level_access.h"
#include "ui/file_actions.h"
#include "ui/objects_window.h"
#include "ui/switches.h"
#include "viewer/animation.h"
#include "viewer/camera.h"
#include "viewer/main_view.h"
#include "viewer/room_mode.h"
#include "viewer/status_line.h"
#include "viewer/view_modes.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

// The ASCII codes of Escape and the grave accent.
constexpr unsigned char kEscape = 27;
constexpr unsigned char kGraveAccent = 96;

// Both windows are redrawn after any key that was handled.
void postBothWindows() {
    postRedisplayOf(viewer.mainWindow);
    postRedisplayOf(viewer.panelWindow);
}

}  // namespace

// Lowercase letters become uppercase, so 'e' and 'E' reach the same case; every other byte is
// returned unchanged.
unsigned char normaliseKey(unsigned char key) {
    if (key >= 'a' && key <= 'z') return static_cast<unsigned char>(key - 'a' + 'A');
    return key;
}

// Returns false for a key without an action, so no redisplay is posted. Escape exits without
// returning.
bool applyCharacterKey(unsigned char c) {
    switch (c) {
        case kEscape: std::exit(0);
        // '*' multiplies the distance by 1.5 up to the maximum, and '/' halves it down to the
        // minimum: 100 becomes 150 or 50.
        case '*': viewer.viewDistance = atMostMaxDistance(viewer.viewDistance * 1.5); break;
        case '/': viewer.viewDistance = atLeastMinDistance(viewer.viewDistance * 0.5); break;
        case '+': nextObject(); break;
        case '-': previousObject(); break;
        case ' ': fitViewDistance(); break;
        case '.':
            resetCamera();
            fitViewDistance();
            break;
        case 'A': toggleAlphaTransparency(false); break;
        case 'B': cycleBackgroundColour(); break;
        case 'C': toggleCulling(); break;
        case 'E': exportShownObject(); break;
        case 'G': toggleGameSpeed(); break;
        case 'P': saveMainWindowPicture(); break;
        case 'I': currentViewMode().details(); break;
        case 'M': cycleViewMode(); break;
        case 'O': toggleObjectsWindow(); break;
        case 'R': toggleRoomMode(); break;
        case 'L':
        case 'F':
            // Room mode's own keys; elsewhere they are keys without an action.
            if (viewer.viewMode != ViewModeRoom) return false;
            if (c == 'L')
                toggleWholeLevel();
            else
                swapAlternates();
            break;
        case 'V':
            // Flips the 0/1 switch.
            viewer.perVertexLighting = 1 - viewer.perVertexLighting;
            setStatus(viewer.perVertexLighting == 1 ? "Per-Vertex Lighting ON"
                                                    : "Per-Vertex Lighting OFF");
            break;
        case kGraveAccent:
            // The view is set up for 640 by 480 at once, and then the window is asked to take that
            // size.
            reshapeMain(640, 480);
            glutReshapeWindow(640, 480);
            break;
        default: return false;
    }
    return true;
}

bool applySpecialKey(int key) {
    switch (key) {
        case GLUT_KEY_F12: std::exit(0);
        // The arrows step the angles by one step each. Page Up and Page Down move the distance by
        // 10 and keep it within the limits.
        case GLUT_KEY_LEFT: viewer.theta = stepAngle(viewer.theta, -1); break;
        case GLUT_KEY_RIGHT: viewer.theta = stepAngle(viewer.theta, +1); break;
        case GLUT_KEY_UP: viewer.phi = stepAngle(viewer.phi, +1); break;
        case GLUT_KEY_DOWN: viewer.phi = stepAngle(viewer.phi, -1); break;
        case GLUT_KEY_PAGE_UP:
            viewer.viewDistance = atLeastMinDistance(viewer.viewDistance - 10.0);
            break;
        case GLUT_KEY_PAGE_DOWN:
            viewer.viewDistance = atMostMaxDistance(viewer.viewDistance + 10.0);
            break;
        default: return false;
    }
    return true;
}

void keyboardKeys(unsigned char key, int, int) {
    const unsigned char c = normaliseKey(key);
    // The main window is made current first, as saving its picture with P requires.
    useWindow(viewer.mainWindow);
    // In Moveable mode every key rewinds the animation, even one without an action.
    if (viewer.viewMode == ViewModeMoveable) rewindToMoveableFrame();
    if (!applyCharacterKey(c)) return;
    postBothWindows();
}

void specialKeys(int key, int, int) {
    if (viewer.viewMode == ViewModeMoveable) {
        // Unlike a character key, the reference offset stays as it is.
        if (const Moveable* moveable = moveableAt(viewer.level, viewer.selectedObject)) {
            // The current and last frame words both go back to the moveable's first frame, and the
            // blend is dropped before the key is applied.
            viewer.frameWord = viewer.lastFrameWord = wordIndexOf(moveable->frameOffset);
            dropFrameBlend();
        }
    }
    if (!applySpecialKey(key)) return;
    postBothWindows();
}
