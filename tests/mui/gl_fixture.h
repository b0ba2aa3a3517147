// Fixture of the toolkit tests that draw: one real GLUT window per process (under Xvfb with
// Mesa's software renderer), set up the way the toolkit's display sets it up, and helpers that
// read its pixels back and compare them with the toolkit's colours.
#pragma once

#include <GL/glu.h>
#include <GL/glut.h>

#include <array>
#include <string>
#include <vector>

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

    // The whole back buffer, row by row upwards from the bottom-left corner.
    static std::vector<Rgb> backImage() {
        glFinish();
        const std::vector<uint8_t> rgba = testsupport::readBackBuffer(width, height);
        std::vector<Rgb> pixels;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2]});
        }
        return pixels;
    }

    // Pixels of colour `c` in the rectangle x0..x1, y0..y1 (inclusive).
    static int count(int x0, int y0, int x1, int y1, Rgb c) {
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) n += pixel(x, y) == c;
        }
        return n;
    }

    // Pixels that nothing drew, and pixels a test does not judge, in the lists of colours below.
    static constexpr int cleared = -1;
    static constexpr int anyColour = -2;

    static std::string nameOf(int colour) {
        static const char* const names[muiColorCount] = {
            "Black",      "White",     "LightGrey", "DarkGrey", "SlateBlue",
            "Blue",       "Background", "NearBlack", "MidGrey", "DustyRed",
            "Yellow",     "DeepTeal",  "Turquoise", "PaleCyan"};
        return colour == cleared ? "cleared" : colour == anyColour ? "any" : names[colour];
    }
    static std::string nameOf(Rgb c) {
        if (c == clearRed) return "cleared";
        for (int colour = 0; colour < muiColorCount; ++colour) {
            if (rgbOf(colour) == c) return nameOf(colour);
        }
        return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    }
    static std::vector<std::string> names(const std::vector<int>& colours) {
        std::vector<std::string> result;
        for (int colour : colours) result.push_back(nameOf(colour));
        return result;
    }

    // The colours of as many pixels as `want` lists, from (x, y) on, a step of (dx, dy) apart,
    // with "any" where `want` does not judge: compare with names(want).
    static std::vector<std::string> seen(int x, int y, int dx, int dy,
                                         const std::vector<int>& want) {
        std::vector<std::string> result;
        for (size_t i = 0; i < want.size(); ++i) {
            int step = static_cast<int>(i);
            if (want[i] == anyColour) {
                result.push_back("any");
            } else {
                result.push_back(nameOf(pixel(x + step * dx, y + step * dy)));
            }
        }
        return result;
    }
};

}  // namespace muitest
