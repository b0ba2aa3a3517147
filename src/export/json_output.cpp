// Serialising the exporter's records with nlohmann/json (ordered keys): the glTF JSON of a
// document wrapped with its binary buffer into GLB, and index.json. Kept to this one file, since
// the library is slow to compile.
#include "export/json_output.h"

#include <cstring>

#include <nlohmann/json.hpp>

#ifndef VELKORIN_VERSION
#define VELKORIN_VERSION "0.9"
#endif

namespace {

using Json = nlohmann::ordered_json;

Json extrasJson(const GltfExtras& extras) {
    Json json = Json::object();
    for (const GltfExtra& extra : extras) {
        if (extra.isText) {
            json[extra.key] = extra.text;
        } else {
            json[extra.key] = extra.number;
        }
    }
    return json;
}

Json nodeJson(const GltfNode& node) {
    Json json;
    json["name"] = node.name;
    if (!node.children.empty()) json["children"] = node.children;
    if (node.mesh != kGltfNone) json["mesh"] = node.mesh;
    if (node.skin != kGltfNone) json["skin"] = node.skin;
    if (node.hasTranslation)
        json["translation"] = {node.translation[0], node.translation[1], node.translation[2]};
    if (node.hasRotation)
        json["rotation"] = {node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]};
    if (node.hasScale) json["scale"] = {node.scale[0], node.scale[1], node.scale[2]};
    if (!node.extras.empty()) json["extras"] = extrasJson(node.extras);
    return json;
}

Json meshJson(const GltfMesh& mesh) {
    Json primitives = Json::array();
    for (const GltfPrimitive& primitive : mesh.primitives) {
        Json attributes = Json::object();
        for (const GltfAttribute& attribute : primitive.attributes)
            attributes[attribute.name] = attribute.accessor;
        Json json;
        json["attributes"] = attributes;
        if (primitive.indices != kGltfNone) json["indices"] = primitive.indices;
        if (primitive.material != kGltfNone) json["material"] = primitive.material;
        json["mode"] = 4;
        primitives.push_back(json);
    }
    return Json{{"name", mesh.name}, {"primitives", primitives}};
}

const char* alphaModeName(GltfAlphaMode mode) {
    switch (mode) {
        case GltfAlphaMode::Mask: return "MASK";
        case GltfAlphaMode::Blend: return "BLEND";
        case GltfAlphaMode::Opaque: break;
    }
    return "OPAQUE";
}

Json materialJson(const GltfMaterial& material) {
    Json pbr;
    if (material.image != kGltfNone) pbr["baseColorTexture"] = {{"index", material.image}};
    pbr["metallicFactor"] = 0.0;
    pbr["roughnessFactor"] = 1.0;
    Json json;
    json["name"] = material.name;
    json["pbrMetallicRoughness"] = pbr;
    json["alphaMode"] = alphaModeName(material.alphaMode);
    if (material.alphaMode == GltfAlphaMode::Mask) json["alphaCutoff"] = 0.5;
    json["doubleSided"] = false;
    json["extensions"] = {{"KHR_materials_unlit", Json::object()}};
    return json;
}

Json accessorJson(const GltfAccessor& accessor) {
    Json json;
    json["bufferView"] = accessor.bufferView;
    json["componentType"] = accessor.componentType;
    json["count"] = accessor.count;
    json["type"] = accessor.type;
    if (!accessor.min.empty()) {
        json["min"] = accessor.min;
        json["max"] = accessor.max;
    }
    return json;
}

Json animationJson(const GltfAnimation& animation) {
    Json channels = Json::array();
    Json samplers = Json::array();
    for (const GltfChannel& channel : animation.channels) {
        channels.push_back({{"sampler", samplers.size()},
                            {"target", {{"node", channel.node}, {"path", channel.path}}}});
        samplers.push_back({{"input", channel.input},
                            {"interpolation", animation.step ? "STEP" : "LINEAR"},
                            {"output", channel.output}});
    }
    Json json;
    json["name"] = animation.name;
    json["channels"] = channels;
    json["samplers"] = samplers;
    if (!animation.extras.empty()) json["extras"] = extrasJson(animation.extras);
    return json;
}

