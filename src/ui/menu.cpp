// Popup menu entries, labels and choices, and the window title, over the viewer state, the object
// stepping shared with the keys, the GL switches and GLUT's menus.
#include "ui/menu.h"

#include <GL/glut.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "level/level.h"
#include "platform/platform.h"
#include "ui/file_actions.h"
#include "ui/objects_window.h"
#include "ui/switches.h"
#include "viewer/animation.h"
#include "viewer/main_view.h"
#include "viewer/room_mode.h"
#include "viewer/status_line.h"
#include "viewer/view_modes.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace {

// snprintf cuts any label longer than 79 characters and always leaves room for the terminating
// null.
constexpr int kMenuLabelSize = 80;

// An unmarked switch gets a blank instead of '*', so the label keeps its width: ".* Toggle Zoom
// Mode" and ".  Toggle Zoom Mode".
char mark(bool on) { return on ? '*' : ' '; }

// Entries 1..8 and the switches added after them show their state; the rest keep their labels.
bool labelFollowsState(int entry) {
    // The game speed entry is found by its value, not its position, so it keeps following its
    // state wherever it sits in kPopupMenuEntries.
    return (entry >= 1 && entry <= 8) || menuEntryValue(entry) == MenuGameSpeed;
}

}  // namespace

// Entries are numbered from 1, as GLUT numbers them. Any entry out of range gives MenuSeparator,
// which applyMenuValue ignores.
int menuEntryValue(int entry) {
    if (entry < 1 || entry > kMenuEntryCount) return MenuSeparator;
    return kPopupMenuEntries[entry - 1].value;
}

// Cases 1 to 8 rely on the order of kPopupMenuEntries (1 is the mode cycle, 8 is Lara re-mapping).
// Reordering the table means changing these cases too.
std::string menuLabel(int entry, bool alphaTestOn, bool cullingOn) {
    char label[kMenuLabelSize];
    // An entry outside 1..kMenuEntryCount returns this empty label.
    label[0] = '\0';
    switch (entry) {
        case 1:
            std::snprintf(label, sizeof label, ".%c Mesh/Moveable/Static Mode", currentViewMode().menuLetter);
            break;
        case 2:
            std::snprintf(label, sizeof label, ".%c Toggle Zoom Mode", mark(viewer.zoomMode));
            break;
        case 3: std::snprintf(label, sizeof label, ".  Cycle Background Colour [B]"); break;
        case 4:
            std::snprintf(label, sizeof label, ".%c Enable Alpha Transparency [A]",
                          mark(alphaTestOn));
            break;
        case 5:
            std::snprintf(label, sizeof label, ".%c Enable Face Culling [C]", mark(cullingOn));
            break;
        case 6: std::snprintf(label, sizeof label, ".  Next %s [+]", currentViewMode().objectWord); break;
        case 7: std::snprintf(label, sizeof label, ".  Previous %s [-]", currentViewMode().objectWord); break;
        case 8:
            std::snprintf(label, sizeof label, ".%c Enable Lara Re-Mapping in TR3/TR4",
                          mark(viewer.laraRemap));
            break;
        default:
            // Entries from 9 up that are not the game speed entry return their creation label
            // unchanged.
            if (menuEntryValue(entry) == MenuGameSpeed) {
                std::snprintf(label, sizeof label, ".%c Game Speed", mark(viewer.gameSpeed));
            } else if (entry >= 9 && entry <= kMenuEntryCount) {
                return kPopupMenuEntries[entry - 1].label;
            }
            break;
    }
    return label;
}

std::string windowTitle() {
    const Level* level = viewer.level;
    // With no level loaded, or no path, the title reads "... -  (0 meshes, 0 moveables)".
    const char* path = level != nullptr && level->path != nullptr ? level->path : "";
    const int meshes = level != nullptr ? int(level->meshCount) : 0;
    const int moveables = level != nullptr ? int(level->moveableCount) : 0;
    static const char kFormat[] = "Velkorin TR Mesh Viewer - %s (%d meshes, %d moveables)";
    // Sized to fit, so a long path shows whole.
    const int size = std::snprintf(nullptr, 0, kFormat, path, meshes, moveables);
    // A negative size from a format error gives an empty title rather than a huge allocation.
    std::string title(size_t(size > 0 ? size : 0), '\0');
    // The size + 1 lets snprintf write its terminating null into the slot std::string keeps past
    // its last character.
    std::snprintf(title.data(), title.size() + 1, kFormat, path, meshes, moveables);
    if (viewer.zoomMode != 0) title += " - ZOOM MODE";
    return title;
}

