// Loading a level: opening the file, the order of the sections, and the two ways a load ends —
// tryLoadLevel hands back the Level or why it failed (releasing everything, and naming a TR5 file
// as such), loadLevel prints and exits as the program does. Relies on the section readers
// (sections.h) and the ByteSource.
#include "level/load.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "level/byte_source.h"
#include "level/failure.h"
#include "level/sections.h"
#include "platform/platform.h"

namespace {

// Owns what a load has built until the load succeeds, and the ByteSource throughout.
class LoadSession {
public:
    explicit LoadSession(FILE* file) { startFileSource(file); }
    ~LoadSession() {
        endSource();
        freeLevel(level);
    }
    LoadSession(const LoadSession&) = delete;
    LoadSession& operator=(const LoadSession&) = delete;

    Level* release() {
        Level* loaded = level;
        level = nullptr;
        return loaded;
    }

    Level* level = nullptr;
};

void readLevel(Level& level) {
    readBytes(&level.versionWord, 4, 1);
    level.generation = generationOf(level.versionWord);
    readFront(level);
    readRooms(level);
    readMeshes(level);
    readAnimationTables(level);
    readRemainingSections(level);
}

LoadOutcome readLevelFile(FILE* file, const char* path) {
    LoadOutcome outcome;
    LoadFailureScope unwind;
    try {
        LoadSession session(file);
        session.level = static_cast<Level*>(allocZeroed(sizeof(Level)));
        size_t pathLength = std::strlen(path);
        session.level->path = static_cast<char*>(allocZeroed(pathLength + 1));
        std::memcpy(session.level->path, path, pathLength);
        readLevel(*session.level);
        outcome.level = session.release();
        outcome.status = LoadOutcome::Status::loaded;
    } catch (const LoadFailure& failure) {
        outcome.status = LoadOutcome::Status::failed;
        outcome.message = failure.message;
        outcome.exitCode = failure.exitCode;
    }
    return outcome;
}

// Reads the level and closes the file. A damaged file gets a second look, since a TR5 level
// read as TR4 fails with a line about TR4's chunks or a short read that says nothing of why.
LoadOutcome loadFromFile(FILE* file, const char* path) {
    LoadOutcome outcome = readLevelFile(file, path);
    if (outcome.status == LoadOutcome::Status::failed && outcome.exitCode == 2 && looksLikeTr5(file))
        outcome.note = std::string(path) + ": this looks like a TR5 level, which Velkorin does not read";
    std::fclose(file);
    return outcome;
}

LoadOutcome couldNotOpen(int error) {
    LoadOutcome outcome;
    outcome.status = LoadOutcome::Status::couldNotOpen;
    outcome.openError = error;
    return outcome;
}

}  // namespace

LoadOutcome tryLoadLevel(const char* path) {
    FILE* file = openFile(path, "rb");
    if (file == nullptr) return couldNotOpen(errno);
    return loadFromFile(file, path);
}

LoadOutcome tryLoadLevelFromMemory(const uint8_t* data, size_t size, const char* name) {
    // A read-only stream over the caller's bytes: the load reads them exactly as it reads a file.
    FILE* file = openBytes(data, size);
    if (file == nullptr) return couldNotOpen(errno);
    return loadFromFile(file, name);
}

Level* loadLevel(const char* path) {
    LoadOutcome outcome = tryLoadLevel(path);
    switch (outcome.status) {
    case LoadOutcome::Status::loaded:
        return outcome.level;
    case LoadOutcome::Status::couldNotOpen:
        errno = outcome.openError;
        std::perror(path);
        return nullptr;
    case LoadOutcome::Status::failed:
        break;
    }
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    if (!outcome.note.empty()) std::fprintf(stderr, "%s\n", outcome.note.c_str());
    std::exit(outcome.exitCode);
}
