// The glTF document of one object before it becomes bytes: what exportObject serialises, for the
// tests to look at node by node and accessor by accessor.
#pragma once

#include "export/export.h"
#include "export/gltf_document.h"

// Builds the document of the object; false (and nothing built) when the level lacks the object.
// `out.glb` is left empty; summary and faults are filled.
bool buildObjectDocument(const Level& level, ExportObject object, const ExportOptions& options,
                         GltfDocument& document, ObjectExport& out, PageImages* pages = nullptr);
