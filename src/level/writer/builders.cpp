// Fixture builders of the level writer: pages, object textures, meshes, moveables with their mesh
// trees and frames, static meshes, rooms with their floors, walls, ceilings, sprites, portals and
// TR5's layers, sprite textures and items, all appended to a LevelDraft in the layout the reader
// returns.
// Relies on level_writer.h, the writer's page count (writer_internal.h) and the reader's TR1 pixel
// conversion (level/sections.h).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "level/sections.h"
#include "level/writer/writer_internal.h"

namespace {

// Pads a page table to whole pages so that the next page starts on a page boundary.
template <typename T>
void padToPages(std::vector<T>& pages, size_t pageCount) {
    // Sets the table to exactly pageCount pages of kPagePixels each. New pixels are
    // value-initialised, which is zero for the integer tables, and a table that is already longer
    // is cut back to that length.
    pages.resize(pageCount * kPagePixels, T{});
}

// Indices into the file's 16-bit tables: 0 to 65535 pass unchanged, and 65536 or more throws
// length_error naming what overflowed.
uint16_t checkedIndex(size_t index, const char* what) {
    if (index > 0xFFFF) throw std::length_error(std::string("level writer: too many ") + what);
    return static_cast<uint16_t>(index);
}

// A pixel coordinate on a 256-wide page must be 0 to 255; -1 or 256 throws out_of_range.
uint8_t texel(int value) {
    if (value < 0 || value > 255) throw std::out_of_range("level writer: texel outside the page");
    return static_cast<uint8_t>(value);
}

}  // namespace

// The new page's number is the draft's page count before it. The 8-bit table is padded to take in
// this page as zero indices, and the 16-bit table to the page boundary. At most kPagePixels pixels
// are taken, and the last padding fills out a short vector with zeros, so pages16 ends on a page
// boundary after the call.
uint16_t addPage16(LevelDraft& draft, const std::vector<uint16_t>& pixels) {
    const size_t page = writer::pageCountOf(draft);
    padToPages(draft.pages8, page + 1);
    padToPages(draft.pages16, page);
    draft.pages16.insert(draft.pages16.end(), pixels.begin(),
                         pixels.begin() + std::min<size_t>(pixels.size(), kPagePixels));
    padToPages(draft.pages16, page + 1);
    return checkedIndex(page, "pages");
}

// Converts a 1-5-5-5 texel to ARGB. Bit 15 clear gives 0; otherwise alpha is 0xFF and each
// five-bit channel (red bits 10-14, green 5-9, blue 0-4) is widened by shifting left three and
// repeating its top two bits, so 31 becomes 255 and 16 becomes 132.
uint32_t pixel32From16(uint16_t texel) {
    if ((texel & 0x8000) == 0) return 0;
    const auto widen = [](uint32_t five) { return five << 3 | five >> 2; };
    return 0xFF000000u | widen(texel >> 10 & 31) << 16 | widen(texel >> 5 & 31) << 8 |
           widen(texel & 31);
}

// The reverse: each eight-bit channel becomes (c*31+127)/255, and any nonzero alpha sets bit 15.
// For example 0x80FF8000 gives red 31, green (128*31+127)/255 = 16, blue 0 and bit 15, which is
// 0xFE00.
uint16_t pixel16From32(uint32_t texel) {
    const auto narrow = [](uint32_t eight) { return (eight * 31 + 127) / 255; };
    const uint32_t pixel = narrow(texel >> 16 & 0xFF) << 10 | narrow(texel >> 8 & 0xFF) << 5 |
                           narrow(texel & 0xFF) | ((texel >> 24) != 0 ? 0x8000 : 0);
    return static_cast<uint16_t>(pixel);
}

// Like addPage16, but the 32-bit pixels are kept in pages32 and each is converted into pages16, so
// the two tables hold the same page. Pixels past the vector's end are 0, which converts to a
// 16-bit 0.
uint16_t addPage32(LevelDraft& draft, const std::vector<uint32_t>& pixels) {
    const size_t page = writer::pageCountOf(draft);
    padToPages(draft.pages8, page + 1);
    padToPages(draft.pages16, page);
    padToPages(draft.pages32, page);
    for (size_t i = 0; i < kPagePixels; ++i) {
        const uint32_t texel = i < pixels.size() ? pixels[i] : 0;
        draft.pages32.push_back(texel);
        draft.pages16.push_back(pixel16From32(texel));
    }
    return checkedIndex(page, "pages");
}

// The 16-bit pixel for a palette index comes from the draft's palette entry as it stands at the
// time of the call.
uint16_t pixel16FromPalette(const LevelDraft& draft, uint8_t index) {
    return tr1PixelFromPalette(draft.palette[index].data(), index);
}

// Each index is converted through the palette when the page is added, so entries must be set with
// setPaletteEntry before the pages that use them; a later change leaves pages16 as it was. Indices
// past the vector's end are 0.
uint16_t addIndexedPage(LevelDraft& draft, const std::vector<uint8_t>& indices) {
    const size_t page = writer::pageCountOf(draft);
    padToPages(draft.pages8, page);
    padToPages(draft.pages16, page);
    for (size_t i = 0; i < kPagePixels; ++i) {
        const uint8_t index = i < indices.size() ? indices[i] : 0;
        draft.pages8.push_back(index);
        draft.pages16.push_back(pixel16FromPalette(draft, index));
    }
    return checkedIndex(page, "pages");
}

