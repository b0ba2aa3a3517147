// Fixture of the toolkit tests that draw: one real GLUT window per process (under Xvfb with
// Mesa's software renderer), set up the way the toolkit's display sets it up, and helpers that
// read its pixels back and compare them with the toolkit's colours.
#pragma once

#include <GL/glu.h>
#include <GL/glut.h>

#include <array>

#include "mui/draw.h"
#include "mui/glut_glue.h"
#include "mui_fixture.h"
#include "support/gl_window.h"

namespace muitest {

using Rgb = std::array<int, 3>;

inline Rgb rgbOf(int colour) {
    const uint8_t* c = muiColorTable[colour];
    return {c[0], c[1], c[2]};
}
inline const Rgb clearRed = {255, 0, 0};

class Drawn : public Toolkit {
public:
    static constexpr int width = 400;
    static constexpr int height = 300;

protected:
    void SetUp() override {
        Toolkit::SetUp();
        VELKORIN_REQUIRE_DISPLAY();
        static const int window = testsupport::createWindow(width, height, "mui drawing");
        glutSetWindow(window);
        muiReshapeCallback(width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(0, width, 0, height);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        clear(clearRed);
    }

    static void clear(Rgb c) {
        glClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    static Rgb pixel(int x, int y) {
        glFinish();
        auto p = testsupport::readPixel(x, y);
        return {p[0], p[1], p[2]};
    }

    // Pixels of colour `c` in the rectangle x0..x1, y0..y1 (inclusive).
    static int count(int x0, int y0, int x1, int y1, Rgb c) {
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) n += pixel(x, y) == c;
        }
        return n;
    }

    // Whether colour `c` shows within one pixel of (x, y): one-pixel lines at integer
    // coordinates may land on either side of them.
    static bool near(int x, int y, Rgb c) { return count(x - 1, y - 1, x + 1, y + 1, c) > 0; }
};

}  // namespace muitest
