// Shared helpers of the exporter's tests: levels written by the level writer and read back, the
// document of an exported object, and the values of its accessors read out of the binary buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export.h"
#include "export/gltf_document.h"
#include "export/object_document.h"
#include "level/writer/level_writer.h"

namespace exporttest {

// A white 16-bit page and a 64 × 64 object texture on it; returns the texture word.
uint16_t addWhiteTexture(LevelDraft& draft, uint16_t attribute = 0);

// The document of an object; fails the test when the level lacks it.
struct BuiltObject {
    GltfDocument document;
    ObjectExport result;
};
BuiltObject buildObject(const Level& level, ExportObject object, const ExportOptions& options = {});

// An accessor's values as floats (any component type), in order.
std::vector<double> accessorValues(const GltfDocument& document, int32_t accessor);
// The accessor of an attribute of a primitive; kGltfNone when the primitive lacks it.
int32_t attributeOf(const GltfPrimitive& primitive, const std::string& name);
// The bytes of image `image` (a PNG shared into the buffer); empty when it has none.
std::vector<uint8_t> imageBytes(const GltfDocument& document, int32_t image);
// The image decoded to RGBA rows; fails the test when it does not decode.
struct DecodedImage {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    const uint8_t* texel(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
};
DecodedImage decodeImage(const GltfDocument& document, int32_t image);

// The value of an extras entry; fails the test when there is none.
int64_t extraOf(const GltfExtras& extras, const std::string& key);

}  // namespace exporttest
