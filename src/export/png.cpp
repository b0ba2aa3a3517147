// PNG encoding and decoding with libspng (pkg-config spng). Encoding uses fixed settings, and
// pixels of at most 256 colours go in as palette indices, so the same pixels always give the same
// bytes.
#include "export/png.h"

#include <spng.h>

#include <memory>
#include <vector>

#include "export/file_output.h"

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// The pixels as indices into a palette of at most 256 colours (each RGBA value once, in the order
// they first appear, so that the same pixels give the same palette); false when they have more.
// A level's textures come from a 256-colour palette (TR1 to TR3) or hold few colours in what one
// file uses, and a byte per pixel compresses far better than four.
bool paletteOf(const uint8_t* pixels, size_t count, int channels, spng_plte& palette,
               spng_trns& transparency, std::vector<uint8_t>& indices) {
    // Open addressing over the packed colours; 1024 slots for at most 257 of them.
    constexpr uint32_t kSlots = 1024, kEmpty = 0;
    uint32_t keys[kSlots] = {};
    uint8_t numbers[kSlots];
    palette.n_entries = 0;
    indices.resize(count);
    uint32_t lastKey = 0;
    uint8_t lastNumber = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels + i * size_t(channels);
        const uint8_t alpha = channels == 4 ? p[3] : 255;
        // +1 keeps every key apart from the empty slot's 0.
        const uint32_t key = (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                              uint32_t(alpha) << 24) + 1;
        if (key == lastKey && i > 0) {
            indices[i] = lastNumber;
            continue;
        }
        uint32_t slot = (key * 2654435761u) >> 22;
        while (keys[slot] != kEmpty && keys[slot] != key) slot = (slot + 1) & (kSlots - 1);
        if (keys[slot] == kEmpty) {
            if (palette.n_entries == 256) return false;
            keys[slot] = key;
            numbers[slot] = uint8_t(palette.n_entries);
            palette.entries[palette.n_entries] = {p[0], p[1], p[2], 0};
            transparency.type3_alpha[palette.n_entries] = alpha;
            ++palette.n_entries;
        }
        indices[i] = numbers[slot];
        lastKey = key;
        lastNumber = numbers[slot];
    }
    // tRNS holds the alphas up to the last colour that is not opaque.
    transparency.n_type3_entries = 0;
    for (uint32_t n = 0; n < palette.n_entries; ++n)
        if (transparency.type3_alpha[n] != 255) transparency.n_type3_entries = n + 1;
    return true;
}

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
    spng_plte* plte = new spng_plte{};
    spng_trns* trns = new spng_trns{};
    std::unique_ptr<spng_plte> ownPalette(plte);
    std::unique_ptr<spng_trns> ownTransparency(trns);
    std::vector<uint8_t> indices;
    const bool indexed =
        paletteOf(pixels, size_t(width) * size_t(height), channels, *plte, *trns, indices);
    // zlib's usual level: the size counts for more than the encoding's time. True colour takes
    // row filters chosen per row (on the benchmark's level, less than half the bytes of a fast
    // level without filters); palette indices and the fastest levels (the fuzzers) none.
    spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, compression);
    spng_set_option(context.get(), SPNG_FILTER_CHOICE,
                    indexed || compression <= 1 ? SPNG_DISABLE_FILTERING : SPNG_FILTER_CHOICE_ALL);
    spng_ihdr header{};
    header.width = uint32_t(width);
    header.height = uint32_t(height);
    header.bit_depth = 8;
    header.color_type = indexed         ? SPNG_COLOR_TYPE_INDEXED
                        : channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA
                                        : SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(context.get(), &header);
    if (indexed) {
        spng_set_plte(context.get(), plte);
        if (trns->n_type3_entries > 0) spng_set_trns(context.get(), trns);
    }

    const uint8_t* rows = indexed ? indices.data() : pixels;
    const size_t rowBytes = size_t(width) * size_t(indexed ? 1 : channels);
    int error = spng_encode_image(context.get(), nullptr, 0, SPNG_FMT_PNG,
                                  SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    for (int row = 0; error == 0 && row < height; ++row) {
        const int source = bottomUp ? height - 1 - row : row;
        error = spng_encode_row(context.get(), rows + size_t(source) * rowBytes, rowBytes);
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
    if (spng_decode_image(context.get(), rgba.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
        return false;
    width = int(header.width);
    height = int(header.height);
    return true;
}
