// Serialising the exporter's records: the glTF JSON of a document, written straight into its text
// (a document of a whole level has hundreds of thousands of values, and a tree of them only to
// print it would cost more than everything else the export does) and wrapped with its binary
// buffer into GLB; and index.json, indented.
#include "export/json_output.h"

#include <cstring>

#include "export/json_writer.h"

#ifndef VELKORIN_VERSION
// The version in the asset's generator string when the build defines none.
#define VELKORIN_VERSION "0.9"
#endif

namespace {

// Keys are written in the order of the list. Every caller writes the extras only when the list is
// non-empty, so an empty "extras" object never appears.
void writeExtras(JsonWriter& json, const GltfExtras& extras) {
    json.key("extras");
    json.beginObject();
    for (const GltfExtra& extra : extras) {
        json.key(extra.key.c_str());
        if (extra.isText) {
            json.text(extra.text);
        } else {
            json.number(extra.number);
        }
    }
    json.endObject();
}

// The name is always written. The other members appear only when set: children when there are any,
// mesh and skin when not kGltfNone, and each part of the transform under its own flag.
void writeNode(JsonWriter& json, const GltfNode& node) {
    json.beginObject();
    json.field("name", node.name);
    if (!node.children.empty()) json.list("children", node.children);
    if (node.mesh != kGltfNone) json.field("mesh", node.mesh);
    if (node.skin != kGltfNone) json.field("skin", node.skin);
    if (node.hasTranslation) json.numbers("translation", node.translation, 3);
    if (node.hasRotation) json.numbers("rotation", node.rotation, 4);
    if (node.hasScale) json.numbers("scale", node.scale, 3);
    if (!node.extras.empty()) writeExtras(json, node.extras);
    json.endObject();
}

// Every primitive is written as mode 4, which is triangles. indices and material are left out when
// kGltfNone.
void writeMesh(JsonWriter& json, const GltfMesh& mesh) {
    json.beginObject();
    json.field("name", mesh.name);
    json.key("primitives");
    json.beginArray();
    for (const GltfPrimitive& primitive : mesh.primitives) {
        json.beginObject();
        json.key("attributes");
        json.beginObject();
        for (const GltfAttribute& attribute : primitive.attributes)
            json.field(attribute.name, attribute.accessor);
        json.endObject();
        if (primitive.indices != kGltfNone) json.field("indices", primitive.indices);
        if (primitive.material != kGltfNone) json.field("material", primitive.material);
        json.field("mode", int32_t(4));
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// Opaque falls through the switch to the one return of "OPAQUE".
const char* alphaModeName(GltfAlphaMode mode) {
    switch (mode) {
        case GltfAlphaMode::Mask: return "MASK";
        case GltfAlphaMode::Blend: return "BLEND";
        case GltfAlphaMode::Opaque: break;
    }
    return "OPAQUE";
}

// Every material is unlit through KHR_materials_unlit, with metallic 0 and roughness 1. The base
// colour texture's index is the image index, which holds because documentText writes one texture
// per image, in image order. alphaCutoff is written only for MASK.
void writeMaterial(JsonWriter& json, const GltfMaterial& material) {
    json.beginObject();
    json.field("name", material.name);
    json.key("pbrMetallicRoughness");
    json.beginObject();
    if (material.image != kGltfNone) {
        json.key("baseColorTexture");
        json.beginObject();
        json.field("index", material.image);
        json.endObject();
    }
    json.field("metallicFactor", 0.0);
    json.field("roughnessFactor", 1.0);
    json.endObject();
    json.field("alphaMode", alphaModeName(material.alphaMode));
    if (material.alphaMode == GltfAlphaMode::Mask) json.field("alphaCutoff", 0.5);
    json.key("doubleSided");
    json.boolean(material.doubleSided);
    json.key("extensions");
    json.beginObject();
    json.key("KHR_materials_unlit");
    json.beginObject();
    json.endObject();
    json.endObject();
    if (!material.extras.empty()) writeExtras(json, material.extras);
    json.endObject();
}

// min and max are written as a pair when min is set, since addFloatAccessor fills both together.
void writeAccessor(JsonWriter& json, const GltfAccessor& accessor) {
    json.beginObject();
    json.field("bufferView", accessor.bufferView);
    json.field("componentType", accessor.componentType);
    json.field("count", accessor.count);
    json.field("type", accessor.type);
    if (!accessor.min.empty()) {
        json.list("min", accessor.min);
        json.list("max", accessor.max);
    }
    json.endObject();
}

// Channel i names sampler i, and the samplers are written in channel order, one per channel. Each
// sampler holds its channel's time and value accessors. One interpolation setting covers the whole
// animation.
void writeAnimation(JsonWriter& json, const GltfAnimation& animation) {
    json.beginObject();
    json.field("name", animation.name);
    json.key("channels");
    json.beginArray();
    for (size_t i = 0; i < animation.channels.size(); ++i) {
        const GltfChannel& channel = animation.channels[i];
        json.beginObject();
        json.field("sampler", i);
        json.key("target");
        json.beginObject();
        json.field("node", channel.node);
        json.field("path", channel.path);
        json.endObject();
        json.endObject();
    }
    json.endArray();
    json.key("samplers");
    json.beginArray();
    for (const GltfChannel& channel : animation.channels) {
        json.beginObject();
        json.field("input", channel.input);
        json.field("interpolation", animation.step ? "STEP" : "LINEAR");
        json.field("output", channel.output);
        json.endObject();
    }
    json.endArray();
    if (!animation.extras.empty()) writeExtras(json, animation.extras);
    json.endObject();
}

// skeleton is written only when set. The joints are node indices, written as they stand.
void writeSkin(JsonWriter& json, const GltfSkin& skin) {
    json.beginObject();
    json.field("name", skin.name);
    json.field("inverseBindMatrices", skin.inverseBindMatrices);
    if (skin.skeleton != kGltfNone) json.field("skeleton", skin.skeleton);
    json.list("joints", skin.joints);
    json.endObject();
}

// The PNG is read from its buffer view inside the GLB's binary chunk; no URI is written.
void writeImage(JsonWriter& json, const GltfImage& image) {
    json.beginObject();
    json.field("name", image.name);
    json.field("bufferView", image.bufferView);
    json.field("mimeType", "image/png");
    json.endObject();
}

// Every view points into buffer 0, the GLB's binary chunk. target is left out for views that have
// none, such as images'.
void writeBufferView(JsonWriter& json, const GltfBufferView& view) {
    json.beginObject();
    json.field("buffer", int32_t(0));
    json.field("byteOffset", view.byteOffset);
    json.field("byteLength", view.byteLength);
    if (view.target != kGltfNone) json.field("target", view.target);
    json.endObject();
}

// An array of every item under `key`, left out when there are none.
template <typename T, typename Write>
void writeList(JsonWriter& json, const char* key, const std::vector<T>& items, Write write) {
    if (items.empty()) return;
    json.key(key);
    json.beginArray();
    for (const T& item : items) write(json, item);
    json.endArray();
}

// For example, 100 nodes, 500 accessors, 500 buffer views and 2 animations reserve 256 + 64 × 1100
// + 160 × 2 = 70976 bytes.
std::string documentText(const GltfDocument& document) {
    JsonWriter json;
    // About what a document's JSON takes per record, so that the text seldom grows by copying.
    json.reserve(
        256 +
        64 * (document.nodes.size() + document.accessors.size() + document.bufferViews.size()) +
        160 * document.animations.size());
    json.beginObject();
    json.key("asset");
    json.beginObject();
    json.field("generator", "Velkorin " VELKORIN_VERSION);
    json.field("version", "2.0");
    json.endObject();
    // Every material is written with the unlit extension, so any material at all calls for this
    // declaration.
    if (!document.materials.empty()) {
        json.key("extensionsUsed");
        json.beginArray();
        json.text("KHR_materials_unlit");
        json.endArray();
    }
    // The document always has one scene, index 0, which is also the default scene.
    json.field("scene", int32_t(0));
    json.key("scenes");
    json.beginArray();
    json.beginObject();
    if (!document.sceneName.empty()) json.field("name", document.sceneName);
    json.list("nodes", document.sceneNodes);
    if (!document.sceneExtras.empty()) writeExtras(json, document.sceneExtras);
    json.endObject();
    json.endArray();

    writeList(json, "nodes", document.nodes, writeNode);
    writeList(json, "meshes", document.meshes, writeMesh);
    writeList(json, "materials", document.materials, writeMaterial);
    // Textures and the sampler are written only when some material points to an image. There is
    // then one texture per image, so texture i is image i, which is what writeMaterial's index
    // assumes.
    bool textured = false;
    for (const GltfMaterial& material : document.materials) textured |= material.image != kGltfNone;
    if (textured) {
        // Every texture samples nearest texels, as the viewer's plain settings do, and repeats.
        json.key("textures");
        json.beginArray();
        for (size_t i = 0; i < document.images.size(); ++i) {
            json.beginObject();
            json.field("sampler", int32_t(0));
            json.field("source", i);
            json.endObject();
        }
        json.endArray();
        json.key("samplers");
        json.beginArray();
        json.beginObject();
        // 9728 is glTF's NEAREST, used for both filters. The wrap modes are left out, and glTF
        // then takes them as repeat.
        json.field("magFilter", int32_t(9728));
        json.field("minFilter", int32_t(9728));
        json.endObject();
        json.endArray();
    }
    writeList(json, "images", document.images, writeImage);
    writeList(json, "skins", document.skins, writeSkin);
    writeList(json, "animations", document.animations, writeAnimation);
    writeList(json, "accessors", document.accessors, writeAccessor);
    writeList(json, "bufferViews", document.bufferViews, writeBufferView);
    if (!document.binary.empty()) {
        json.key("buffers");
        json.beginArray();
        json.beginObject();
        // The length covers the document's own bytes and the shared pieces after them, as
        // bufferLength lays them out.
        json.field("byteLength", bufferLength(document));
        json.endObject();
        json.endArray();
    }
    json.endObject();
    return std::move(json.text());
}

// Least significant byte first, the byte order GLB uses.
void putU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

// The head string holds the 12-byte header (magic, version 2, total length), the JSON chunk header
// and the JSON text, and the BIN chunk header when there is a buffer. The buffer pieces point into
// the document's own bytes and shared bytes rather than copying them, so the document must outlive
// them. For example, 1001 bytes of JSON pad to 1004, and with a 28-byte buffer the total is 12 + 8
// + 1004 + 8 + 28 = 1060.
GlbPieces glbPieces(const GltfDocument& document) {
    std::string text = documentText(document);
    // The JSON chunk is padded with spaces to a multiple of 4.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    const size_t binarySize = bufferLength(document);
    const size_t total = 12 + 8 + text.size() + (binarySize > 0 ? 8 + binarySize : 0);

    std::vector<uint8_t> head;
    head.reserve(28);
    putU32(head, 0x46546C67);  // "glTF"
    putU32(head, 2);
    putU32(head, uint32_t(total));
    putU32(head, uint32_t(text.size()));
    putU32(head, 0x4E4F534A);  // "JSON"
    GlbPieces pieces;
    pieces.head.assign(head.begin(), head.end());
    pieces.head += text;
    // An empty buffer gives no BIN chunk, and the total above counted none.
    if (binarySize == 0) return pieces;
    head.clear();
    putU32(head, uint32_t(binarySize));
    putU32(head, 0x004E4942);  // "BIN\0"
    pieces.head.append(head.begin(), head.end());

    // The padding points at this static array, so the piece list holds only pointers. When padding
    // is needed, length % 4 is 1 to 3, so at most 3 zeros are added.
    static const uint8_t kZeros[3] = {0, 0, 0};
    size_t length = 0;
    // `length` is the running length of the chunk, so each piece ends padded to 4 bytes, in the
    // same layout placeSharedBytes gave the offsets. A 10-byte binary gets 2 zeros, and the first
    // shared piece starts at 12.
    const auto add = [&](const void* data, size_t size) {
        pieces.buffer.push_back({data, size});
        length += size;
        if (length % 4 != 0) {
            pieces.buffer.push_back({kZeros, 4 - length % 4});
            length += 4 - length % 4;
        }
    };
    add(document.binary.data(), document.binary.size());
    for (const GltfSharedPiece& piece : document.shared)
        add(piece.bytes->data(), piece.bytes->size());
    return pieces;
}

// The head is copied first, then the buffer pieces in order, padding included.
std::vector<uint8_t> glbBytes(const GltfDocument& document) {
    const GlbPieces pieces = glbPieces(document);
    std::vector<uint8_t> bytes(pieces.head.begin(), pieces.head.end());
    // This reserves room for the buffer on top of the head already held, so the inserts below do
    // not grow the vector again.
    bytes.reserve(pieces.head.size() + bufferLength(document));
    for (const BytePiece& piece : pieces.buffer) {
        const uint8_t* data = static_cast<const uint8_t*>(piece.data);
        bytes.insert(bytes.end(), data, data + piece.size);
    }
    return bytes;
}

// Fields that belong to one kind are written only for it: joints and animations for moveables, and
// the room and placement counts for rooms and the level. objectId appears only when it is not
// negative, the default being -1. name and objectKind appear together, and only when the name is
// non-empty.
std::string indexJson(const ExportIndex& index) {
    JsonWriter json(JsonWriter::Layout::Indented);
    json.beginObject();
    json.field("level", index.level);
    json.field("generation", index.generation);
    json.key("objects");
    json.beginArray();
    for (const ExportIndex::Entry& entry : index.objects) {
        const ExportSummary& summary = entry.summary;
        const ExportKind kind = summary.object.kind;
        json.beginObject();
        json.field("kind", exportKindName(kind));
        json.field("index", summary.object.index);
        if (summary.objectId >= 0) json.field("objectId", summary.objectId);
        if (!summary.name.empty()) {
            json.field("name", summary.name);
            json.field("objectKind", summary.nameKind);
        }
        json.field("file", entry.file);
        if (kind == ExportKind::Moveable) json.field("joints", summary.joints);
        if (kind == ExportKind::Room || kind == ExportKind::Level) {
            json.field("rooms", summary.rooms);
            json.field("placedStatics", summary.placedStatics);
            json.field("placedItems", summary.placedItems);
        }
        json.field("meshes", summary.meshes);
        json.field("triangles", summary.triangles);
        json.list("pages", summary.pages);
        if (kind == ExportKind::Moveable) {
            json.key("animations");
            json.beginArray();
            for (const ExportedAnimation& animation : summary.animations) {
                json.beginObject();
                json.field("name", animation.name);
                json.field("animation", animation.animation);
                json.field("frames", animation.frames);
                json.endObject();
            }
            json.endArray();
        }
        json.endObject();
    }
    json.endArray();
    json.key("pages");
    json.beginArray();
    for (const ExportIndex::Page& page : index.pages) {
        json.beginObject();
        json.field("page", page.page);
        json.field("file", page.file);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    // The file ends with a newline after the closing brace.
    json.text() += '\n';
    return std::move(json.text());
}