// Channels are six-bit values. The 32-bit palette gets each one times four, so 63 becomes 252, and
// its fourth byte is 0.
void setPaletteEntry(LevelDraft& draft, uint8_t index, uint8_t red6, uint8_t green6,
                     uint8_t blue6) {
    draft.palette[index] = {red6, green6, blue6};
    draft.palette32[index] = {static_cast<uint8_t>(red6 * 4), static_cast<uint8_t>(green6 * 4),
                              static_cast<uint8_t>(blue6 * 4), 0};
}

// Brightness is clamped to 0..1 first and the result rounded to nearest. For example 0.25 gives
// 0.25*16384 = 4096 in the brightness generations, and (1-0.25)*8192 = 6144 in TR1 and TR2.
int16_t lightValueFor(double brightness, LevelVersion version) {
    brightness = std::clamp(brightness, 0.0, 1.0);
    // TR1 and TR2 store darkness (1 - L/8192), the later generations brightness (L/16384).
    const double value =
        lightValueIsBrightness(version) ? brightness * 16384.0 : (1.0 - brightness) * 8192.0;
    return static_cast<int16_t>(std::lround(std::min(value, 32767.0)));
}

namespace {

// One axis of a rectangle's corners, low and high side: pixel and fraction bytes as the style
// writes them (see CornerFractions).
struct AxisCorners {
    uint8_t lowPixel, lowFraction, highPixel, highFraction;
};

// The rectangle spans texels first to first+size-1, and both ends go through texel(), so a
// rectangle reaching past 255, or a size of 0 at first 0, throws. For first 16 and size 16:
// TexelEdges gives 16/0 and 32/0, TexelCentres 16/127 and 31/127, and the default 16/1 and 31/255.
AxisCorners axisCorners(int first, int size, CornerFractions style) {
    const int last = first + size - 1;
    texel(first);
    texel(last);
    AxisCorners axis{};
    switch (style) {
        case CornerFractions::TexelEdges:
            axis.lowPixel = uint8_t(first);
            axis.lowFraction = 0;
            // The page's right edge has no pixel byte of its own: 255 and a whole texel.
            axis.highPixel = uint8_t(last + 1 > 255 ? 255 : last + 1);
            axis.highFraction = uint8_t(last + 1 > 255 ? 255 : 0);
            break;
        case CornerFractions::TexelCentres:
            axis.lowPixel = uint8_t(first);
            axis.lowFraction = 127;
            axis.highPixel = uint8_t(last);
            axis.highFraction = 127;
            break;
        default:
            // Low side just after the first texel's left edge, high side at the last texel's
            // right edge: the viewer moves each one texel inwards, so neighbouring tiles do not
            // bleed into the face.
            axis.lowPixel = uint8_t(first);
            axis.lowFraction = 1;
            axis.highPixel = uint8_t(last);
            axis.highFraction = 255;
            break;
    }
    return axis;
}

// The corners of a rectangle of texels, top-left, top-right, bottom-right, bottom-left.
ObjectTexture rectangleTexture(uint16_t page, int x, int y, int width, int height,
                               uint16_t attribute, CornerFractions style) {
    // Each corner is built as x fraction, x pixel, y fraction, y pixel. The low side of each axis
    // goes to the left or top corners, the high side to the right or bottom ones.
    const AxisCorners across = axisCorners(x, width, style);
    const AxisCorners down = axisCorners(y, height, style);
    ObjectTexture texture{};
    texture.attribute = attribute;
    texture.page = page;
    texture.corners[0] = {across.lowFraction, across.lowPixel, down.lowFraction, down.lowPixel};
    texture.corners[1] = {across.highFraction, across.highPixel, down.lowFraction, down.lowPixel};
    texture.corners[2] = {across.highFraction, across.highPixel, down.highFraction,
                          down.highPixel};
    texture.corners[3] = {across.lowFraction, across.lowPixel, down.highFraction, down.highPixel};
    return texture;
}

// The style of the next object texture of the draft.
CornerFractions nextStyle(const LevelDraft& draft) {
    // Mixed turns through the three styles by the index the new texture will get. Textures 0 and 3
    // take OriginalTools, 1 and 4 TexelEdges, 2 and 5 TexelCentres, the same order
    // restyleCornerFractions uses.
    if (draft.cornerFractions != CornerFractions::Mixed) return draft.cornerFractions;
    static const CornerFractions kTurns[3] = {CornerFractions::OriginalTools,
                                              CornerFractions::TexelEdges,
                                              CornerFractions::TexelCentres};
    return kTurns[draft.objectTextures.size() % 3];
}

// Returns the new texture's index, checked to fit 16 bits.
uint16_t appendObjectTexture(LevelDraft& draft, const ObjectTexture& texture) {
    draft.objectTextures.push_back(texture);
    return checkedIndex(draft.objectTextures.size() - 1, "object textures");
}

}  // namespace

uint16_t addObjectTexture(LevelDraft& draft, uint16_t page, int x, int y, int width, int height,
                          uint16_t attribute) {
    return appendObjectTexture(
        draft, rectangleTexture(page, x, y, width, height, attribute, nextStyle(draft)));
}

