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

struct DocumentBuilder {
    const Level& level;
    const ExportOptions& options;
    PageImages& pages;
    ObjectExport& out;
    GltfDocument document;
    std::map<int32_t, int32_t> materialOfPage;
};

// Node 0, the top node: the turn from the level's Y-down axes to glTF's Y-up, and the scale.
void addTopNode(DocumentBuilder& builder, const std::string& name);
// Reserves the binary buffer for the geometries and `more` bytes, at once: a buffer that grows
// piece by piece copies what it holds each time.
void reserveBinary(DocumentBuilder& builder, const std::vector<const ObjectGeometry*>& geometries,
                   size_t more);
void reserveBinary(DocumentBuilder& builder, const ObjectGeometry& geometry, size_t more);
// A glTF mesh of the geometry with a material per page (made once per document); adds its triangles
// and pages to the summary. kGltfNone when there are no faces.
int32_t addMesh(DocumentBuilder& builder, const ObjectGeometry& geometry, const std::string& name);

// The document of a room or of the whole level (room_export.cpp).
void buildRoomDocument(DocumentBuilder& builder, ExportObject object);
