// Orbit and zoom with the left mouse button in the main window: every accepted movement is one
// fixed step, so a drag gives only the direction. The right button belongs to the popup menu.
#pragma once

void mousePress(int button, int state, int x, int y);
void mouseMotion(int x, int y);