// Re-lays the corners of textures already in the draft. Only textures whose used corners all carry
// the fractions 1 or 255 (the OriginalTools layout) are touched. Their pixel bounding box gives
// back the rectangle, because that layout keeps the first and last texel as its pixel bytes.
// Textures in any other layout are left as they are, so a second restyle to TexelEdges or
// TexelCentres changes nothing.
void restyleCornerFractions(LevelDraft& draft, CornerFractions style) {
    static const CornerFractions kTurns[3] = {CornerFractions::OriginalTools,
                                              CornerFractions::TexelEdges,
                                              CornerFractions::TexelCentres};
    for (size_t i = 0; i < draft.objectTextures.size(); ++i) {
        ObjectTexture& texture = draft.objectTextures[i];
        // A fourth corner of all zeros marks a triangle texture, as addTriangleObjectTexture
        // leaves it; then only the first three corners are read and rewritten.
        const int corners = texture.corners[3].xFlag == 0 && texture.corners[3].xPixel == 0 &&
                                    texture.corners[3].yFlag == 0 && texture.corners[3].yPixel == 0
                                ? 3
                                : 4;
        bool original = true;
        int left = 255, right = 0, top = 255, bottom = 0;
        for (int c = 0; c < corners; ++c) {
            const ObjectTextureCorner& at = texture.corners[c];
            original &= (at.xFlag == 1 || at.xFlag == 255) && (at.yFlag == 1 || at.yFlag == 255);
            left = std::min(left, int(at.xPixel));
            right = std::max(right, int(at.xPixel));
            top = std::min(top, int(at.yPixel));
            bottom = std::max(bottom, int(at.yPixel));
        }
        // Example: x corners 16/1 and 31/255 give left 16, right 31 and a width of 16, which
        // TexelEdges turns into 16/0 and 32/0.
        if (!original) continue;
        const CornerFractions turn = style == CornerFractions::Mixed ? kTurns[i % 3] : style;
        const AxisCorners across = axisCorners(left, right - left + 1, turn);
        const AxisCorners down = axisCorners(top, bottom - top + 1, turn);
        for (int c = 0; c < corners; ++c) {
            ObjectTextureCorner& at = texture.corners[c];
            // A corner's side is read from its old fraction (255 means high) before the fractions
            // are overwritten below.
            const bool high[2] = {at.xFlag == 255, at.yFlag == 255};
            at.xFlag = high[0] ? across.highFraction : across.lowFraction;
            at.xPixel = high[0] ? across.highPixel : across.lowPixel;
            at.yFlag = high[1] ? down.highFraction : down.lowFraction;
            at.yPixel = high[1] ? down.highPixel : down.lowPixel;
        }
    }
}

uint16_t addTriangleObjectTexture(LevelDraft& draft, uint16_t page, int x, int y, int width,
                                  int height, uint16_t attribute) {
    // Top-left, top-right, bottom-left; the fourth corner stays zero.
    ObjectTexture texture =
        rectangleTexture(page, x, y, width, height, attribute, nextStyle(draft));
    // The rectangle's bottom-left corner moves into the third slot over bottom-right. Under Mixed
    // the triangle still uses up its turn in the style order.
    texture.corners[2] = texture.corners[3];
    texture.corners[3] = {};
    return appendObjectTexture(draft, texture);
}

// The centre is the middle of the vertices' bounding box, by integer division that truncates
// toward zero: x from -101 to 50 gives -51/2 = -25. With no vertices the centre keeps the
// MeshDraft default.
MeshDraft makeMesh(std::vector<Vertex16> vertices, std::vector<Quad> texturedQuads,
                   std::vector<Triangle> texturedTriangles) {
    MeshDraft mesh;
    if (!vertices.empty()) {
        Vertex16 low = vertices[0], high = vertices[0];
        for (const Vertex16& v : vertices) {
            low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
            high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
        }
        mesh.centre = {static_cast<int16_t>((low.x + high.x) / 2),
                       static_cast<int16_t>((low.y + high.y) / 2),
                       static_cast<int16_t>((low.z + high.z) / 2)};
    }
    mesh.vertices = std::move(vertices);
    mesh.texturedQuads = std::move(texturedQuads);
    mesh.texturedTriangles = std::move(texturedTriangles);
    return mesh;
}

// Each vertex's normal is the sum of what writer::addFaceNormal adds for the textured and coloured
// faces that use it, scaled to length 16384: a sum of (0, -3, 0) becomes (0, -16384, 0). A vertex
// whose sum is zero, such as one used by no face, keeps (0, 0, 0). Vertex lights are cleared and
// litByLights clears normals, so the last of the two calls decides.
void litByNormals(MeshDraft& mesh) {
    std::vector<std::array<double, 3>> sums(mesh.vertices.size(), {0.0, 0.0, 0.0});
    for (const Quad& q : mesh.texturedQuads)
        writer::addFaceNormal(mesh.vertices, q.vertices, 4, sums);
    for (const Triangle& t : mesh.texturedTriangles)
        writer::addFaceNormal(mesh.vertices, t.vertices, 3, sums);
    for (const Quad& q : mesh.colouredQuads)
        writer::addFaceNormal(mesh.vertices, q.vertices, 4, sums);
    for (const Triangle& t : mesh.colouredTriangles)
        writer::addFaceNormal(mesh.vertices, t.vertices, 3, sums);
    mesh.vertexLights.clear();
    mesh.normals.assign(mesh.vertices.size(), Vertex16{0, 0, 0});
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const double* s = sums[i].data();
        const double length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        if (length == 0.0) continue;
        mesh.normals[i] = {static_cast<int16_t>(std::lround(s[0] / length * 16384)),
                           static_cast<int16_t>(std::lround(s[1] / length * 16384)),
                           static_cast<int16_t>(std::lround(s[2] / length * 16384))};
    }
}

