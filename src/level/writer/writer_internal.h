// Pieces shared by the level writer's files: page tables, mesh encoding, the TR1 frame layout, the
// level data and the chunks of the front. Not part of the writer's interface (level_writer.h is).
// Where generations differ the writer asks the predicates of level/generation.h, as the reader
// does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/writer/byte_sink.h"
#include "level/writer/level_writer.h"

namespace writer {

// Pages in the draft: the largest of the page tables, in whole pages.
size_t pageCountOf(const LevelDraft& draft);
// TR5's 32-bit pages of the draft, pageCount pages (see LevelDraft::pages32).
std::vector<uint32_t> pages32Of(const LevelDraft& draft, size_t pageCount);

// One mesh as the generation's mesh data holds it (an even number of bytes).
std::vector<uint8_t> encodeMesh(const MeshDraft& mesh, LevelVersion version);

// The draft's frames in TR1's file layout (rotation count word, pairs low word first), following
// frameRotationCounts; words past the counted frames are copied.
std::vector<uint16_t> tr1FileFrames(const LevelDraft& draft);

// The level data: every section from `reserved` to the end of the generation's level.
void writeLevelData(const LevelDraft& draft, LevelVersion version, std::vector<uint8_t>& out,
                    SectionOffsets& offsets);

// One TR5 room: the "XELA" record with its header and data part, marked as level_writer.h says
// under `name` ("rooms[i]").
void writeTr5Room(const RoomDraft& room, ByteSink& out, SectionOffsets& offsets,
                  const std::string& name);

}  // namespace writer
