// The level's texture pages as glTF images and materials: each page exactly as the viewer
// uploads it (model/texels.h), encoded once as PNG and kept for every object that uses it, with
// the alpha mode its texels call for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/gltf_document.h"

struct Level;

struct PageImage {
    bool encoded = false;
    GltfSharedBytes png;  // shared with the documents that use the page
    GltfAlphaMode alphaMode = GltfAlphaMode::Opaque;
};

// Pages of one level, encoded when first asked for.
struct PageImages {
    const Level* level = nullptr;
    std::vector<PageImage> pages;
};

// The image of page `page` (one the level holds), encoding it on first use. MASK when some texels
// have alpha 0, BLEND when some have an alpha between (TR3/TR4 attribute-2 areas), else OPAQUE.
const PageImage& pageImage(PageImages& images, const Level& level, int32_t page);

// Adds the page's image (its PNG shared into the binary buffer) and its unlit, nearest-sampled
// material; returns the material's index.
int32_t addPageMaterial(GltfDocument& document, PageImages& images, const Level& level,
                        int32_t page);

// The untextured unlit material of coloured faces, whose colours are vertex colours.
int32_t addColourMaterial(GltfDocument& document);

// The file name of a page image: "page3.png", or "LEVELNAME-page3.png" with a prefix.
std::string pageFileName(const std::string& prefix, int32_t page);
