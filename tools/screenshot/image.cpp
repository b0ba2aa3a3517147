// Read-back with XGetImage and pixel counting over rectangles clipped to the image.
#include "image.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace xsession {

int Image::count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
    int n = 0;
    // The bounds are clamped to the image on every row and column, so a rectangle partly outside
    // counts only the pixels inside it. An empty or inverted rectangle gives 0, and `test` runs
    // once per pixel inside.
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += test(at(x, y)) ? 1 : 0;
    }
    return n;
}

int Image::differences(const Image& other, int x0, int y0, int x1, int y1) const {
    // A size mismatch counts as every pixel of this image changed, and as at least 1, so an empty
    // image never reads as equal to a non-empty one. In shot.cpp's first pass, a 640 x 680 picture
    // compared with the empty `shown` gives 435200, which resets the run of quiet read-backs.
    if (other.width != width || other.height != height) return std::max(1, width * height);
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += at(x, y) != other.at(x, y);
    }
    return n;
}

int Image::rightEdge(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
    // `edge` starts at x0 unclamped, so with no match the result is x0 exactly as passed, even
    // left of the image. Matches at columns 3 and 7 of a rectangle 0..10 give 8.
    int edge = x0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            if (test(at(x, y)) && x + 1 > edge) edge = x + 1;
        }
    }
    return edge;
}

Image grab(Display* display, Window window) {
    Image image;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return image;
    // One XGetImage reads the whole window at its current size. Any failure before this point
    // returns the image with width and height 0 and no pixels.
    XImage* x = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                          unsigned(attributes.height), AllPlanes, ZPixmap);
    if (x == nullptr) return image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int col = 0; col < image.width; ++col) {
            const unsigned long p = XGetPixel(x, col, y);
            // The fixed shifts of 16 and 8 match the 24-bit TrueColor layout the header names: red
            // in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
            image.pixels[size_t(y) * image.width + col] =
                Rgb{uint8_t((p & x->red_mask) >> 16), uint8_t((p & x->green_mask) >> 8),
                    uint8_t(p & x->blue_mask)};
        }
    }
    // The pixels have been copied into `image.pixels` by now, so freeing the XImage here leaves
    // the result intact.
    XDestroyImage(x);
    return image;
}

Image stacked(const Image& top, const Image& bottom) {
    Image out;
    // Width is the wider of the two and height the sum; the narrower image's right margin stays
    // black. 640 x 480 over 300 x 200 gives 640 x 680, with rows 480 to 679 holding the second
    // image in columns 0 to 299.
    out.width = std::max(top.width, bottom.width);
    out.height = top.height + bottom.height;
    out.pixels.assign(size_t(out.width) * out.height, Rgb{0, 0, 0});
    for (int y = 0; y < top.height; ++y) {
        for (int x = 0; x < top.width; ++x) out.pixels[size_t(y) * out.width + x] = top.at(x, y);
    }
    for (int y = 0; y < bottom.height; ++y) {
        for (int x = 0; x < bottom.width; ++x) {
            out.pixels[size_t(top.height + y) * out.width + x] = bottom.at(x, y);
        }
    }
    return out;
}

}  // namespace xsession
