// Levels from the fuzzer's bytes: a level description (LevelDraft) whose every count, index,
// offset and angle the bytes choose, small enough to load quickly, written by the level writer in
// the generation the bytes name. Most descriptions are levels the reader accepts; many refer to
// meshes, vertices, textures, frames, moveables and rooms that are not there, which is what the
// stages after the load must survive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/writer/level_writer.h"

struct FuzzedLevel {
    LevelVersion version = 0;
    std::vector<uint8_t> file;  // the level file's bytes; empty when the writer refused the draft
};

FuzzedLevel levelFromBytes(const uint8_t* data, size_t size);
