// What the builders of an export's document share: the level, the options, the page images, the
// result being filled and the document with its materials by page. Internal to src/export.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "export/export.h"
#include "export/gltf_document.h"
#include "export/mesh_geometry.h"
#include "export/texture_layout.h"

struct DocumentBuilder {
    const Level& level;
    const ExportOptions& options;
    PageImages& pages;
    ObjectExport& out;
    GltfDocument document;
    // The texture layout (export/texture_layout.h): the atlas and its image, or the images of
    // whole pages; the materials by batch.
    Atlas atlas;
    int32_t atlasImage = kGltfNone;
    std::map<int32_t, int32_t> imageOfPage;
    std::map<BatchKey, int32_t> materialOfBatch;
};

// Node 0, the top node: the turn from the level's Y-down axes to glTF's Y-up, and the scale.
void addTopNode(DocumentBuilder& builder, const std::string& name);
// Reserves the binary buffer for the geometries and `more` bytes, at once: a buffer that grows
// piece by piece copies what it holds each time.
void reserveBinary(DocumentBuilder& builder, const std::vector<const ObjectGeometry*>& geometries,
                   size_t more);
void reserveBinary(DocumentBuilder& builder, const ObjectGeometry& geometry, size_t more);
// A glTF mesh of the geometry, one primitive per material (made once per document), its texture
// coordinates in the layout laid out before (layOutTextures); adds its triangles to the summary.
// kGltfNone when there are no faces.
int32_t addMesh(DocumentBuilder& builder, const ObjectGeometry& geometry, const std::string& name);

// The document of a room or of the whole level (room_export.cpp).
void buildRoomDocument(DocumentBuilder& builder, ExportObject object);
