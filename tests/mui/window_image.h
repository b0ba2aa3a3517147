// The current GLUT window's pixels as the X server shows them (after a buffer swap), read with
// Xlib, whose macros are kept out of the test sources that include GoogleTest.
#pragma once

#include <array>
#include <vector>

namespace muitest {

// Processes GLUT events until the current window is viewable (or a couple of seconds pass).
void waitUntilMapped();

// Puts the current window above every other window of the X server, which tests running beside
// this one share.
void raiseWindow();

// width x height pixels from the window's bottom-left corner, row by row upwards.
std::vector<std::array<int, 3>> readWindowImage(int width, int height);

}  // namespace muitest