void applyMenuValue(int value) {
    switch (value) {
        case MenuAlpha: toggleAlphaTransparency(true); break;
        case MenuCulling: toggleCulling(); break;
        case MenuResetCamera:
            // Resetting the camera also leaves zoom mode, so the title loses its " - ZOOM MODE"
            // suffix.
            resetCamera();
            viewer.zoomMode = 0;
            updateWindowTitle();
            break;
        case MenuZoomMode:
            // 1 - zoomMode flips between 0 and 1. The title is rewritten because it shows the
            // mode.
            viewer.zoomMode = 1 - viewer.zoomMode;
            updateWindowTitle();
            break;
        case MenuModeCycle: cycleViewMode(); break;
        case MenuNext: nextObject(); break;
        case MenuPrevious: previousObject(); break;
        case MenuLaraRemap:
            // The switch only flips for a loaded level whose generation hasLaraRemap accepts.
            // Otherwise nothing changes and no status appears.
            if (viewer.level != nullptr && hasLaraRemap(viewer.level->generation)) {
                viewer.laraRemap = viewer.laraRemap != 0 ? 0 : 1;
                setStatus(viewer.laraRemap != 0 ? "Will remap Lara" : "Will NOT remap Lara");
            }
            break;
        case MenuBackground: cycleBackgroundColour(); break;
        case MenuExport: exportShownObject(); break;
        case MenuRoomMode: toggleRoomMode(); break;
        case MenuObjectsWindow: toggleObjectsWindow(); break;
        case MenuGameSpeed: toggleGameSpeed(); break;
        // std::exit does not return, so no break is needed.
        case MenuExit: std::exit(0);
        default: break;
    }
}

void createPopupMenu() {
    glutCreateMenu(menuSelect);
    // The table order becomes GLUT's entry numbers 1..kMenuEntryCount, which menuLabel and
    // refreshMenuLabels depend on.
    for (const MenuEntry& entry : kPopupMenuEntries) glutAddMenuEntry(entry.label, entry.value);
    // The menu attaches to whichever window is current when this runs.
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void menuSelect(int value) {
    useWindow(viewer.mainWindow);
    // The main window is made current before the choice acts, then both windows are redrawn. The
    // labels are refreshed last so their marks show the new state.
    applyMenuValue(value);
    postRedisplayOf(viewer.mainWindow);
    postRedisplayOf(viewer.panelWindow);
    refreshMenuLabels();
}

void mainWindowSwitches(bool& alphaTestOn, bool& cullingOn) {
    // glutGetWindow gives 0 when no window is current, and only a real window is restored.
    const int32_t current = glutGetWindow();
    glutSetWindow(viewer.mainWindow);
    alphaTestOn = alphaTestEnabled();
    cullingOn = cullingEnabled();
    if (current > 0) glutSetWindow(current);
}

void refreshMenuLabels() {
    // Before the window system is ready, no GLUT menu call is made.
    if (!windowRequests.windowSystemReady) return;
    // The marks show the main window's switches, not the panel's that a menu choice left current.
    bool alphaOn = false;
    bool cullingOn = false;
    mainWindowSwitches(alphaOn, cullingOn);
    for (int entry = 1; entry <= kMenuEntryCount; ++entry) {
        if (!labelFollowsState(entry)) continue;
        // Each entry is re-added with its same value, so choosing it still acts the same way.
        glutChangeToMenuEntry(entry, menuLabel(entry, alphaOn, cullingOn).c_str(),
                              menuEntryValue(entry));
    }
}

void updateWindowTitle() {
    // Like refreshMenuLabels, this does nothing until the window system is ready.
    if (!windowRequests.windowSystemReady) return;
    const std::string title = windowTitle();
    glutSetWindowTitle(title.c_str());
    retitleCurrentWindow(title.c_str());
}
