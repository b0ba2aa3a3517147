// A glTF 2.0 document in memory, as plain records that the exporter's builders fill: nodes with
// translation, rotation and scale, meshes of primitives over accessors, materials, page images,
// one skin, animations, extras, and the binary buffer every accessor and image points into: bytes
// of its own, followed by bytes it shares with their owner (page images).
// Serialising it (export/json_output.h) is the only place that knows the JSON spelling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// glTF's component types and buffer view targets.
constexpr int32_t kGltfUnsignedByte = 5121;
constexpr int32_t kGltfUnsignedShort = 5123;
constexpr int32_t kGltfUnsignedInt = 5125;
constexpr int32_t kGltfFloat = 5126;
constexpr int32_t kGltfArrayBuffer = 34962;
constexpr int32_t kGltfElementArrayBuffer = 34963;
constexpr int32_t kGltfNone = -1;

// One `extras` entry: a whole number or a text.
struct GltfExtra {
    std::string key;
    bool isText = false;
    int64_t number = 0;
    std::string text;
};
using GltfExtras = std::vector<GltfExtra>;

GltfExtra extraNumber(const std::string& key, int64_t number);
GltfExtra extraText(const std::string& key, const std::string& text);

struct GltfBufferView {
    size_t byteOffset = 0;  // of a shared piece: set by placeSharedBytes
    size_t byteLength = 0;
    int32_t target = kGltfNone;
};

struct GltfAccessor {
    int32_t bufferView = kGltfNone;
    int32_t componentType = kGltfFloat;
    size_t count = 0;
    const char* type = "SCALAR";   // SCALAR, VEC2, VEC3, VEC4, MAT4
    std::vector<double> min, max;  // empty: left out
};

struct GltfAttribute {
    const char* name;  // POSITION, NORMAL, TEXCOORD_0, COLOR_0, JOINTS_0, WEIGHTS_0
    int32_t accessor;
};

struct GltfPrimitive {
    std::vector<GltfAttribute> attributes;
    int32_t indices = kGltfNone;
    int32_t material = kGltfNone;
};

struct GltfMesh {
    std::string name;
    std::vector<GltfPrimitive> primitives;
};

struct GltfNode {
    std::string name;
    bool hasTranslation = false;
    double translation[3] = {0, 0, 0};
    bool hasRotation = false;
    double rotation[4] = {0, 0, 0, 1};  // x, y, z, w
    bool hasScale = false;
    double scale[3] = {1, 1, 1};
    std::vector<int32_t> children;
    int32_t mesh = kGltfNone;
    int32_t skin = kGltfNone;
    GltfExtras extras;
};

enum class GltfAlphaMode { Opaque, Mask, Blend };

// Unlit, not metallic; textured when `image` is set (sampled nearest through the one sampler).
struct GltfMaterial {
    std::string name;
    int32_t image = kGltfNone;
    GltfAlphaMode alphaMode = GltfAlphaMode::Opaque;
    bool doubleSided = false;
    GltfExtras extras;
};

// A PNG in the binary buffer.
struct GltfImage {
    std::string name;
    int32_t bufferView = kGltfNone;
};

struct GltfSkin {
    std::string name;
    std::vector<int32_t> joints;  // node indices
    int32_t inverseBindMatrices = kGltfNone;
    int32_t skeleton = kGltfNone;
};

struct GltfChannel {
    int32_t node;
    const char* path;  // translation or rotation
    int32_t input;     // accessor of times
    int32_t output;    // accessor of values
};

struct GltfAnimation {
    std::string name;
    bool step = false;  // STEP interpolation instead of LINEAR for every channel
    std::vector<GltfChannel> channels;
    GltfExtras extras;
};

// Bytes that the buffer holds without a copy of its own: a page's PNG is the same in every object
// that uses the page, and a copy per object would be most of what an export holds.
using GltfSharedBytes = std::shared_ptr<const std::vector<uint8_t>>;
struct GltfSharedPiece {
    GltfSharedBytes bytes;
    int32_t bufferView;
};

struct GltfDocument {
    std::vector<GltfNode> nodes;
    std::vector<int32_t> sceneNodes;
    std::string sceneName;
    GltfExtras sceneExtras;
    std::vector<GltfMesh> meshes;
    std::vector<GltfMaterial> materials;
    std::vector<GltfImage> images;
    std::vector<GltfSkin> skins;
    std::vector<GltfAnimation> animations;
    std::vector<GltfAccessor> accessors;
    std::vector<GltfBufferView> bufferViews;
    std::vector<uint8_t> binary;
    // After `binary` in the buffer, in this order, each on a 4-byte boundary.
    std::vector<GltfSharedPiece> shared;
};

// Appends `bytes` to the binary buffer, starting on a 4-byte boundary (so every accessor is
// aligned to its component size), as a new buffer view; returns its index.
int32_t addBufferView(GltfDocument& document, const void* bytes, size_t size, int32_t target);

// A buffer view of shared bytes, which are placed after the document's own bytes once those are
// complete (placeSharedBytes); returns its index.
int32_t addSharedBufferView(GltfDocument& document, GltfSharedBytes bytes);
// Gives the shared pieces' views their offsets after `binary`; nothing may be added to the binary
// buffer after this.
void placeSharedBytes(GltfDocument& document);
// The buffer's length: its own bytes and the shared pieces, padded to 4 bytes.
size_t bufferLength(const GltfDocument& document);

// A buffer view of `values` and an accessor over all of it; returns the accessor's index.
int32_t addFloatAccessor(GltfDocument& document, const std::vector<float>& values, const char* type,
                         int32_t target, bool withBounds);
int32_t addIndexAccessor(GltfDocument& document, const std::vector<uint32_t>& indices);
int32_t addJointAccessor(GltfDocument& document, const std::vector<uint16_t>& joints);
