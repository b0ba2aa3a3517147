// PNG encoding and decoding with libspng (pkg-config spng). Encoding uses fixed settings, so the
// same pixels always give the same bytes.
#include "export/png.h"

#include <spng.h>

#include <memory>

#include "export/file_output.h"

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

}  // namespace

bool encodePng(const uint8_t* pixels, int width, int height, int channels, bool bottomUp,
               std::vector<uint8_t>& png, std::string& message, int compression) {
    png.clear();
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
        message = "no image to encode";
        return false;
    }
    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        message = "out of memory";
        return false;
    }
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Row filters chosen per row at zlib's usual level: the size counts for more than the
    // encoding's time (on the benchmark's level, less than half the bytes of a fast level without
    // filters). At the fastest levels (the fuzzers) filters would cost more than they save.
    spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, compression);
    spng_set_option(context.get(), SPNG_FILTER_CHOICE,
                    compression <= 1 ? SPNG_DISABLE_FILTERING : SPNG_FILTER_CHOICE_ALL);
    spng_ihdr header{};
    header.width = uint32_t(width);
    header.height = uint32_t(height);
    header.bit_depth = 8;
    header.color_type = channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(context.get(), &header);

    const size_t rowBytes = size_t(width) * size_t(channels);
    int error = spng_encode_image(context.get(), nullptr, 0, SPNG_FMT_PNG,
                                  SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    for (int row = 0; error == 0 && row < height; ++row) {
        const int source = bottomUp ? height - 1 - row : row;
        error = spng_encode_row(context.get(), pixels + size_t(source) * rowBytes, rowBytes);
    }
    if (error != SPNG_EOI) {
        message = spng_strerror(error);
        return false;
    }
    size_t size = 0;
    void* bytes = spng_get_png_buffer(context.get(), &size, &error);
    if (bytes == nullptr) {
        message = spng_strerror(error);
        return false;
    }
    png.assign(static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + size);
    free(bytes);
    return true;
}

bool writePngFile(const std::string& path, const uint8_t* pixels, int width, int height,
                  int channels, bool bottomUp, std::string& message) {
    std::vector<uint8_t> png;
    if (!encodePng(pixels, width, height, channels, bottomUp, png, message)) {
        message = path + ": " + message;
        return false;
    }
    return writeFileAtomically(path, png.data(), png.size(), message);
}

bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width,
               int& height) {
    Context context(spng_ctx_new(0));
    if (!context || spng_set_png_buffer(context.get(), data, size) != 0) return false;
    spng_ihdr header{};
    if (spng_get_ihdr(context.get(), &header) != 0) return false;
    size_t bytes = 0;
    if (spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &bytes) != 0) return false;
    rgba.resize(bytes);
    if (spng_decode_image(context.get(), rgba.data(), bytes, SPNG_FMT_RGBA8, 0) != 0) return false;
    width = int(header.width);
    height = int(header.height);
    return true;
}
