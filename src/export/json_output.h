// The JSON the exporter writes, all of it made in one source file (json_output.cpp) with the
// project's JSON writer: a glTF document as GLB bytes, and the index.json of a batch
// export. Keys keep a fixed order and nothing depends on the time, so the same input gives the
// same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export.h"
#include "export/file_output.h"
#include "export/gltf_document.h"

// The GLB container: header, JSON chunk (padded with spaces) and BIN chunk (padded with zeros).
std::vector<uint8_t> glbBytes(const GltfDocument& document);

// The same bytes in pieces, so that a file can be written without a copy of the binary buffer:
// `head` (everything before the buffer), then the buffer's pieces, which point into the document
// (its own bytes, the shared ones and their zero padding) and last as long as it does.
struct GlbPieces {
    std::string head;
    std::vector<BytePiece> buffer;
};
GlbPieces glbPieces(const GltfDocument& document);

// What `velkorin-export --all` wrote.
struct ExportIndex {
    std::string level;  // the level file's name
    int32_t generation = 0;
    struct Entry {
        ExportSummary summary;
        std::string file;
    };
    std::vector<Entry> objects;
    struct Page {
        int32_t page;
        std::string file;
    };
    std::vector<Page> pages;
};

std::string indexJson(const ExportIndex& index);
