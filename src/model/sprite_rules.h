// What a room sprite shows and where its corners lie, as plain rules with no OpenGL: the texel
// rectangle and corner offsets of a sprite texture, which room sprites can be drawn at all, the
// camera's screen axes from a model-view matrix, and the corners of a quad that faces the camera.
// The room build and the per-frame sprite drawing use these; relies on the `Level` record.
#pragma once

#include <cstdint>

#include "level/level.h"

// A sprite texture as drawn. Every generation stores the same 16 bytes: page uint16, x uint8,
// y uint8, width uint16, height uint16, then left, top, right and bottom as int16.
struct SpriteArea {
    uint16_t page;
    int32_t x, y;           // the top-left texel
    int32_t width, height;  // in texels, cut to the page
    float texCoords[4];     // left, top, right and bottom edges of the texels, over 256
    float offsets[4];       // left, top, right, bottom: the corners' distances from the sprite's
                            // position in level units, Y counting downwards as in the level
};

// The texel size is the high byte of the width (height) word plus one. TR1 to TR3 store
// (size − 1) × 256 + 255; TR4 keeps the size in the high byte too but not always 255 in the low
// one, and the high byte reads both alike.
SpriteArea spriteAreaOf(const SpriteTexture& texture);

// The sprite texture that shows object `objectId` placed as an item: the first of the sprite
// sequence of that object id (records of 8 bytes: object id int32, minus the length int16, offset
// int16), when it names a sprite texture the level holds on a page it holds; −1 otherwise.
int32_t spriteOfObject(const Level& level, int64_t objectId);

enum SpriteFault { SpriteSound, SpriteMissingVertex, SpriteMissingTexture, SpriteMissingPage };

// A room sprite's first fault: its vertex, then its sprite texture, then that texture's page.
SpriteFault roomSpriteFault(const Level& level, const Room& room, const RoomSprite& sprite);

// The level directions that point right and up on the screen, from a column-major model-view
// matrix (the first two rows of its rotation).
void cameraAxes(const double modelview[16], float right[3], float up[3]);

// The corners of a camera-facing sprite at `position` with `offsets` (left, top, right, bottom):
// top-left, top-right, bottom-right, bottom-left on the screen, which winds clockwise as front
// faces do. A corner is position + right × (left or right) − up × (top or bottom), as the offsets
// count Y downwards. Writes 12 floats.
void spriteCorners(const float position[3], const float offsets[4], const float right[3],
                   const float up[3], float corners[12]);
