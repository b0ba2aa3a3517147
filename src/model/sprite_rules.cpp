// Sprite texture decoding, the room sprites' faults, the camera's screen axes and the corners of a
// camera-facing quad. Reads sprite textures byte by byte (little-endian), so no record is assumed
// aligned.
#include "model/sprite_rules.h"

namespace {

// Reads two bytes as a little-endian word, with no alignment needed.
uint16_t u16At(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }
// The same word read as a two's-complement int16.
int16_t s16At(const uint8_t* bytes) { return int16_t(u16At(bytes)); }

// Texels from `origin` that `word` covers, never past the page's edge.
int32_t sizeWithin(uint16_t word, int32_t origin) {
    // Example: word 0x3FFF has a high byte of 63, so the size is 64; at origin 240 only 16 texels
    // remain, so 16 is returned.
    const int32_t size = (word >> 8) + 1;
    return size < kPageSide - origin ? size : kPageSide - origin;
}

}  // namespace

SpriteArea spriteAreaOf(const SpriteTexture& texture) {
    const uint8_t* b = texture.bytes;
    SpriteArea area{};
    area.page = u16At(b);
    area.x = b[2];
    area.y = b[3];
    area.width = sizeWithin(u16At(b + 4), area.x);
    area.height = sizeWithin(u16At(b + 6), area.y);
    // The edges are divided by the page side, so x = 0 with width 256 spans 0 to 1.
    area.texCoords[0] = area.x / float(kPageSide);
    area.texCoords[1] = area.y / float(kPageSide);
    area.texCoords[2] = (area.x + area.width) / float(kPageSide);
    area.texCoords[3] = (area.y + area.height) / float(kPageSide);
    // The four int16 offsets lie at bytes 8 to 15.
    for (int i = 0; i < 4; ++i) area.offsets[i] = s16At(b + 8 + 2 * i);
    return area;
}

int32_t spriteOfObject(const Level& level, int64_t objectId) {
    if (level.spriteSequences == nullptr || level.spriteTextures == nullptr) return -1;
    for (uint32_t i = 0; i < level.spriteSequenceCount; ++i) {
        const uint8_t* b = level.spriteSequences[i].bytes;
        // The object id is two little-endian halves, with the low word first.
        const int32_t id = int32_t(uint32_t(u16At(b)) | uint32_t(u16At(b + 2)) << 16);
        if (id != objectId) continue;
        // The sequence's offset to its first sprite texture lies at byte 6; a negative one, or one
        // past the textures, is rejected.
        const int32_t first = s16At(b + 6);
        if (first < 0 || uint32_t(first) >= level.spriteTextureCount) return -1;
        if (spriteAreaOf(level.spriteTextures[first]).page >= level.pageCount) return -1;
        return first;
    }
    return -1;
}

SpriteFault roomSpriteFault(const Level& level, const Room& room, const RoomSprite& sprite) {
    // The checks run in this order, so a sprite with several faults reports only the first.
    if (room.vertices == nullptr || sprite.vertex >= room.vertexCount) return SpriteMissingVertex;
    if (level.spriteTextures == nullptr || sprite.texture >= level.spriteTextureCount)
        return SpriteMissingTexture;
    if (spriteAreaOf(level.spriteTextures[sprite.texture]).page >= level.pageCount)
        return SpriteMissingPage;
    return SpriteSound;
}

void cameraAxes(const double modelview[16], float right[3], float up[3]) {
    for (int i = 0; i < 3; ++i) {
        // Column-major storage puts row r, column i at i * 4 + r, so this reads the first row of
        // the rotation as right and the second as up.
        right[i] = float(modelview[i * 4 + 0]);
        up[i] = float(modelview[i * 4 + 1]);
    }
}

void spriteCorners(const float position[3], const float offsets[4], const float right[3],
                   const float up[3], float corners[12]) {
    const float left = offsets[0], top = offsets[1], rightSide = offsets[2], bottom = offsets[3];
    // Corner order: top-left, top-right, bottom-right, bottom-left.
    const float across[4] = {left, rightSide, rightSide, left};
    const float down[4] = {top, top, bottom, bottom};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 3; ++i)
            corners[c * 3 + i] = position[i] + right[i] * across[c] - up[i] * down[c];
    }
}
