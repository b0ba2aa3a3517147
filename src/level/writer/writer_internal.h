// Pieces shared by the level writer's files: page tables, mesh encoding, the TR1 frame layout, the
// level data and the chunks of the front. Not part of the writer's interface (level_writer.h is).
// Where generations differ the writer asks the predicates of level/generation.h, as the reader
// does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/writer/byte_sink.h"
#include "level/writer/level_writer.h"

namespace writer {

// Adds the normal of a face (corners winding clockwise seen from outside: v x u for u = b - a,
// v = c - a, of the first, second and last corner) to the sums of each of its corners; a face
// with a corner outside the vertices adds nothing. V is any vertex with x, y and z.
template <class V>
void addFaceNormal(const std::vector<V>& vertices, const uint16_t* corners, int n,
                   std::vector<std::array<double, 3>>& sums) {
    for (int i = 0; i < n; ++i)
        if (corners[i] >= vertices.size()) return;
    const V& a = vertices[corners[0]];
    const V& b = vertices[corners[1]];
    const V& c = vertices[corners[n - 1]];
    const double u[3] = {double(b.x - a.x), double(b.y - a.y), double(b.z - a.z)};
    const double v[3] = {double(c.x - a.x), double(c.y - a.y), double(c.z - a.z)};
    const double normal[3] = {v[1] * u[2] - v[2] * u[1], v[2] * u[0] - v[0] * u[2],
                              v[0] * u[1] - v[1] * u[0]};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) sums[corners[i]][k] += normal[k];
}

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
