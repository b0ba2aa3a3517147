// Window selection, redisplay requests, buffer swaps and direct frames, gathered in one place:
// every handler reaches GLUT through these. Until the window system is up (setupGraphics marks it) they
// only record what was asked, so the handlers' state rules also run where no window exists.
#pragma once

#include <cstdint>

struct WindowRequests {
    bool windowSystemReady = false;
    int32_t currentWindow = 0;   // the window last made current through useWindow
    int64_t mainRedisplays = 0;  // redisplays posted for viewer.mainWindow
    int64_t panelRedisplays = 0; // and for viewer.panelWindow
    int64_t panelDraws = 0;      // objects drawn straight into the panel's back buffer (by the panel)
    int64_t panelSwaps = 0;
    int64_t mainRenders = 0;     // frames of the main window drawn at once, not posted
};

extern WindowRequests windowRequests;

// glutSetWindow.
void useWindow(int32_t window);
// Makes the window current and posts a redisplay of it.
void postRedisplayOf(int32_t window);
// Posts a redisplay of a window of the program's own (not the main window or the panel) without
// making it current.
void postRedisplayWithoutSwitching(int32_t window);
// Swaps the buffers of the current window (the panel).
void swapPanelBuffersNow();
// Draws a frame of the main window at once (displayMain), not through a posted redisplay.
void renderMainNow();