Json documentJson(const GltfDocument& document) {
    Json json;
    json["asset"] = {{"generator", "Velkorin " VELKORIN_VERSION}, {"version", "2.0"}};
    if (!document.materials.empty()) json["extensionsUsed"] = {"KHR_materials_unlit"};
    json["scene"] = 0;
    Json scene;
    scene["nodes"] = document.sceneNodes;
    if (!document.sceneExtras.empty()) scene["extras"] = extrasJson(document.sceneExtras);
    json["scenes"] = Json::array({scene});

    const auto list = [&](const char* key, const auto& items, auto toJson) {
        if (items.empty()) return;
        Json array = Json::array();
        for (const auto& item : items) array.push_back(toJson(item));
        json[key] = array;
    };
    list("nodes", document.nodes, nodeJson);
    list("meshes", document.meshes, meshJson);
    list("materials", document.materials, materialJson);
    bool textured = false;
    for (const GltfMaterial& material : document.materials) textured |= material.image != kGltfNone;
    if (textured) {
        // Every texture samples nearest texels, as the viewer's plain settings do, and repeats.
        Json textures = Json::array();
        for (size_t i = 0; i < document.images.size(); ++i)
            textures.push_back({{"sampler", 0}, {"source", i}});
        json["textures"] = textures;
        json["samplers"] = Json::array({{{"magFilter", 9728}, {"minFilter", 9728}}});
    }
    list("images", document.images, [](const GltfImage& image) {
        return Json{
            {"name", image.name}, {"bufferView", image.bufferView}, {"mimeType", "image/png"}};
    });
    list("skins", document.skins, [](const GltfSkin& skin) {
        Json json;
        json["name"] = skin.name;
        json["inverseBindMatrices"] = skin.inverseBindMatrices;
        if (skin.skeleton != kGltfNone) json["skeleton"] = skin.skeleton;
        json["joints"] = skin.joints;
        return json;
    });
    list("animations", document.animations, animationJson);
    list("accessors", document.accessors, accessorJson);
    list("bufferViews", document.bufferViews, [](const GltfBufferView& view) {
        Json json{{"buffer", 0}, {"byteOffset", view.byteOffset}, {"byteLength", view.byteLength}};
        if (view.target != kGltfNone) json["target"] = view.target;
        return json;
    });
    if (!document.binary.empty()) {
        json["buffers"] = Json::array({{{"byteLength", (document.binary.size() + 3) / 4 * 4}}});
    }
    return json;
}

void putU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

GlbPieces glbPieces(const GltfDocument& document) {
    std::string text = documentJson(document).dump(-1, ' ', false, Json::error_handler_t::replace);
    text.resize((text.size() + 3) / 4 * 4, ' ');
    const size_t binarySize = (document.binary.size() + 3) / 4 * 4;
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
    if (binarySize > 0) {
        head.clear();
        putU32(head, uint32_t(binarySize));
        putU32(head, 0x004E4942);  // "BIN\0"
        pieces.head.append(head.begin(), head.end());
        pieces.padding = binarySize - document.binary.size();
    }
    return pieces;
}

std::vector<uint8_t> glbBytes(const GltfDocument& document) {
    const GlbPieces pieces = glbPieces(document);
    std::vector<uint8_t> bytes;
    bytes.reserve(pieces.head.size() + document.binary.size() + pieces.padding);
    bytes.insert(bytes.end(), pieces.head.begin(), pieces.head.end());
    bytes.insert(bytes.end(), document.binary.begin(), document.binary.end());
    bytes.resize(bytes.size() + pieces.padding, 0);
    return bytes;
}

std::string indexJson(const ExportIndex& index) {
    Json objects = Json::array();
    for (const ExportIndex::Entry& entry : index.objects) {
        const ExportSummary& summary = entry.summary;
        Json json;
        json["kind"] = exportKindName(summary.object.kind);
        json["index"] = summary.object.index;
        if (summary.objectId >= 0) json["objectId"] = summary.objectId;
        json["file"] = entry.file;
        if (summary.object.kind == ExportKind::Moveable) json["joints"] = summary.joints;
        if (summary.object.kind == ExportKind::Room || summary.object.kind == ExportKind::Level) {
            json["rooms"] = summary.rooms;
            json["placedStatics"] = summary.placedStatics;
            json["placedItems"] = summary.placedItems;
        }
        json["meshes"] = summary.meshes;
        json["triangles"] = summary.triangles;
        json["pages"] = summary.pages;
        if (summary.object.kind == ExportKind::Moveable) {
            Json animations = Json::array();
            for (const ExportedAnimation& animation : summary.animations) {
                animations.push_back({{"name", animation.name},
                                      {"animation", animation.animation},
                                      {"frames", animation.frames}});
            }
            json["animations"] = animations;
        }
        objects.push_back(json);
    }
    Json pages = Json::array();
    for (const ExportIndex::Page& page : index.pages)
        pages.push_back({{"page", page.page}, {"file", page.file}});
    Json json;
    json["level"] = index.level;
    json["generation"] = index.generation;
    json["objects"] = objects;
    json["pages"] = pages;
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
