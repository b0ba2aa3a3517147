// The texture layout of one file: the atlas packer (shelves, tallest blocks first), the atlas's
// texels converted straight from the 16-bit pages, its image, and the materials per kind of face.
// Relies on the texel rules and on the page images of export/pages.h for whole pages.
#include "export/texture_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "export/document_builder.h"
#include "export/png.h"
#include "level/level.h"
#include "model/texels.h"

namespace {

constexpr int32_t kBorder = 1;
constexpr int32_t kWholePage = kPageSide + 2 * kBorder;
// A page whose own rectangles would take this share of its whole bordered block or more goes in
// whole: little is saved by cutting it up, and its size stays bounded however many rectangles
// a level names.
constexpr double kWholePageShare = 0.75;
// Rectangles held by a larger one of the same page are placed within it; a new one is compared
// with this many of the largest (enough for real levels, and bounded for any other).
constexpr size_t kContainerChecks = 512;

int64_t borderedArea(const TexelRect& rect) {
    return int64_t(rect.width + 2 * kBorder) * (rect.height + 2 * kBorder);
}

bool holds(const TexelRect& outer, const TexelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool largerFirst(const TexelRect& a, const TexelRect& b) {
    const int64_t areaA = int64_t(a.width) * a.height, areaB = int64_t(b.width) * b.height;
    if (areaA != areaB) return areaA > areaB;
    return a < b;
}

// The blocks of one page's rectangles: the page whole, or the rectangles that no other holds.
std::vector<TexelRect> pageBlocks(std::vector<TexelRect> rects) {
    std::sort(rects.begin(), rects.end(), largerFirst);
    std::vector<TexelRect> blocks;
    int64_t area = 0;
    const TexelRect whole{rects.front().page, 0, 0, kPageSide, kPageSide};
    for (const TexelRect& rect : rects) {
        bool held = false;
        for (size_t i = 0; i < blocks.size() && i < kContainerChecks && !held; ++i)
            held = holds(blocks[i], rect);
        if (held) continue;
        blocks.push_back(rect);
        area += borderedArea(rect);
        if (area >= int64_t(kWholePageShare * kWholePage * kWholePage)) return {whole};
    }
    return blocks;
}

// Shelves at most `width` wide: blocks in the given order, a new shelf when a block no longer
// fits. Gives the width and height used.
std::pair<int32_t, int32_t> shelve(std::vector<AtlasBlock>& blocks, int32_t width) {
    int32_t x = 0, y = 0, shelfHeight = 0, used = 0;
    for (AtlasBlock& block : blocks) {
        const int32_t w = block.source.width + 2 * kBorder, h = block.source.height + 2 * kBorder;
        if (x + w > width) {
            x = 0;
            y += shelfHeight;
            shelfHeight = 0;
        }
        block.x = x;
        block.y = y;
        x += w;
        used = std::max(used, x);
        shelfHeight = std::max(shelfHeight, h);
    }
    return {used, y + shelfHeight};
}

}  // namespace

Atlas packAtlas(const std::vector<TexelRect>& rects) {
    Atlas atlas;
    if (rects.empty()) return atlas;
    std::map<int32_t, std::vector<TexelRect>> byPage;
    for (const TexelRect& rect : rects) byPage[rect.page].push_back(rect);
    std::vector<AtlasBlock> blocks;
    int64_t area = 0;
    int32_t widest = 0;
    for (auto& [page, pageRects] : byPage) {
        for (const TexelRect& block : pageBlocks(pageRects)) {
            blocks.push_back({block, 0, 0});
            area += borderedArea(block);
            widest = std::max(widest, block.width + 2 * kBorder);
        }
    }
    std::sort(blocks.begin(), blocks.end(), [](const AtlasBlock& a, const AtlasBlock& b) {
        return std::make_tuple(-a.source.height, -a.source.width, a.source) <
               std::make_tuple(-b.source.height, -b.source.width, b.source);
    });
    // The narrowest of a few widths near the square that gives the smallest atlas.
    int64_t best = -1;
    int32_t bestWidth = widest;
    for (const double stretch : {1.0, 1.1, 1.25, 1.5}) {
        const int32_t width =
            std::max(widest, int32_t(std::ceil(std::sqrt(double(area)) * stretch)));
        const auto [used, height] = shelve(blocks, width);
        const int64_t total = int64_t(used) * height;
        if (best < 0 || total < best) {
            best = total;
            bestWidth = width;
        }
    }
    const auto [used, height] = shelve(blocks, bestWidth);
    atlas.width = used;
    atlas.height = height;
    atlas.blocks = blocks;

    for (const TexelRect& rect : rects) {
        for (const AtlasBlock& block : atlas.blocks) {
            if (block.source.page != rect.page || !holds(block.source, rect)) continue;
            atlas.places[rect] = {block.x + kBorder + rect.x - block.source.x,
                                  block.y + kBorder + rect.y - block.source.y};
            break;
        }
    }
    return atlas;
}

namespace {

// Makes the atlas's rows from the level's pages, one at a time.
class AtlasRows {
public:
    AtlasRows(const Level& level, const Atlas& atlas) : level_(level), atlas_(atlas) {
        // The attribute-2 boxes of each page, whose texels take their alpha from their
        // brightness.
        for (uint32_t i = 0; level.objectTextures != nullptr && i < level.objectTextureCount; ++i) {
            const ObjectTexture& texture = level.objectTextures[i];
            if (hasBrightnessAlpha(level, texture))
                brightBoxes_[texture.page].push_back(brightnessAlphaBox(texture));
        }
    }

