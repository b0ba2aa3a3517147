// The exporter tests' helpers: the object's document through buildObjectDocument, and accessor
// values read back from the binary buffer by component type.
#include "export_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "export/png.h"

namespace exporttest {

// The whole page is 0xFFFF, and the texture covers 64 × 64 at its origin; the value returned is
// the one addObjectTexture gives.
uint16_t addWhiteTexture(LevelDraft& draft, uint16_t attribute) {
    const uint16_t page = addPage16(draft, std::vector<uint16_t>(kPagePixels, 0xFFFF));
    return addObjectTexture(draft, page, 0, 0, 64, 64, attribute);
}

// A failed build is recorded on the test, but the partly filled document is still returned, so the
// caller keeps running.
BuiltObject buildObject(const Level& level, ExportObject object, const ExportOptions& options) {
    BuiltObject built;
    EXPECT_TRUE(buildObjectDocument(level, object, options, built.document, built.result));
    return built;
}

namespace {

// SCALAR and any unrecognised type count as one component.
int componentsOf(const char* type) {
    const std::string name = type;
    if (name == "VEC2") return 2;
    if (name == "VEC3") return 3;
    if (name == "VEC4") return 4;
    if (name == "MAT4") return 16;
    return 1;
}

}  // namespace

// Reads count × components values packed from the start of the buffer view; neither the accessor's
// own offset nor any stride is read.
std::vector<double> accessorValues(const GltfDocument& document, int32_t accessor) {
    const GltfAccessor& a = document.accessors.at(size_t(accessor));
    const GltfBufferView& view = document.bufferViews.at(size_t(a.bufferView));
    const size_t count = a.count * size_t(componentsOf(a.type));
    const uint8_t* bytes = document.binary.data() + view.byteOffset;
    std::vector<double> values;
    for (size_t i = 0; i < count; ++i) {
        switch (a.componentType) {
            case kGltfFloat: {
                float value;
                std::memcpy(&value, bytes + i * 4, 4);
                values.push_back(value);
                break;
            }
            case kGltfUnsignedInt: {
                uint32_t value;
                std::memcpy(&value, bytes + i * 4, 4);
                values.push_back(value);
                break;
            }
            case kGltfUnsignedShort: {
                uint16_t value;
                std::memcpy(&value, bytes + i * 2, 2);
                values.push_back(value);
                break;
            }
            // Any other component type is read as one byte per value.
            default:
                values.push_back(bytes[i]);
                break;
        }
    }
    return values;
}

// Returns the first attribute with the name.
int32_t attributeOf(const GltfPrimitive& primitive, const std::string& name) {
    for (const GltfAttribute& attribute : primitive.attributes)
        if (name == attribute.name) return attribute.accessor;
    return kGltfNone;
}

// The image's bytes come from the shared piece holding its buffer view, not from document.binary,
// and are returned as a copy.
std::vector<uint8_t> imageBytes(const GltfDocument& document, int32_t image) {
    const int32_t view = document.images.at(size_t(image)).bufferView;
    for (const GltfSharedPiece& piece : document.shared)
        if (piece.bufferView == view) return *piece.bytes;
    return {};
}

DecodedImage decodeImage(const GltfDocument& document, int32_t image) {
    const std::vector<uint8_t> png = imageBytes(document, image);
    DecodedImage decoded;
    EXPECT_TRUE(decodePng(png.data(), png.size(), decoded.rgba, decoded.width, decoded.height));
    return decoded;
}

// Returns the number of the first entry with the key; when there is none, it records a failure and
// returns -1.
int64_t extraOf(const GltfExtras& extras, const std::string& key) {
    for (const GltfExtra& extra : extras)
        if (extra.key == key) return extra.number;
    ADD_FAILURE() << "no extras entry " << key;
    return -1;
}

}  // namespace exporttest
