// The main window's popup menu on the right mouse button (mode cycle, zoom mode, background,
// alpha, culling, next and previous, Lara re-mapping, camera reset, export, Room mode, the Objects
// window, game speed, exit) and the window title.
#pragma once

#include <string>

// Entry values of the popup menu.
enum MenuValue : int {
    MenuSeparator = 0,
    MenuAlpha = 1,
    MenuCulling = 4,
    MenuResetCamera = 7,
    MenuZoomMode = 21,
    MenuModeCycle = 22,
    MenuNext = 23,
    MenuPrevious = 24,
    MenuLaraRemap = 25,
    MenuBackground = 26,
    MenuExport = 27,
    MenuRoomMode = 28,
    MenuObjectsWindow = 29,
    MenuGameSpeed = 30,
    MenuExit = 99,
};

struct MenuEntry {
    const char* label;  // the label at creation
    int value;
};

// Entries of the popup menu in their order, separator and Exit included.
inline constexpr MenuEntry kPopupMenuEntries[] = {
    {".  Mesh/Moveable/Static Mode", MenuModeCycle},
    {".  Toggle Zoom Mode", MenuZoomMode},
    {".  Background", MenuBackground},
    {".  Alpha", MenuAlpha},
    {".  Culling", MenuCulling},
    {".  Next", MenuNext},
    {".  Previous", MenuPrevious},
    {".  Lara Re-Map", MenuLaraRemap},
    {".  Reset Camera to Initial Position", MenuResetCamera},
    {".  Export to glTF", MenuExport},
    {".  Room Mode", MenuRoomMode},
    {".  Objects Window", MenuObjectsWindow},
    {".  Game Speed", MenuGameSpeed},
    {"---------------", MenuSeparator},
    {"Exit TR2 Mesh Viewer", MenuExit},
};
constexpr int kMenuEntryCount = int(sizeof kPopupMenuEntries / sizeof kPopupMenuEntries[0]);

// The entry (1..kMenuEntryCount) that carries a value; 0 for a value no entry carries.
constexpr int menuEntryOf(int value) {
    for (int entry = 1; entry <= kMenuEntryCount; ++entry) {
        if (kPopupMenuEntries[entry - 1].value == value) return entry;
    }
    return 0;
}

// Label of an entry as refreshMenuLabels writes it (entries 1..8 and the game speed switch), from
// the viewer state and the GL alpha-test and culling states given; the others keep the label they
// were created with.
std::string menuLabel(int entry, bool alphaTestOn, bool cullingOn);
// Value of entry 1..kMenuEntryCount.
int menuEntryValue(int entry);

// "Velkorin TR Mesh Viewer - <path> (<n> meshes, <n> moveables)", with " - ZOOM MODE" in zoom
// mode; the whole path, however long.
std::string windowTitle();

// The alpha-test and culling states of the main window's context, read whatever window is
// current (a menu choice leaves the panel current); the current window is kept.
void mainWindowSwitches(bool& alphaTestOn, bool& cullingOn);

// Acts on a menu value; the part of menuSelect between choosing the window and the redisplays.
void applyMenuValue(int value);

void createPopupMenu();
void menuSelect(int value);
void refreshMenuLabels();
void updateWindowTitle();
