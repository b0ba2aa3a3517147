// The main window's popup menu on the right mouse button (mode cycle, zoom mode, background,
// alpha, culling, next and previous, Lara re-mapping, camera reset, export, Room mode, exit) and
// the window title.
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
    MenuExit = 99,
};

// Entries of the popup menu, separator and Exit included.
constexpr int kMenuEntryCount = 13;

// Label of entry 1..8 as refreshMenuLabels writes it, from the viewer state and the GL alpha-test
// and culling states given.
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
