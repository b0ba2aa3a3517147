// Where the texels of a file's faces go. By default a file holds one atlas: the texel rectangles
// its faces sample (each object texture's or sprite's rectangle, once, with a border of one texel
// copied from its own edge so that filtering never bleeds), packed on shelves, every texture
// coordinate remapped into it; a page whose rectangles would take most of it anyway goes in
// whole. With ExportOptions::wholePages the file holds every page it samples, whole, instead.
// The texels are those the viewer uploads (model/texels.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "export/mesh_geometry.h"

struct Level;
struct DocumentBuilder;

// Where a rectangle's top-left texel lies in the atlas.
struct AtlasPlace {
    int32_t x, y;
};

// A block of the atlas: a rectangle of a page (a whole page, or one that holds others) with its
// border, the border's top-left corner at (x, y).
struct AtlasBlock {
    TexelRect source;
    int32_t x, y;
};

struct Atlas {
    int32_t width = 0, height = 0;
    std::vector<AtlasBlock> blocks;
    std::map<TexelRect, AtlasPlace> places;  // every rectangle asked for
};

// Packs the rectangles (each once, in any order: the result depends only on the set).
Atlas packAtlas(const std::vector<TexelRect>& rects);

// The atlas's texels as RGBA rows, top-down, from the level's pages as the viewer converts them.
std::vector<uint8_t> atlasTexels(const Level& level, const Atlas& atlas);

// Lays out the textures of the document's geometries (every geometry it will write) before any
// mesh is added: the atlas is packed, encoded and added as the document's one image.
void layOutTextures(DocumentBuilder& builder, const std::vector<const ObjectGeometry*>& geometries);

// The material of a batch, made the first time a document asks for it.
int32_t materialOf(DocumentBuilder& builder, const BatchKey& key);

// The texture coordinates of a textured batch's corners in the file's layout (u, v pairs).
std::vector<float> textureCoordinates(const DocumentBuilder& builder,
                                      const ObjectGeometry& geometry, const FaceBatch& batch);
