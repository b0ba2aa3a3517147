// Shared fixtures of the writer tests: a draft that fills every section of a generation with
// values that the reader converts, and small helpers to read written bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/writer/level_writer.h"

namespace writertest {

// Every section non-empty, with values that show each conversion of the generation (bit 15 of
// texture words, distinct light values, TR1 frames built for the generation, ...).
LevelDraft richDraft(LevelVersion version);

// Little-endian reads from written bytes.
uint16_t u16At(const std::vector<uint8_t>& bytes, size_t offset);
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset);

// The decompressed content of the TR4 chunk whose size word starts at `offset`.
std::vector<uint8_t> inflateChunk(const std::vector<uint8_t>& file, size_t offset);

// The level written and read back; fails the test (by exception) when the reader refuses it.
OwnedLevel roundTrip(const LevelDraft& draft, LevelVersion version);

}  // namespace writertest
