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
