// Page images and materials: convertTexturePage gives the texels, export/png.h the PNG bytes.
#include "export/pages.h"

#include "export/png.h"
#include "level/level.h"
#include "model/texels.h"

const PageImage& pageImage(PageImages& images, const Level& level, int32_t page) {
    if (images.level != &level) {
        images.level = &level;
        images.pages.assign(size_t(level.pageCount > 0 ? level.pageCount : 0), PageImage{});
    }
    PageImage& image = images.pages[size_t(page)];
    if (image.encoded) return image;
    std::vector<uint8_t> rgba(kPageRgbaBytes);
    convertTexturePage(level, page, rgba.data());
    bool clear = false, partial = false;
    for (size_t i = 3; i < rgba.size(); i += 4) {
        clear |= rgba[i] == 0;
        partial |= rgba[i] != 0 && rgba[i] != 255;
    }
    image.alphaMode = partial ? GltfAlphaMode::Blend
                      : clear ? GltfAlphaMode::Mask
                              : GltfAlphaMode::Opaque;
    std::string message;
    // A 256 × 256 RGBA image always encodes; an empty PNG would only fail the readers.
    auto png = std::make_shared<std::vector<uint8_t>>();
    encodePng(rgba.data(), kPageSide, kPageSide, 4, false, *png, message);
    image.png = std::move(png);
    image.encoded = true;
    return image;
}

int32_t addPageMaterial(GltfDocument& document, PageImages& images, const Level& level,
                        int32_t page) {
    const PageImage& image = pageImage(images, level, page);
    GltfImage gltfImage;
    gltfImage.name = "page " + std::to_string(page);
    gltfImage.bufferView = addSharedBufferView(document, image.png);
    document.images.push_back(gltfImage);

    GltfMaterial material;
    material.name = "page " + std::to_string(page);
    material.image = int32_t(document.images.size() - 1);
    material.alphaMode = image.alphaMode;
    document.materials.push_back(material);
    return int32_t(document.materials.size() - 1);
}

int32_t addColourMaterial(GltfDocument& document) {
    GltfMaterial material;
    material.name = "coloured faces";
    document.materials.push_back(material);
    return int32_t(document.materials.size() - 1);
}

std::string pageFileName(const std::string& prefix, int32_t page) {
    return (prefix.empty() ? std::string() : prefix + "-") + "page" + std::to_string(page) + ".png";
}