// Gives every vertex the same light value and drops the normals.
void litByLights(MeshDraft& mesh, int16_t light) {
    mesh.normals.clear();
    mesh.vertexLights.assign(mesh.vertices.size(), light);
}

Quad makeQuadFace(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t texture) {
    return Quad{{a, b, c, d}, texture};
}

Triangle makeTriangleFace(uint16_t a, uint16_t b, uint16_t c, uint16_t texture) {
    return Triangle{{a, b, c}, texture};
}

// Bit 0 of a corner's number picks high x, bit 1 high y and bit 2 high z, so corner 5 (binary 101)
// is (high.x, low.y, high.z). All six quads take the same texture word and go to the coloured or
// the textured list.
MeshDraft makeBoxMesh(Vertex16 low, Vertex16 high, uint16_t texture, bool coloured) {
    std::vector<Vertex16> v;
    for (int i = 0; i < 8; ++i) {
        v.push_back({(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y,
                     (i & 4) ? high.z : low.z});
    }
    // Corners listed top-left, top-right, bottom-right, bottom-left as seen from outside with -Y
    // up on screen: clockwise, which the viewer takes as front faces.
    const uint16_t faces[6][4] = {
        {5, 4, 6, 7},  // +Z
        {0, 1, 3, 2},  // -Z
        {1, 5, 7, 3},  // +X
        {4, 0, 2, 6},  // -X
        {0, 4, 5, 1},  // -Y (top)
        {2, 3, 7, 6},  // +Y (bottom)
    };
    std::vector<Quad> quads;
    for (const auto& f : faces) quads.push_back(makeQuadFace(f[0], f[1], f[2], f[3], texture));
    MeshDraft mesh = makeMesh(std::move(v));
    (coloured ? mesh.colouredQuads : mesh.texturedQuads) = std::move(quads);
    litByNormals(mesh);
    return mesh;
}

// When meshes are given, the tree needs exactly one node per mesh after the first, so 3 meshes
// need 2 nodes. The moveable points at its first mesh, appended at the end of draft.meshes, and at
// its first node in the flat meshTrees table, which stores four entries per node (flags, x, y, z).
// It has no animation until addAnimation gives it one.
uint16_t addMoveable(LevelDraft& draft, uint32_t objectId, const std::vector<MeshDraft>& meshes,
                     const std::vector<MeshTreeNode>& tree) {
    if (!meshes.empty() && tree.size() + 1 != meshes.size()) {
        throw std::invalid_argument("level writer: a moveable needs one tree node per mesh after "
                                    "the first");
    }
    Moveable moveable{};
    moveable.objectId = objectId;
    moveable.meshCount = checkedIndex(meshes.size(), "moveable meshes");
    moveable.startingMesh = checkedIndex(draft.meshes.size(), "meshes");
    moveable.meshTreeIndex = static_cast<uint32_t>(draft.meshTrees.size());
    moveable.frameOffset = 0;
    moveable.animationIndex = kNoAnimation;
    draft.meshes.insert(draft.meshes.end(), meshes.begin(), meshes.end());
    for (const MeshTreeNode& node : tree) {
        draft.meshTrees.insert(draft.meshTrees.end(), {node.flags, node.x, node.y, node.z});
    }
    draft.moveables.push_back(moveable);
    return checkedIndex(draft.moveables.size() - 1, "moveables");
}

// The one-word form is used when the generation has it, the frame does not force two words and at
// most one axis is nonzero; all zero is written as an X rotation. Example: y = 2048 gives 0x8800
// with twelve-bit angles, and 0x8200 with ten-bit ones (2048 >> 2 = 512).
std::vector<uint16_t> encodeRotation(const FrameRotation& rotation, LevelVersion version) {
    const int axes = (rotation.x != 0) + (rotation.y != 0) + (rotation.z != 0);
    if (hasOneWordRotations(version) && !rotation.forceTwoWord && axes <= 1) {
        // One angle in the low bits, its axis in the top two: 0x4000 X, 0x8000 Y, 0xC000 Z.
        const bool twelveBits = hasTwelveBitRotations(version);
        auto angle = [&](uint16_t a) {
            return static_cast<uint16_t>(twelveBits ? (a & 0x0FFF) : ((a >> 2) & 0x03FF));
        };
        if (rotation.y != 0) return {static_cast<uint16_t>(0x8000 | angle(rotation.y))};
        if (rotation.z != 0) return {static_cast<uint16_t>(0xC000 | angle(rotation.z))};
        return {static_cast<uint16_t>(0x4000 | angle(rotation.x))};
    }
    // Three ten-bit angles, each the input shifted right by two: x goes in bits 4-13 of the first
    // word, y is split across both words, and z takes the low ten bits of the second. For example
    // x = 1024 alone gives 0x1000, 0x0000.
    const uint16_t x = (rotation.x >> 2) & 0x3FF;
    const uint16_t y = (rotation.y >> 2) & 0x3FF;
    const uint16_t z = (rotation.z >> 2) & 0x3FF;
    return {static_cast<uint16_t>(x << 4 | y >> 6), static_cast<uint16_t>((y & 0x3F) << 10 | z)};
}

// Animations must be added in moveable order: adding one to a moveable after a later moveable has
// animations throws. Each frame is its leading words, its offset and its encoded rotations. Frames
// shorter than the longest are padded with zeros so all share frameSize, which must fit a byte.
// frameOffset is in bytes, twice the word position in draft.frames.
uint32_t addAnimation(LevelDraft& draft, LevelVersion version, uint16_t moveableIndex,
                      const std::vector<FrameDraft>& frames) {
    if (moveableIndex >= draft.moveables.size()) {
        throw std::out_of_range("level writer: no such moveable");
    }
    Moveable& moveable = draft.moveables[moveableIndex];
    for (size_t m = moveableIndex + 1; m < draft.moveables.size(); ++m) {
        if (draft.moveables[m].animationIndex != kNoAnimation) {
            throw std::logic_error("level writer: a later moveable already has animations");
        }
    }

    std::vector<std::vector<uint16_t>> words;
    size_t frameSize = 0;
    for (const FrameDraft& frame : frames) {
        std::vector<uint16_t> w;
        for (int16_t v : frame.leadingWords) w.push_back(static_cast<uint16_t>(v));
        for (int16_t v : frame.offset) w.push_back(static_cast<uint16_t>(v));
        for (const FrameRotation& r : frame.rotations) {
            const std::vector<uint16_t> encoded = encodeRotation(r, version);
            w.insert(w.end(), encoded.begin(), encoded.end());
        }
        // TR1 frames end with one more word (the file's rotation count shifts the pairs by one);
        // after reading it repeats the last high word.
        if (version == 1) w.push_back(frame.rotations.empty() ? 0 : w[w.size() - 2]);
        frameSize = std::max(frameSize, w.size());
        words.push_back(std::move(w));
    }
    if (frameSize > 255) throw std::length_error("level writer: frame longer than 255 words");

    Animation animation{};
    animation.frameOffset = static_cast<uint32_t>(draft.frames.size() * 2);
    animation.frameSize = static_cast<uint8_t>(frameSize);
    if (version == 1) {
        // TR1 frames lie end to end from word 0; anything before must be whole frames too.
        size_t counted = 0;
        // Each earlier TR1 frame counts 10 words plus two per rotation; if the total differs from
        // the table's length the call throws. Each new frame records (frameSize - 10) / 2
        // rotations, for example 3 for 16-word frames.
        for (uint16_t n : draft.frameRotationCounts) counted += 10 + 2 * size_t{n};
        if (counted != draft.frames.size()) {
            throw std::logic_error("level writer: TR1 frames not built by addAnimation");
        }
    }
    for (std::vector<uint16_t>& w : words) {
        w.resize(frameSize, 0);
        draft.frames.insert(draft.frames.end(), w.begin(), w.end());
        if (version == 1) {
            draft.frameRotationCounts.push_back(static_cast<uint16_t>((frameSize - 10) / 2));
        }
    }
    // Only a moveable's first animation sets its animation index and frame offset; later calls
    // leave them.
    if (moveable.animationIndex == kNoAnimation) {
        moveable.animationIndex = checkedIndex(draft.animations.size(), "animations");
        moveable.frameOffset = animation.frameOffset;
    }
    draft.animations.push_back(animation);
    return static_cast<uint32_t>(draft.animations.size() - 1);
}

// The frame count is the animation's words up to the next animation's frameOffset (or the table's
// end), divided by frameSize, with 0 taken as 1 so nothing divides by zero. frameEnd is frameStart
// plus (frames - 1) times the frame rate, so 5 frames at rate 2 from 0 end at 8.
void setAnimationPlay(LevelDraft& draft, uint32_t animation, const AnimationPlayDraft& play) {
    if (animation >= draft.animations.size()) {
        throw std::out_of_range("level writer: no such animation");
    }
    Animation& record = draft.animations[animation];
    const size_t end = animation + 1 < draft.animations.size()
                           ? draft.animations[animation + 1].frameOffset / 2
                           : draft.frames.size();
    const size_t size = record.frameSize != 0 ? record.frameSize : 1;
    const size_t frames = (end - record.frameOffset / 2) / size;
    const uint16_t frameEnd =
        uint16_t(play.frameStart + (frames > 0 ? frames - 1 : 0) * play.frameRate);
    // `rest` holds bytes 6 to 31 of the record.
    const auto word = [&](int byte, uint16_t value) {
        // Writes the word low byte first at that byte of the record; bytes 16 to 23 are rest[10]
        // to rest[17].
        record.rest[byte - 6] = uint8_t(value);
        record.rest[byte - 5] = uint8_t(value >> 8);
    };
    record.byte4 = play.frameRate;
    word(16, play.frameStart);
    word(18, frameEnd);
    word(20, play.nextAnimation);
    word(22, play.nextFrame);
}

// The mesh is appended to the draft's shared mesh table, and the static mesh refers to it by its
// index there.
uint16_t addStaticMesh(LevelDraft& draft, uint32_t objectId, const MeshDraft& mesh) {
    StaticMesh record{};
    record.objectId = objectId;
    record.mesh = checkedIndex(draft.meshes.size(), "meshes");
    draft.meshes.push_back(mesh);
    draft.staticMeshes.push_back(record);
    return checkedIndex(draft.staticMeshes.size() - 1, "static meshes");
}

// The room's sectors are all zero, and one floor at y = 0 covers it in 1024-unit cells, each
// taking the next texture in turn. For example 2 by 3 sectors give 12 vertices and 6 quads, all
// with the given light, which also fills both ambient fields.
RoomDraft makeFloorRoom(int32_t x, int32_t z, int sectorsX, int sectorsZ,
                        const std::vector<uint16_t>& floorTextures, int16_t light) {
    RoomDraft room;
    room.x = x;
    room.z = z;
    room.sectorCountX = static_cast<uint16_t>(sectorsX);
    room.sectorCountZ = static_cast<uint16_t>(sectorsZ);
    room.sectors.assign(size_t(sectorsX) * sectorsZ * kSectorSize, 0);
    addRoomFloor(room, 0, 0, sectorsX * 1024, sectorsZ * 1024, 0, 1024, floorTextures,
                 uniformRoomLight(light));
    room.ambient1 = light;
    room.ambient2 = light;
    return room;
}

// The returned function ignores its position and gives the same light everywhere.
RoomLighting uniformRoomLight(int16_t light) {
    return [light](int32_t, int32_t, int32_t) { return light; };
}

namespace {

// A value outside the int16 range throws; nothing is clamped.
int16_t coordinate(int64_t value) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw std::out_of_range("level writer: room vertex outside 16 bits");
    return static_cast<int16_t>(value);
}

// The light function sees the position cut to int32 before the range check. The light value fills
// the fourth and sixth fields with a zero between them, and the new vertex's index is returned.
uint16_t appendRoomVertex(RoomDraft& room, int64_t x, int64_t y, int64_t z,
                          const RoomLighting& light) {
    const int16_t value = light(int32_t(x), int32_t(y), int32_t(z));
    room.vertices.push_back({coordinate(x), coordinate(y), coordinate(z), value, 0, value});
    return checkedIndex(room.vertices.size() - 1, "room vertices");
}

// Cells of `cell` units that cover `length`, the last one cut short.
int cellsOver(int64_t length, int32_t cell) {
    if (cell <= 0) throw std::invalid_argument("level writer: room cell size not positive");
    return int((length + cell - 1) / cell);
}

// Takes texture words in turn; 0 when there are none.
class TextureTurns {
public:
    // Holds a reference, so the vector must outlive the object. next() cycles, so {a, b} gives a,
    // b, a, b.
    explicit TextureTurns(const std::vector<uint16_t>& textures) : textures_(textures) {}
    uint16_t next() { return textures_.empty() ? 0 : textures_[next_++ % textures_.size()]; }

private:
    const std::vector<uint16_t>& textures_;
    size_t next_ = 0;
};

}  // namespace