    // Row `row` of the atlas, RGBA, into `out` (width × 4 bytes).
    void operator()(int row, uint8_t* out) const {
        std::fill(out, out + size_t(atlas_.width) * 4, uint8_t(0));
        for (const AtlasBlock& block : atlas_.blocks) {
            const TexelRect& source = block.source;
            const int32_t h = source.height + 2 * kBorder;
            if (row < block.y || row >= block.y + h || source.width <= 0) continue;
            // The border repeats the rectangle's own edge.
            const int32_t y =
                source.y + std::min(std::max(row - block.y - kBorder, 0), source.height - 1);
            uint8_t* texels = out + size_t(block.x) * 4;
            uint8_t* inside = texels + kBorder * 4;
            convertPageTexels(level_, source.page, y * kPageSide + source.x, source.width, inside);
            const auto boxes = brightBoxes_.find(source.page);
            if (boxes != brightBoxes_.end()) {
                for (const TexelBox& box : boxes->second) {
                    if (y < box.minY || y > box.maxY) continue;
                    const int32_t from = std::max(box.minX, source.x);
                    const int32_t to = std::min(box.maxX, source.x + source.width - 1);
                    for (int32_t x = from; x <= to; ++x) {
                        uint8_t* texel = inside + (x - source.x) * 4;
                        texel[3] = brightnessAlpha(texel);
                    }
                }
            }
            for (int32_t b = 0; b < kBorder; ++b) {
                std::copy(inside, inside + 4, texels + b * 4);
                const uint8_t* last = inside + (source.width - 1) * 4;
                std::copy(last, last + 4, inside + (source.width + b) * 4);
            }
        }
    }

private:
    const Level& level_;
    const Atlas& atlas_;
    std::map<int32_t, std::vector<TexelBox>> brightBoxes_;
};

}  // namespace

std::vector<uint8_t> atlasTexels(const Level& level, const Atlas& atlas) {
    const size_t rowBytes = size_t(atlas.width) * 4;
    std::vector<uint8_t> rgba(rowBytes * size_t(atlas.height), 0);
    const AtlasRows rows(level, atlas);
    for (int32_t y = 0; y < atlas.height; ++y) rows(y, rgba.data() + size_t(y) * rowBytes);
    return rgba;
}

void layOutTextures(DocumentBuilder& builder,
                    const std::vector<const ObjectGeometry*>& geometries) {
    std::vector<TexelRect> rects;
    std::map<TexelRect, bool> seen;
    for (const ObjectGeometry* geometry : geometries)
        for (const TexelRect& rect : geometry->rects)
            if (seen.emplace(rect, true).second) rects.push_back(rect);
    std::vector<int32_t> pages;
    for (const auto& [rect, unused] : seen)
        if (pages.empty() || pages.back() != rect.page) pages.push_back(rect.page);
    builder.out.summary.pages = pages;
    if (builder.options.wholePages || rects.empty()) return;

    builder.atlas = packAtlas(rects);
    // Encoded row by row: a whole copy of a large atlas would be more than the level holds.
    const AtlasRows rows(builder.level, builder.atlas);
    auto png = std::make_shared<std::vector<uint8_t>>();
    std::string message;
    encodePngRows(builder.atlas.width, builder.atlas.height, 4, rows, *png, message,
                  builder.options.pngCompression);
    GltfImage image;
    image.name = "atlas";
    image.bufferView = addSharedBufferView(builder.document, std::move(png));
    builder.document.images.push_back(image);
    builder.atlasImage = int32_t(builder.document.images.size() - 1);
}

namespace {

const char* kindWords(FaceKind kind) {
    switch (kind) {
        case FaceKind::Coloured: return "coloured faces";
        case FaceKind::AlphaTested: return "alpha-tested";
        case FaceKind::Additive: return "additive";
        case FaceKind::Sprite: return "sprites";
        case FaceKind::Opaque: break;
    }
    return "opaque";
}

GltfAlphaMode alphaModeOf(FaceKind kind) {
    switch (kind) {
        case FaceKind::AlphaTested:
        case FaceKind::Sprite: return GltfAlphaMode::Mask;
        case FaceKind::Additive: return GltfAlphaMode::Blend;
        case FaceKind::Coloured:
        case FaceKind::Opaque: break;
    }
    return GltfAlphaMode::Opaque;
}

// The image of a whole page in this document, added the first time it is asked for.
int32_t pageImageOf(DocumentBuilder& builder, int32_t page) {
    const auto found = builder.imageOfPage.find(page);
    if (found != builder.imageOfPage.end()) return found->second;
    const PageImage& png = pageImage(builder.pages, builder.level, page, builder.options);
    GltfImage image;
    image.name = "page " + std::to_string(page);
    image.bufferView = addSharedBufferView(builder.document, png.png);
    builder.document.images.push_back(image);
    const int32_t index = int32_t(builder.document.images.size() - 1);
    builder.imageOfPage[page] = index;
    return index;
}

}  // namespace

int32_t materialOf(DocumentBuilder& builder, const BatchKey& key) {
    const auto found = builder.materialOfBatch.find(key);
    if (found != builder.materialOfBatch.end()) return found->second;
    GltfMaterial material;
    material.name = kindWords(key.kind);
    if (key.kind != FaceKind::Coloured) {
        if (builder.options.wholePages) {
            material.name = "page " + std::to_string(key.page) + " " + material.name;
            material.image = pageImageOf(builder, key.page);
        } else {
            material.image = builder.atlasImage;
        }
    }
    if (key.doubleSided) material.name += " two-sided";
    material.alphaMode = alphaModeOf(key.kind);
    material.doubleSided = key.doubleSided;
    // glTF knows no additive blending: the texels' alpha follows their brightness, so that plain
    // blending comes close, and the material says how the game blends them.
    if (key.kind == FaceKind::Additive) material.extras.push_back(extraText("blend", "additive"));
    builder.document.materials.push_back(material);
    const int32_t index = int32_t(builder.document.materials.size() - 1);
    builder.materialOfBatch[key] = index;
    return index;
}

std::vector<float> textureCoordinates(const DocumentBuilder& builder,
                                      const ObjectGeometry& geometry, const FaceBatch& batch) {
    std::vector<float> uv(batch.texels.size());
    if (builder.options.wholePages) {
        for (size_t i = 0; i < uv.size(); ++i) uv[i] = batch.texels[i] / float(kPageSide);
        return uv;
    }
    const Atlas& atlas = builder.atlas;
    // The place of each of the geometry's rectangles, looked up once.
    std::vector<AtlasPlace> places(geometry.rects.size(), AtlasPlace{0, 0});
    for (size_t r = 0; r < geometry.rects.size(); ++r) {
        const auto found = atlas.places.find(geometry.rects[r]);
        if (found != atlas.places.end()) places[r] = found->second;
    }
    const float width = float(atlas.width), height = float(atlas.height);
    for (size_t corner = 0; corner < batch.rects.size(); ++corner) {
        const uint32_t r = batch.rects[corner];
        const TexelRect& rect = geometry.rects[r];
        uv[corner * 2] = (batch.texels[corner * 2] - float(rect.x) + float(places[r].x)) / width;
        uv[corner * 2 + 1] =
            (batch.texels[corner * 2 + 1] - float(rect.y) + float(places[r].y)) / height;
    }
    return uv;
}
