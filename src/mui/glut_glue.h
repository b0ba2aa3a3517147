// The GLUT callbacks that muiInit installs on the panel window, exposed so that tests can feed
// them input the way GLUT does. Pointer positions arrive in GLUT's y-down form.
#pragma once

void muiKeyboardCallback(unsigned char key, int x, int y);
void muiMouseCallback(int button, int state, int x, int y);
void muiReshapeCallback(int width, int height);
void muiMotionCallback(int x, int y);
void muiPassiveMotionCallback(int x, int y);
void muiDisplayCallback();
void muiMenuStatusCallback(int status, int x, int y);

// The same for a window bound to a UI list of its own (muiInitWindow); each serves the bound window
// that GLUT made current and does nothing in any other. A program may wrap them to add its own
// handling (keys the toolkit has no use for, a layout that follows the size).
void muiWindowKeyboardCallback(unsigned char key, int x, int y);
void muiWindowMouseCallback(int button, int state, int x, int y);
void muiWindowReshapeCallback(int width, int height);
void muiWindowMotionCallback(int x, int y);
void muiWindowPassiveMotionCallback(int x, int y);
void muiWindowDisplayCallback();