// Lays a grid of (columns + 1) by (rows + 1) vertices, row by row along z, each clamped to x1 and
// z1 so the last cell can be short: x0 = 0, x1 = 2500 and cell 1024 put vertices at x 0, 1024,
// 2048 and 2500. Then corner(i, j) finds grid points from base, the first new vertex. Each quad
// takes the next texture word, and the ceiling flag reverses the winding.
void addRoomFloor(RoomDraft& room, int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t y,
                  int32_t cell, const std::vector<uint16_t>& textures, const RoomLighting& light,
                  bool ceiling) {
    const int columns = cellsOver(int64_t(x1) - x0, cell);
    const int rows = cellsOver(int64_t(z1) - z0, cell);
    const uint16_t base = checkedIndex(room.vertices.size(), "room vertices");
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            appendRoomVertex(room, std::min<int64_t>(int64_t(x0) + int64_t(i) * cell, x1), y,
                             std::min<int64_t>(int64_t(z0) + int64_t(j) * cell, z1), light);
        }
    }
    TextureTurns turns(textures);
    const auto corner = [&](int i, int j) {
        return checkedIndex(base + size_t(j) * (columns + 1) + i, "room vertices");
    };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const uint16_t texture = turns.next();
            // Clockwise seen from above (-Y) for a floor, from below for a ceiling.
            room.quads.push_back(
                ceiling ? makeQuadFace(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1),
                                       corner(i, j + 1), texture)
                        : makeQuadFace(corner(i, j), corner(i, j + 1), corner(i + 1, j + 1),
                                       corner(i + 1, j), texture));
        }
    }
}

