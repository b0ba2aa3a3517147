// The toolkit's GLUT side: the seven callbacks that turn GLUT input on the panel window into
// toolkit events (with y turned upwards) and the display that redraws UI list 1; and the same for
// windows bound to a UI list of their own, each with its size and button state.
// Relies on GLUT, GLU and the dispatcher (state.h).
#include "mui/glut_glue.h"

#include "mui/state.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <algorithm>

std::vector<muiWindowBinding> muiBoundWindows;

namespace {

muiWindowBinding* bindingOf(int window) {
    for (muiWindowBinding& binding : muiBoundWindows) {
        if (binding.window == window) return &binding;
    }
    return nullptr;
}

// While it lives, the dispatcher serves the bound window that GLUT made current: its list is the
// active one and its size and button state are muiState's. Afterwards the window keeps what
// changed and muiState is given back what it held.
class BoundWindowScope {
public:
    BoundWindowScope() : window_(glutGetWindow()) {
        const muiWindowBinding* binding = bindingOf(window_);
        bound_ = binding != nullptr;
        if (!bound_) return;
        saved_ = {0, muiState.activeList, muiState.windowWidth, muiState.windowHeight,
                  muiState.leftButtonDown};
        muiState.activeList = binding->list;
        muiState.windowWidth = binding->width;
        muiState.windowHeight = binding->height;
        muiState.leftButtonDown = binding->leftButtonDown;
    }
    ~BoundWindowScope() {
        if (!bound_) return;
        // A callback may have closed the window (and forgotten it) meanwhile.
        if (muiWindowBinding* binding = bindingOf(window_)) {
            binding->width = muiState.windowWidth;
            binding->height = muiState.windowHeight;
            binding->leftButtonDown = muiState.leftButtonDown;
        }
        muiState.activeList = saved_.list;
        muiState.windowWidth = saved_.width;
        muiState.windowHeight = saved_.height;
        muiState.leftButtonDown = saved_.leftButtonDown;
    }
    BoundWindowScope(const BoundWindowScope&) = delete;
    BoundWindowScope& operator=(const BoundWindowScope&) = delete;

    bool bound() const { return bound_; }
    // Posts a redisplay of the bound window, whichever window the callback left current.
    void postRedisplay() const {
        if (bindingOf(window_) != nullptr) glutPostWindowRedisplay(window_);
    }

private:
    int window_;
    bool bound_ = false;
    muiWindowBinding saved_;
};

// What each GLUT input becomes, in the window whose size muiState holds; each returns whether
// the window needs a redisplay.
bool keyEvent(unsigned char key, int x, int y) {
    muiHandleEvent(EventKey, key & 0xFF, x, muiState.windowHeight - y);
    return true;
}

bool mouseEvent(int button, int state, int x, int y) {
    if (button == GLUT_LEFT_BUTTON) muiState.leftButtonDown = (state == GLUT_DOWN);
    const int toolkitY = muiState.windowHeight - y;
    if (button == GLUT_MIDDLE_BUTTON && state == GLUT_DOWN) {
        muiHandleEvent(EventMiddlePress, 0, x, toolkitY);
        return true;
    }
    if (button != GLUT_LEFT_BUTTON) return false;
    muiHandleEvent(state == GLUT_DOWN ? EventPress : EventRelease, 0, x, toolkitY);
    return true;
}

bool reshapeEvent(int width, int height) {
    muiState.windowWidth = width;
    muiState.windowHeight = height;
    glViewport(0, 0, width, height);
    return true;
}

bool motionEvent(int x, int y) {
    if (!muiState.leftButtonDown) return false;
    muiHandleEvent(EventDrag, 0, x, muiState.windowHeight - y);
    return true;
}

bool passiveMotionEvent(int x, int y) {
    muiHandleEvent(EventHover, 0, x, muiState.windowHeight - y);
    return true;
}

void drawWindow(int list, int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    muiDrawUIList(list);
    glutSwapBuffers();
}

// The same in a bound window: its list, size and button state while the event is handled.
template <typename Event, typename... Arguments>
void inBoundWindow(Event event, Arguments... arguments) {
    BoundWindowScope scope;
    if (scope.bound() && event(arguments...)) scope.postRedisplay();
}

}  // namespace

void muiKeyboardCallback(unsigned char key, int x, int y) {
    if (keyEvent(key, x, y)) glutPostRedisplay();
}

void muiMouseCallback(int button, int state, int x, int y) {
    if (mouseEvent(button, state, x, y)) glutPostRedisplay();
}

void muiReshapeCallback(int width, int height) {
    if (reshapeEvent(width, height)) glutPostRedisplay();
}

void muiMotionCallback(int x, int y) {
    if (motionEvent(x, y)) glutPostRedisplay();
}

void muiPassiveMotionCallback(int x, int y) {
    if (passiveMotionEvent(x, y)) glutPostRedisplay();
}

void muiDisplayCallback() {
    // The panel shows list 1 whatever list takes the events.
    drawWindow(1, muiState.windowWidth, muiState.windowHeight);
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

void muiWindowKeyboardCallback(unsigned char key, int x, int y) {
    inBoundWindow(keyEvent, key, x, y);
}

void muiWindowMouseCallback(int button, int state, int x, int y) {
    inBoundWindow(mouseEvent, button, state, x, y);
}

void muiWindowReshapeCallback(int width, int height) { inBoundWindow(reshapeEvent, width, height); }

void muiWindowMotionCallback(int x, int y) { inBoundWindow(motionEvent, x, y); }

void muiWindowPassiveMotionCallback(int x, int y) { inBoundWindow(passiveMotionEvent, x, y); }

void muiWindowDisplayCallback() {
    const muiWindowBinding* binding = bindingOf(glutGetWindow());
    if (binding != nullptr) drawWindow(binding->list, binding->width, binding->height);
}

void muiInitWindow(int list) {
    const int window = glutGetWindow();
    muiWindowBinding* binding = bindingOf(window);
    if (binding == nullptr) {
        muiBoundWindows.push_back(muiWindowBinding{});
        binding = &muiBoundWindows.back();
    }
    *binding = muiWindowBinding{};
    binding->window = window;
    binding->list = list;
    glutKeyboardFunc(muiWindowKeyboardCallback);
    glutMouseFunc(muiWindowMouseCallback);
    glutReshapeFunc(muiWindowReshapeCallback);
    glutMotionFunc(muiWindowMotionCallback);
    glutPassiveMotionFunc(muiWindowPassiveMotionCallback);
    glutDisplayFunc(muiWindowDisplayCallback);
    glutMenuStatusFunc(muiMenuStatusCallback);
}

void muiForgetWindow(int window) {
    muiBoundWindows.erase(
        std::remove_if(muiBoundWindows.begin(), muiBoundWindows.end(),
                       [&](const muiWindowBinding& binding) { return binding.window == window; }),
        muiBoundWindows.end());
}
