// The toolkit's GLUT side: the seven callbacks that turn GLUT input on the panel window into
// toolkit events (with y turned upwards) and the display that redraws UI list 1.
// Relies on GLUT, GLU and the dispatcher (state.h).
#include "mui/glut_glue.h"

#include "mui/state.h"

#include <GL/glu.h>
#include <GL/glut.h>

void muiKeyboardCallback(unsigned char key, int x, int y) {
    muiHandleEvent(EventKey, key & 0xFF, x, muiState.windowHeight - y);
    glutPostRedisplay();
}

void muiMouseCallback(int button, int state, int x, int y) {
    if (button == GLUT_LEFT_BUTTON) muiState.leftButtonDown = (state == GLUT_DOWN);
    int toolkitY = muiState.windowHeight - y;
    if (button == GLUT_MIDDLE_BUTTON && state == GLUT_DOWN) {
        muiHandleEvent(EventMiddlePress, 0, x, toolkitY);
        glutPostRedisplay();
    } else if (button == GLUT_LEFT_BUTTON) {
        muiHandleEvent(state == GLUT_DOWN ? EventPress : EventRelease, 0, x, toolkitY);
        glutPostRedisplay();
    }
}

void muiReshapeCallback(int width, int height) {
    muiState.windowWidth = width;
    muiState.windowHeight = height;
    glViewport(0, 0, width, height);
    glutPostRedisplay();
}

void muiMotionCallback(int x, int y) {
    if (!muiState.leftButtonDown) return;
    muiHandleEvent(EventDrag, 0, x, muiState.windowHeight - y);
    glutPostRedisplay();
}

void muiPassiveMotionCallback(int x, int y) {
    muiHandleEvent(EventHover, 0, x, muiState.windowHeight - y);
    glutPostRedisplay();
}

void muiDisplayCallback() {
    glViewport(0, 0, muiState.windowWidth, muiState.windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, muiState.windowWidth, 0, muiState.windowHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The panel shows list 1 whatever list takes the events.
    muiDrawUIList(1);
    glutSwapBuffers();
}

void muiMenuStatusCallback(int status, int, int) { muiState.menuInUse = status; }

void muiInit() {
    glutKeyboardFunc(muiKeyboardCallback);
    glutMouseFunc(muiMouseCallback);
    glutReshapeFunc(muiReshapeCallback);
    glutMotionFunc(muiMotionCallback);
    glutPassiveMotionFunc(muiPassiveMotionCallback);
    glutDisplayFunc(muiDisplayCallback);
    glutMenuStatusFunc(muiMenuStatusCallback);
}
