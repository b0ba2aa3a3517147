// The PNG layout: signature, IHDR, one IDAT of zlib-compressed rows (each led by filter byte 0),
// IEND; chunk lengths and CRCs big-endian.
#include "png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace xsession {

namespace {

void putBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
    // Most significant byte first, as PNG requires: 0x12345678 appends 12 34 56 78.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(value >> shift));
}

void putChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
    putBigEndian(file, uint32_t(data.size()));
    // The length written above covers only the data, while the CRC covers the four type bytes and
    // the data. That is why `body` joins them before both are appended.
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    putBigEndian(file, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

}  // namespace

bool writePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> raw;
    // Each row takes one filter byte plus three bytes per pixel, so a 640 x 680 image needs 680 x
    // 1921 bytes.
    raw.reserve(size_t(image.height) * (size_t(image.width) * 3 + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = image.at(x, y);
            raw.insert(raw.end(), {p.r, p.g, p.b});
        }
    }
    // compressBound gives the worst-case output size, so compress cannot run out of room;
    // packedSize is then shrunk to what compress actually wrote.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), uLong(raw.size())) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, uint32_t(image.width));
    putBigEndian(header, uint32_t(image.height));
    // Bit depth 8, colour type 2 (truecolour), then the compression, filter and interlace methods,
    // all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // The stream's state after the write reports both a file that could not be opened and a failed
    // write.
    return bool(out);
}

}  // namespace xsession
