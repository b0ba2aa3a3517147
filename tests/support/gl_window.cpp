// The test window and display checks of gl_window.h: one GLUT start-up per process, an X
// connection probe for the display, and read-back of a pixel or of the whole back buffer. Relies on
// GLUT and Xlib (on Windows, whose desktop is always there, on GLUT alone).
#include "support/gl_window.h"

#include <GL/glut.h>
#ifndef _WIN32
#include <X11/Xlib.h>
#endif

#include <cstdlib>

namespace testsupport {

bool displayAvailable() {
#ifdef _WIN32
    return true;
#else
    static const bool available = [] {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') return false;
        Display* display = XOpenDisplay(name);
        if (display == nullptr) return false;
        XCloseDisplay(display);
        return true;
    }();
    return available;
#endif
}

bool displayRequired() {
    const char* value = std::getenv("VELKORIN_REQUIRE_DISPLAY");
    return value != nullptr && *value != '\0' && *value != '0';
}

bool initGlut() {
    static bool initialised = false;
    if (initialised) return true;
    if (!displayAvailable()) return false;
    int argc = 1;
    char name[] = "velkorin-tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    initialised = true;
    return true;
}

int createWindow(int width, int height, const char* title) {
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(width, height);
    int id = glutCreateWindow(title);
    glutSetWindow(id);
    glViewport(0, 0, width, height);
    return id;
}

std::array<uint8_t, 4> readPixel(int x, int y, bool backBuffer) {
    std::array<uint8_t, 4> rgba{};
    glReadBuffer(backBuffer ? GL_BACK : GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<uint8_t> readBackBuffer(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}  // namespace testsupport
