// PNG images through libspng: encoding 8-bit RGB or RGBA pixels (rows top-down, or bottom-up as
// glReadPixels gives them) to PNG bytes or to a file written atomically, and decoding to RGBA.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// zlib's usual level, which the files use: a page or atlas is encoded once and written once.
constexpr int kPngDefaultCompression = 6;

// PNG bytes of `width` × `height` pixels of `channels` (3 or 4) bytes each at zlib level
// `compression` (0 to 9): an indexed image (with the alphas in tRNS) when they hold at most 256
// colours, true colour otherwise. False (with a reason in `message`) when libspng refuses.
bool encodePng(const uint8_t* pixels, int width, int height, int channels, bool bottomUp,
               std::vector<uint8_t>& png, std::string& message,
               int compression = kPngDefaultCompression);

// The same for an image made row by row: `rows(y, row)` fills row y (top-down, width × channels
// bytes), and may be asked for each row twice, so that no whole copy of the image is needed.
using PngRowSource = std::function<void(int y, uint8_t* row)>;
bool encodePngRows(int width, int height, int channels, const PngRowSource& rows,
                   std::vector<uint8_t>& png, std::string& message,
                   int compression = kPngDefaultCompression);

// Encodes and writes the image to `path` through a temporary file beside it; on failure
// `message` is one line with the path and the reason.
bool writePngFile(const std::string& path, const uint8_t* pixels, int width, int height,
                  int channels, bool bottomUp, std::string& message);

// Decodes PNG bytes to 8-bit RGBA, rows top-down.
bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width,
               int& height);
