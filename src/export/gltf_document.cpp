// Building blocks of the in-memory glTF document: extras entries, and buffer views and accessors
// appended to the binary buffer with the alignment glTF asks for, or shared into it after the
// document's own bytes.
#include "export/gltf_document.h"

#include <algorithm>
#include <cstring>

// isText stays false, so the serialiser writes `number` and `text` stays empty.
GltfExtra extraNumber(const std::string& key, int64_t number) {
    GltfExtra extra;
    extra.key = key;
    extra.number = number;
    return extra;
}

// `number` stays 0 and is not written, since isText selects the text.
GltfExtra extraText(const std::string& key, const std::string& text) {
    GltfExtra extra;
    extra.key = key;
    extra.isText = true;
    extra.text = text;
    return extra;
}

namespace {

// Rounds up to a multiple of 4: 0 stays 0, 5 gives 8 and 8 stays 8.
size_t padded(size_t size) { return (size + 3) / 4 * 4; }

}  // namespace

// The buffer is zero-padded up to a 4-byte boundary before the view starts, so when 6 bytes are
// already held, the new view begins at offset 8. A size of 0 still makes a view of length 0 and
// adds no bytes. The returned index is the view's place in bufferViews.
int32_t addBufferView(GltfDocument& document, const void* bytes, size_t size, int32_t target) {
    std::vector<uint8_t>& binary = document.binary;
    binary.resize(padded(binary.size()), 0);
    GltfBufferView view;
    view.byteOffset = binary.size();
    view.byteLength = size;
    view.target = target;
    const uint8_t* first = static_cast<const uint8_t*>(bytes);
    if (size > 0) binary.insert(binary.end(), first, first + size);
    document.bufferViews.push_back(view);
    return int32_t(document.bufferViews.size() - 1);
}

// Only the length is known at this point. byteOffset stays 0 until placeSharedBytes sets it, and
// the shared pointer keeps the bytes alive without copying them into `binary`.
int32_t addSharedBufferView(GltfDocument& document, GltfSharedBytes bytes) {
    GltfBufferView view;
    view.byteLength = bytes->size();
    document.bufferViews.push_back(view);
    const int32_t index = int32_t(document.bufferViews.size() - 1);
    document.shared.push_back({std::move(bytes), index});
    return index;
}

// Offsets begin at the padded end of `binary`, and each piece starts on a 4-byte boundary, in the
// order of `shared`. For example, a binary of 10 bytes with pieces of 5 and 7 bytes gives offsets
// 12 and 20.
void placeSharedBytes(GltfDocument& document) {
    size_t offset = padded(document.binary.size());
    for (const GltfSharedPiece& piece : document.shared) {
        document.bufferViews[size_t(piece.bufferView)].byteOffset = offset;
        offset = padded(offset + piece.bytes->size());
    }
}

// This walks the same padded layout as placeSharedBytes, so the length agrees with those offsets.
// In the example there, 12 + 5 pads to 20, then 20 + 7 pads to 28, so the length is 28.
size_t bufferLength(const GltfDocument& document) {
    size_t length = padded(document.binary.size());
    for (const GltfSharedPiece& piece : document.shared)
        length = padded(length + piece.bytes->size());
    return length;
}

namespace {

// Any type not named here, SCALAR included, counts as one component.
int componentsOf(const char* type) {
    if (std::strcmp(type, "VEC2") == 0) return 2;
    if (std::strcmp(type, "VEC3") == 0) return 3;
    if (std::strcmp(type, "VEC4") == 0) return 4;
    if (std::strcmp(type, "MAT4") == 0) return 16;
    return 1;
}

// The accessor's index is its place in the list.
int32_t addAccessor(GltfDocument& document, GltfAccessor accessor) {
    document.accessors.push_back(std::move(accessor));
    return int32_t(document.accessors.size() - 1);
}

}  // namespace

// count is the number of whole elements: 9 floats of VEC3 give 3. For the bounds, value i belongs
// to component i % components. Every component starts from the first element's value and folds in
// each later one.
int32_t addFloatAccessor(GltfDocument& document, const std::vector<float>& values, const char* type,
                         int32_t target, bool withBounds) {
    const int components = componentsOf(type);
    GltfAccessor accessor;
    accessor.bufferView =
        addBufferView(document, values.data(), values.size() * sizeof(float), target);
    accessor.componentType = kGltfFloat;
    accessor.count = values.size() / size_t(components);
    accessor.type = type;
    if (withBounds && accessor.count > 0) {
        // The bounds of the stored float32 values, which is what readers compare them with.
        accessor.min.assign(values.begin(), values.begin() + components);
        accessor.max = accessor.min;
        for (size_t i = 0; i < values.size(); ++i) {
            const size_t c = i % size_t(components);
            accessor.min[c] = std::min(accessor.min[c], double(values[i]));
            accessor.max[c] = std::max(accessor.max[c], double(values[i]));
        }
    }
    return addAccessor(document, std::move(accessor));
}

// A largest index of 65534 still takes 2-byte shorts, while 65535 or more takes 4-byte ints for
// the whole list. An empty list has a largest index of 0 and gets an empty short view.
int32_t addIndexAccessor(GltfDocument& document, const std::vector<uint32_t>& indices) {
    GltfAccessor accessor;
    accessor.count = indices.size();
    uint32_t largest = 0;
    for (uint32_t index : indices) largest = std::max(largest, index);
    // The narrowest type that holds every index (65535 is reserved as a restart value).
    if (largest < 65535) {
        // Every index is below 65535 here, so the conversion to 16 bits keeps each value.
        std::vector<uint16_t> narrow(indices.begin(), indices.end());
        accessor.bufferView =
            addBufferView(document, narrow.data(), narrow.size() * 2, kGltfElementArrayBuffer);
        accessor.componentType = kGltfUnsignedShort;
    } else {
        accessor.bufferView =
            addBufferView(document, indices.data(), indices.size() * 4, kGltfElementArrayBuffer);
        accessor.componentType = kGltfUnsignedInt;
    }
    return addAccessor(document, std::move(accessor));
}

// One type is chosen for the whole accessor from its largest joint. Joint 255 still fits the
// bytes, giving 4 bytes per vertex. Joint 256 moves every vertex to shorts, giving 8 bytes per
// vertex. Joint i is written to slot i * 4.
int32_t addJointAccessor(GltfDocument& document, const std::vector<uint16_t>& joints) {
    GltfAccessor accessor;
    accessor.count = joints.size();
    accessor.type = "VEC4";
    const uint16_t largest = joints.empty() ? 0 : *std::max_element(joints.begin(), joints.end());
    // One joint per vertex, the other three slots 0 (their weights are 0). Vertex attributes
    // keep 4-byte strides, so bytes are used up to 256 joints and shorts beyond.
    if (largest < 256) {
        std::vector<uint8_t> packed(joints.size() * 4, 0);
        for (size_t i = 0; i < joints.size(); ++i) packed[i * 4] = uint8_t(joints[i]);
        accessor.bufferView =
            addBufferView(document, packed.data(), packed.size(), kGltfArrayBuffer);
        accessor.componentType = kGltfUnsignedByte;
    } else {
        std::vector<uint16_t> packed(joints.size() * 4, 0);
        for (size_t i = 0; i < joints.size(); ++i) packed[i * 4] = joints[i];
        accessor.bufferView =
            addBufferView(document, packed.data(), packed.size() * 2, kGltfArrayBuffer);
        accessor.componentType = kGltfUnsignedShort;
    }
    return addAccessor(document, std::move(accessor));
}