// The wall runs along the straight line from (x0, z0) to (x1, z1), cut into cells by its rounded
// length. Rows step up from bottom (y grows downward) with the top row clamped to top, so there
// are rows only when top is less than bottom.
void addRoomWall(RoomDraft& room, int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t bottom,
                 int32_t top, int32_t cell, const std::vector<uint16_t>& textures,
                 const RoomLighting& light, const std::vector<int>& openCells,
                 int32_t openHeight) {
    const double dx = double(x1) - x0, dz = double(z1) - z0;
    const int64_t length = std::llround(std::sqrt(dx * dx + dz * dz));
    const int columns = cellsOver(length, cell);
    const int rows = cellsOver(int64_t(bottom) - top, cell);
    const uint16_t base = checkedIndex(room.vertices.size(), "room vertices");
    const auto heightOf = [&](int r) { return std::max<int64_t>(int64_t(bottom) - int64_t(r) * cell, top); };
    for (int r = 0; r <= rows; ++r) {
        for (int i = 0; i <= columns; ++i) {
            const double t = length > 0 ? double(std::min<int64_t>(int64_t(i) * cell, length)) / length : 0.0;
            appendRoomVertex(room, std::llround(x0 + dx * t), heightOf(r), std::llround(z0 + dz * t),
                             light);
        }
    }
    TextureTurns turns(textures);
    const auto corner = [&](int i, int r) {
        return checkedIndex(base + size_t(r) * (columns + 1) + i, "room vertices");
    };
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < columns; ++i) {
            // A cell is left open when its column is listed and its upper edge is no higher than
            // openHeight above the bottom. With bottom 0, cells of 1024 and openHeight 2048, the
            // two lowest cells of that column are left out and the third is built. Open cells take
            // no texture turn.
            const bool open = std::find(openCells.begin(), openCells.end(), i) != openCells.end() &&
                              heightOf(r + 1) >= int64_t(bottom) - openHeight;
            if (open) continue;
            // Top-left, top-right, bottom-right, bottom-left as seen with (x0, z0) on the left.
            room.quads.push_back(makeQuadFace(corner(i, r + 1), corner(i + 1, r + 1),
                                              corner(i + 1, r), corner(i, r), turns.next()));
        }
    }
}

