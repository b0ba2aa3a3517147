// A real GLUT window for tests that draw: created once per test process on the X server that
// DISPLAY names, with helpers to read pixels back. Tests skip when there is no display, unless
// VELKORIN_REQUIRE_DISPLAY is set (scripts/test.sh sets it), in which case they fail.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

bool displayAvailable();
bool displayRequired();

// Initialises GLUT once per process (later calls do nothing). Returns false without a display.
bool initGlut();

// Creates a double-buffered RGB + depth window of the given size at the top-left of the screen
// and makes it current. The window lives until the process ends.
int createWindow(int width, int height, const char* title = "velkorin test");

// RGBA of the pixel at (x, y) of the current window's back buffer, y counted from the bottom.
std::array<uint8_t, 4> readPixel(int x, int y, bool backBuffer = true);

// RGBA bytes of the current window's back buffer over width x height pixels from its bottom-left
// corner, row by row upwards.
std::vector<uint8_t> readBackBuffer(int width, int height);

}  // namespace testsupport

// Skips (or, under scripts/test.sh, fails) the current test when no X display is reachable.
#define VELKORIN_REQUIRE_DISPLAY()                                                        \
    do {                                                                                  \
        if (!::testsupport::initGlut()) {                                                 \
            if (::testsupport::displayRequired())                                         \
                FAIL() << "no X display, but VELKORIN_REQUIRE_DISPLAY is set";            \
            GTEST_SKIP() << "no X display (set DISPLAY or run scripts/test.sh)";          \
        }                                                                                 \
    } while (0)
