// Pieces shared by the level writer's files: the per-generation record choices, mesh encoding and
// the TR1 frame layout. Not part of the writer's interface (level_writer.h is).
#pragma once

#include <cstdint>
#include <vector>

#include "level/writer/byte_sink.h"
#include "level/writer/level_writer.h"

namespace writer {

// Generation 0 is read in the TR2 layout, so it is written in it.
inline bool isTr1(LevelVersion version) { return version == 1; }
inline bool isTr4(LevelVersion version) { return version == 4; }
inline bool hasFrontPalettes(LevelVersion version) { return version == 2 || version == 3; }
inline bool hasLateObjectTextures(LevelVersion version) { return version == 3 || version == 4; }

// Pages in the draft: the larger of the two tables, in whole pages.
size_t pageCountOf(const LevelDraft& draft);

// One mesh as the generation's mesh data holds it (an even number of bytes).
std::vector<uint8_t> encodeMesh(const MeshDraft& mesh, LevelVersion version);

// The draft's frames in TR1's file layout (rotation count word, pairs low word first), following
// frameRotationCounts; words past the counted frames are copied.
std::vector<uint16_t> tr1FileFrames(const LevelDraft& draft);

// The level data: every section from `reserved` to the end of the generation's level.
void writeLevelData(const LevelDraft& draft, LevelVersion version, std::vector<uint8_t>& out,
                    SectionOffsets& offsets);

// TR4's front up to its level data: the three header words and chunks 1 to 3 (chunk 2 the 16-bit
// pages), with their offsets as "chunk1".."chunk3". TR5 files begin the same way.
void writeTr4PageChunks(const LevelDraft& draft, ByteSink& out, SectionOffsets& fileOffsets);

}  // namespace writer