// The floor lies at y = 0 and the ceiling at -height, matching info3 and info4. The floor uses
// shape.floorCell, while the walls and the ceiling use whole sectors.
RoomDraft makeBoxRoom(const BoxRoomShape& shape, const RoomLighting& light) {
    constexpr int32_t kSector = 1024;
    constexpr int32_t kDoorwayHeight = 2048;
    RoomDraft room;
    room.x = shape.x;
    room.z = shape.z;
    room.info3 = 0;
    room.info4 = -shape.height;
    room.sectorCountX = static_cast<uint16_t>(shape.sectorsX);
    room.sectorCountZ = static_cast<uint16_t>(shape.sectorsZ);
    room.sectors.assign(size_t(shape.sectorsX) * shape.sectorsZ * kSectorSize, 0);
    const int32_t w = shape.sectorsX * kSector, d = shape.sectorsZ * kSector;
    addRoomFloor(room, 0, 0, w, d, 0, shape.floorCell, shape.floorTextures, light);

    // Each wall from its left end to its right end as seen from inside; a doorway's sector
    // counts from the wall's low x or z, which is the left end only on the +Z and -X walls.
    struct Side {
        int32_t x0, z0, x1, z1;
        int sectors;
        bool fromHighEnd;
    };
    // Side 0 is the -Z wall, run from high x to low x; side 1 is the +X wall, run from high z to
    // low z; sides 2 and 3 are the +Z and -X walls, run from their low ends. On a high-end side a
    // doorway's sector is mirrored, so on a 4-sector -Z wall sector 0 becomes wall cell 3.
    const Side sides[4] = {{w, 0, 0, 0, shape.sectorsX, true},
                           {w, d, w, 0, shape.sectorsZ, true},
                           {0, d, w, d, shape.sectorsX, false},
                           {0, 0, 0, d, shape.sectorsZ, false}};
    for (int s = 0; s < 4; ++s) {
        std::vector<int> open;
        for (const RoomDoorway& doorway : shape.doorways) {
            if (doorway.side != s) continue;
            open.push_back(sides[s].fromHighEnd ? sides[s].sectors - 1 - doorway.sector
                                                : doorway.sector);
        }
        addRoomWall(room, sides[s].x0, sides[s].z0, sides[s].x1, sides[s].z1, 0, -shape.height,
                    kSector, shape.wallTextures, light, open, kDoorwayHeight);
    }
    addRoomFloor(room, 0, 0, w, d, -shape.height, kSector, shape.ceilingTextures, light, true);
    // The ambient light is the lighting function's value at the room's middle, halfway between
    // floor and ceiling.
    room.ambient1 = room.ambient2 = light(w / 2, -shape.height / 2, d / 2);
    return room;
}

