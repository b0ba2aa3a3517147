// Checked lookups into the loaded level's tables. The reader keeps counts, offsets and indices as
// the file gave them, so every place the viewer follows such a reference goes through these: a
// reference outside its table yields null (or false) instead of a read past the array.
#pragma once

#include <cstdint>

#include "level/level.h"

inline const Moveable* moveableAt(const Level* level, int64_t index) {
    if (level == nullptr || level->moveables == nullptr) return nullptr;
    if (index < 0 || index >= int64_t(level->moveableCount)) return nullptr;
    return &level->moveables[index];
}

inline const Animation* animationAt(const Level* level, int64_t index) {
    if (level == nullptr || level->animations == nullptr) return nullptr;
    if (index < 0 || index >= int64_t(level->animationCount)) return nullptr;
    return &level->animations[index];
}

inline const Mesh* meshAt(const Level* level, int64_t index) {
    if (level == nullptr || level->meshes == nullptr) return nullptr;
    if (index < 0 || index >= int64_t(level->meshCount)) return nullptr;
    return &level->meshes[index];
}

inline const StaticMesh* staticMeshAt(const Level* level, int64_t index) {
    if (level == nullptr || level->staticMeshes == nullptr) return nullptr;
    if (index < 0 || index >= int64_t(level->staticMeshCount)) return nullptr;
    return &level->staticMeshes[index];
}

inline const Room* roomAt(const Level* level, int64_t index) {
    if (level == nullptr || level->rooms == nullptr) return nullptr;
    if (index < 0 || index >= int64_t(level->roomCount)) return nullptr;
    return &level->rooms[index];
}

inline const Item* itemAt(const Level* level, int64_t index) {
    if (level == nullptr || level->items == nullptr) return nullptr;
    if (index < 0 || index >= int64_t(level->itemCount)) return nullptr;
    return &level->items[index];
}

// `count` consecutive frame words from word `first`, sign-extended; false when any lies outside
// the frames the level holds.
inline bool frameWordsAt(const Level* level, int64_t first, int count, int16_t* out) {
    if (level == nullptr || level->frames == nullptr) return false;
    if (first < 0 || first + count > int64_t(level->frameCount)) return false;
    for (int i = 0; i < count; ++i) out[i] = int16_t(level->frames[first + i]);
    return true;
}

inline bool frameWordAt(const Level* level, int64_t index, uint16_t* out) {
    if (level == nullptr || level->frames == nullptr) return false;
    if (index < 0 || index >= int64_t(level->frameCount)) return false;
    *out = level->frames[index];
    return true;
}

// The four mesh-tree units (flags, x, y, z) from unit `first`; false past meshTreeCount.
inline bool meshTreeNodeAt(const Level* level, int64_t first, int32_t out[4]) {
    if (level == nullptr || level->meshTrees == nullptr) return false;
    if (first < 0 || first + 4 > int64_t(level->meshTreeCount)) return false;
    for (int i = 0; i < 4; ++i) out[i] = level->meshTrees[first + i];
    return true;
}

// Word index of a byte offset into the frames: the offset is taken as unsigned and halved.
inline int32_t wordIndexOf(uint32_t byteOffset) { return int32_t(byteOffset / 2); }
