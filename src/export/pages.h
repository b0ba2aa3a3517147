// The level's texture pages as PNG images: each page exactly as the viewer uploads it
// (model/texels.h), encoded once and kept for every file that uses it whole (--pages, the pages
// of --all, files with whole pages). Safe to share between threads.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "export/gltf_document.h"

struct Level;
struct ExportOptions;

struct PageImage {
    bool encoded = false;
    GltfSharedBytes png;  // shared with the documents that use the page
};

// Pages of one level, encoded when first asked for.
struct PageImages {
    const Level* level = nullptr;
    std::vector<PageImage> pages;
    std::mutex lock;
};

// Page `page` (one the level holds) encoded as PNG at the options' compression, kept nowhere.
GltfSharedBytes encodePageImage(const Level& level, int32_t page, const ExportOptions& options);

// The image of page `page` (one the level holds), encoding it on first use at the options' PNG
// compression.
const PageImage& pageImage(PageImages& images, const Level& level, int32_t page,
                           const ExportOptions& options);

// The file name of a page image: "page3.png", or "LEVELNAME-page3.png" with a prefix.
std::string pageFileName(const std::string& prefix, int32_t page);