// Faces are split in order into runs of total / layers, with the last run taking the rest. For
// example 10 quads in 3 layers go 0-3, 3-6 and 6-10, and with fewer faces than layers the earlier
// runs are empty. Each layer gets its own copies of the vertices its faces use, so a vertex shared
// by two layers is stored twice. Vertices no face uses are dropped, along with the sprites.
void splitIntoLayers(RoomDraft& room, size_t layers) {
    if (layers == 0) throw std::invalid_argument("level writer: a room needs a layer");
    const auto runOf = [&](size_t total, size_t k) {
        const size_t size = total / layers;
        return std::pair<size_t, size_t>{k * size, k + 1 == layers ? total : (k + 1) * size};
    };
    RoomDraft split = room;
    split.vertices.clear();
    split.vertexColours.clear();
    split.layers.clear();
    split.sprites.clear();
    for (size_t k = 0; k < layers; ++k) {
        // The layer's own copy of each vertex its faces use, in the order they are first used.
        std::vector<int32_t> copyOf(room.vertices.size(), -1);
        const size_t first = split.vertices.size();
        const auto take = [&](uint16_t& v) {
            if (v >= room.vertices.size()) return;  // a missing vertex stays missing
            if (copyOf[v] < 0) {
                copyOf[v] = int32_t(split.vertices.size());
                split.vertices.push_back(room.vertices[v]);
                split.vertexColours.push_back(tr5VertexColour(room, v));
            }
            // The new index is the copy's place in the whole new vertex table, so faces of later
            // layers count from the room's first vertex, not from their layer's.
            v = checkedIndex(size_t(copyOf[v]), "room vertices");
        };
        const auto [quad0, quad1] = runOf(room.quads.size(), k);
        const auto [triangle0, triangle1] = runOf(room.triangles.size(), k);
        for (size_t q = quad0; q < quad1; ++q)
            for (uint16_t& v : split.quads[q].vertices) take(v);
        for (size_t t = triangle0; t < triangle1; ++t)
            for (uint16_t& v : split.triangles[t].vertices) take(v);
        split.layers.push_back(
            RoomLayer{checkedIndex(split.vertices.size() - first, "room vertices"),
                      checkedIndex(quad1 - quad0, "room quads"),
                      checkedIndex(triangle1 - triangle0, "room triangles")});
    }
    room = std::move(split);
}

// The sprite gets its own vertex at the given point, lit uniformly, and refers to it by index.
void addRoomSprite(RoomDraft& room, int32_t x, int32_t y, int32_t z, uint16_t texture,
                   int16_t light) {
    const uint16_t vertex = appendRoomVertex(room, x, y, z, uniformRoomLight(light));
    room.sprites.push_back({vertex, texture});
}

// Sixteen words, each low byte first: the adjoining room, the normal's three values, then three
// for each of the four corners, 32 bytes in all.
Portal makePortal(uint16_t adjoiningRoom, const std::array<int16_t, 3>& normal,
                  const std::array<std::array<int16_t, 3>, 4>& corners) {
    std::vector<uint8_t> bytes;
    const auto put = [&](uint16_t word) {
        bytes.push_back(static_cast<uint8_t>(word));
        bytes.push_back(static_cast<uint8_t>(word >> 8));
    };
    put(adjoiningRoom);
    for (int16_t n : normal) put(static_cast<uint16_t>(n));
    for (const auto& c : corners)
        for (int16_t v : c) put(static_cast<uint16_t>(v));
    Portal portal{};
    std::copy(bytes.begin(), bytes.end(), portal.bytes);
    return portal;
}

// Width and height are stored as (size - 1) * 256 + 255, so 64 becomes 0x3FFF and 256 becomes
// 0xFFFF. x and y share one word with x in the low byte, and all eight words are written low byte
// first.
uint16_t addSpriteTexture(LevelDraft& draft, uint16_t page, int x, int y, int width, int height,
                          int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (width < 1 || height < 1 || width > 256 || height > 256)
        throw std::out_of_range("level writer: sprite size outside 1..256");
    const uint16_t words[8] = {page,
                               static_cast<uint16_t>(texel(x) | texel(y) << 8),
                               static_cast<uint16_t>((width - 1) * 256 + 255),
                               static_cast<uint16_t>((height - 1) * 256 + 255),
                               static_cast<uint16_t>(left),
                               static_cast<uint16_t>(top),
                               static_cast<uint16_t>(right),
                               static_cast<uint16_t>(bottom)};
    SpriteTexture texture{};
    for (int i = 0; i < 8; ++i) {
        texture.bytes[2 * i] = static_cast<uint8_t>(words[i]);
        texture.bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
    draft.spriteTextures.push_back(texture);
    return checkedIndex(draft.spriteTextures.size() - 1, "sprite textures");
}

// Eight bytes, low byte first: the 32-bit object id, the count negated in 16 bits (3 becomes
// 0xFFFD), then the index of the first sprite texture.
void addSpriteSequence(LevelDraft& draft, int32_t objectId, uint16_t first, uint16_t count) {
    SpriteSequence sequence{};
    const uint32_t id = static_cast<uint32_t>(objectId);
    const uint16_t negativeLength = static_cast<uint16_t>(-int32_t(count));
    const uint8_t bytes[8] = {uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24),
                              uint8_t(negativeLength), uint8_t(negativeLength >> 8),
                              uint8_t(first), uint8_t(first >> 8)};
    std::copy(bytes, bytes + 8, sequence.bytes);
    draft.spriteSequences.push_back(sequence);
}

// The light goes into both light fields, and the item's index is returned, checked to fit 16 bits.
uint16_t addItem(LevelDraft& draft, int16_t objectId, int16_t room, int32_t x, int32_t y,
                 int32_t z, uint16_t angle, int16_t light, int16_t flags) {
    Item item{};
    item.objectId = objectId;
    item.room = room;
    item.x = x;
    item.y = y;
    item.z = z;
    item.angle = angle;
    item.light1 = light;
    item.light2 = light;
    item.flags = flags;
    draft.items.push_back(item);
    return checkedIndex(draft.items.size() - 1, "items");
}
