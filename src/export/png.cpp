// PNG encoding and decoding with libspng (pkg-config spng). Encoding uses fixed settings, and
// pixels of at most 256 colours go in as palette indices, so the same pixels always give the same
// bytes.
#include "export/png.h"

#include <spng.h>

#include <cstring>
#include <memory>
#include <vector>

#include "export/file_output.h"

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// A palette of at most 256 colours, each RGBA value once in the order it first appears, so that
// the same pixels give the same palette. A level's textures come from a 256-colour palette (TR1 to
// TR3) or hold few colours in what one file uses, and a byte per pixel compresses far better than
// four.
class Palette {
public:
    Palette() : keys_(kSlots, 0) {}

    // Adds the colours of `count` pixels (and writes their indices when `indices` is set); false
    // once there are more than 256.
    bool add(const uint8_t* pixels, size_t count, int channels, uint8_t* indices) {
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = pixels + i * size_t(channels);
            const uint8_t alpha = channels == 4 ? p[3] : 255;
            // +1 keeps every key apart from an empty slot's 0.
            const uint64_t key = (uint64_t(p[0]) | uint64_t(p[1]) << 8 | uint64_t(p[2]) << 16 |
                                  uint64_t(alpha) << 24) + 1;
            if (key != lastKey_) {
                size_t slot = size_t((key * 0x9E3779B97F4A7C15ull) >> 54);
                while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & (kSlots - 1);
                if (keys_[slot] == 0) {
                    if (plte.n_entries == 256) return false;
                    keys_[slot] = key;
                    numbers_[slot] = uint8_t(plte.n_entries);
                    plte.entries[plte.n_entries] = {p[0], p[1], p[2], 0};
                    trns.type3_alpha[plte.n_entries] = alpha;
                    ++plte.n_entries;
                }
                lastKey_ = key;
                lastNumber_ = numbers_[slot];
            }
            if (indices != nullptr) indices[i] = lastNumber_;
        }
        // tRNS holds the alphas up to the last colour that is not opaque.
        trns.n_type3_entries = 0;
        for (uint32_t n = 0; n < plte.n_entries; ++n)
            if (trns.type3_alpha[n] != 255) trns.n_type3_entries = n + 1;
        return true;
    }

    spng_plte plte{};
    spng_trns trns{};

private:
    static constexpr size_t kSlots = 1024;  // for at most 257 colours
    std::vector<uint64_t> keys_;
    uint8_t numbers_[kSlots] = {};
    uint64_t lastKey_ = 0;
    uint8_t lastNumber_ = 0;
};

}  // namespace

bool encodePngRows(int width, int height, int channels, const PngRowSource& rows,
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
    const size_t rowBytes = size_t(width) * size_t(channels);
    std::vector<uint8_t> row(rowBytes);
    std::vector<uint8_t> indices(static_cast<size_t>(width));
    // A first pass over the rows finds whether a palette holds them. A small image's rows are
    // kept for the second pass instead of being made again; a large one's would take more memory
    // than making them twice takes time.
    auto palette = std::make_unique<Palette>();
    bool indexed = true;
    constexpr size_t kKeptRowsBytes = size_t(2) << 20;
    std::vector<uint8_t> kept;
    if (rowBytes * size_t(height) <= kKeptRowsBytes) kept.resize(rowBytes * size_t(height));
    const auto rowAt = [&](int y) -> uint8_t* {
        if (kept.empty()) {
            rows(y, row.data());
            return row.data();
        }
        return kept.data() + size_t(y) * rowBytes;
    };
    int madeRows = 0;
    for (; indexed && madeRows < height; ++madeRows) {
        uint8_t* made = kept.empty() ? row.data() : kept.data() + size_t(madeRows) * rowBytes;
        rows(madeRows, made);
        indexed = palette->add(made, size_t(width), channels, nullptr);
    }
    // Rows the first pass stopped before are made now, when they are kept.
    for (int y = madeRows; !kept.empty() && y < height; ++y)
        rows(y, kept.data() + size_t(y) * rowBytes);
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
        spng_set_plte(context.get(), &palette->plte);
        if (palette->trns.n_type3_entries > 0) spng_set_trns(context.get(), &palette->trns);
    }

    int error = spng_encode_image(context.get(), nullptr, 0, SPNG_FMT_PNG,
                                  SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    for (int y = 0; error == 0 && y < height; ++y) {
        uint8_t* pixels = rowAt(y);
        if (indexed) {
            palette->add(pixels, size_t(width), channels, indices.data());
            error = spng_encode_row(context.get(), indices.data(), indices.size());
        } else {
            error = spng_encode_row(context.get(), pixels, rowBytes);
        }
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

bool encodePng(const uint8_t* pixels, int width, int height, int channels, bool bottomUp,
               std::vector<uint8_t>& png, std::string& message, int compression) {
    const size_t rowBytes = size_t(width > 0 ? width : 0) * size_t(channels);
    const auto rows = [&](int y, uint8_t* row) {
        const int source = bottomUp ? height - 1 - y : y;
        std::memcpy(row, pixels + size_t(source) * rowBytes, rowBytes);
    };
    return encodePngRows(width, height, channels, rows, png, message, compression);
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
