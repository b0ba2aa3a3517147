// A window's pixels read back from the X server, the few measures the checks of a picture need,
// and two pictures put one above the other. Relies on Xlib's XGetImage.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace xsession {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row by row from the top
    Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // Pixels of the rectangle (x0..x1-1, y0..y1-1) that satisfy `test`.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
    // Pixels that differ between two images of the same size within the rectangle; every pixel
    // when the sizes differ.
    int differences(const Image& other, int x0, int y0, int x1, int y1) const;
    int differences(const Image& other) const { return differences(other, 0, 0, width, height); }
    // Rightmost column (plus one) of the rectangle holding a pixel that passes `test`; x0 if none.
    int rightEdge(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
};

// The window's pixels (24-bit TrueColor); an empty image when the window cannot be read.
Image grab(Display* display, Window window);
// One image above the other (left-aligned, black behind), as two windows stand on the screen.
Image stacked(const Image& top, const Image& bottom);

}  // namespace xsession
