// Viewer start-up: the loaded level becomes the viewer's, the render data is built, the viewer is
// put on moveable 0 in its base frame, and the GLUT main loop is entered.
#pragma once

struct Level;

// Everything startViewer does before the main loop: after it the first frame can be drawn.
void prepareViewer(Level* level);
// prepareViewer, then the GLUT main loop, which does not return.
void startViewer(Level* level);
