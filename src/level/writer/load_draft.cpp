// Reading a draft back through the level reader's memory entry, for tests of the other
// subsystems. Relies on the writer and on level/load.h.
#include <stdexcept>

#include "level/load.h"
#include "level/writer/level_writer.h"

void LevelDeleter::operator()(Level* level) const { freeLevel(level); }

Level* loadDraft(const LevelDraft& draft, LevelVersion version) {
    const std::vector<uint8_t> bytes = writeLevel(draft, version);
    LoadOutcome outcome = tryLoadLevelFromMemory(bytes.data(), bytes.size(), "draft");
    if (outcome.status != LoadOutcome::Status::loaded || !outcome.level) {
        throw std::runtime_error("the level reader refused a written draft: " + outcome.message);
    }
    return outcome.level;
}
