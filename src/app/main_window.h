// The main window, "Velkorin TR Mesh Viewer": GLUT start-up with the command line's one option,
// the window with its callbacks and GL state, the background colour, and the reshape.
#pragma once

#include <cstdint>

// The option rule on the arguments GLUT left: with more than two arguments and a first one that
// begins with '-', that first one is dropped (replaced by the second; the count stays) and counts
// only when it is "-slow" or "-s" in any letter case. Returns the fastSettings value: 0 for those
// two, else 1.
int32_t applySettingsOption(int argc, char** argv);

// "Fast" or "Slow".
const char* settingsName(int32_t fastSettings);

// GLUT, the option, the settings line, the main window with its callbacks and GL state at
// 640 x 480, and the control panel. Leaves the main window current with a redisplay posted.
void setupGraphics(int& argc, char** argv);

// The main window's GL state for fast or slow settings (current context).
void applyMainWindowGlState(bool fast);
