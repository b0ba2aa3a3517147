// Page images: convertTexturePage gives the texels, export/png.h the PNG bytes.
#include "export/pages.h"

#include "export/export.h"
#include "export/png.h"
#include "level/level.h"
#include "model/texels.h"

GltfSharedBytes encodePageImage(const Level& level, int32_t page, const ExportOptions& options) {
    std::vector<uint8_t> rgba(kPageRgbaBytes);
    convertTexturePage(level, page, rgba.data());
    // Whatever encodePng reports in message is dropped, and png is returned as filled.
    std::string message;
    // A 256 × 256 RGBA image always encodes; an empty PNG would only fail the readers.
    auto png = std::make_shared<std::vector<uint8_t>>();
    encodePng(rgba.data(), kPageSide, kPageSide, 4, false, *png, message, options.pngCompression);
    return png;
}

const PageImage& pageImage(PageImages& images, const Level& level, int32_t page,
                           const ExportOptions& options) {
    // The lock is held through encoding, so concurrent callers asking for one page wait, and each
    // page is encoded once.
    std::lock_guard<std::mutex> hold(images.lock);
    // A different level clears the cache and sizes it to that level's page count, with a negative
    // count taken as zero.
    if (images.level != &level) {
        images.level = &level;
        images.pages.assign(size_t(level.pageCount > 0 ? level.pageCount : 0), PageImage{});
    }
    PageImage& image = images.pages[size_t(page)];
    if (image.encoded) return image;
    image.png = encodePageImage(level, page, options);
    image.encoded = true;
    return image;
}

std::string pageFileName(const std::string& prefix, int32_t page) {
    // Page 3 gives "page3.png", or "CUT1-page3.png" with the prefix "CUT1".
    return (prefix.empty() ? std::string() : prefix + "-") + "page" + std::to_string(page) + ".png";
}
