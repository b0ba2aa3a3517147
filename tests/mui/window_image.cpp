// Reads the current GLUT window back through Xlib. Relies on GLX for the window's display and
// drawable, and on freeglut's glutMainLoopEvent to let the window map.
#include "window_image.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace muitest {

// Up to 200 rounds of 10 ms each. Every round pumps GLUT events and then asks X for the window's
// attributes, and a failed query counts as not yet mapped. On timeout it returns without any sign,
// so the caller goes on with the window as it is.
void waitUntilMapped() {
    Display* display = glXGetCurrentDisplay();
    Window window = glXGetCurrentDrawable();
    for (int i = 0; i < 200; ++i) {
        glutMainLoopEvent();
        XWindowAttributes attributes;
        bool known = XGetWindowAttributes(display, window, &attributes) != 0;
        if (known && attributes.map_state == IsViewable) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void raiseWindow() {
    XRaiseWindow(glXGetCurrentDisplay(), glXGetCurrentDrawable());
    // XSync waits until the server has handled the raise, so a later read sees the raised window.
    XSync(glXGetCurrentDisplay(), False);
}

std::vector<std::array<int, 3>> readWindowImage(int width, int height) {
    std::vector<std::array<int, 3>> pixels;
    // XGetImage reads from the window's top-left corner. If it returns null, the empty vector is
    // the only sign of failure.
    XImage* image = XGetImage(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0,
                              static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are taken from height - 1 upwards, so row 0 of the result is the window's
            // bottom row, as in GL. Red comes from bits 16..23, green from 8..15 and blue from
            // 0..7 of the pixel value.
            unsigned long p = XGetPixel(image, x, height - 1 - y);
            pixels.push_back({static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                              static_cast<int>(p & 0xFF)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

}  // namespace muitest
