// Releasing a Level: every table, every room's and mesh's own arrays, then the record. Also
// releases a level whose load stopped half-way (the loading entry relies on that), so the
// per-room and per-mesh walks only run over tables that exist.
#include "level/level.h"

namespace {

void freeRoom(Room& room) {
    freeIfSet(room.vertices);
    freeIfSet(room.quads);
    freeIfSet(room.triangles);
    freeIfSet(room.sprites);
    freeIfSet(room.data);
    freeIfSet(room.portals);
    freeIfSet(room.sectors);
    freeIfSet(room.lights);
    freeIfSet(room.roomStaticMeshes);
    freeIfSet(room.vertexColours);
    freeIfSet(room.layers);
    freeIfSet(room.fogBulbs);
}

void freeMesh(Mesh& mesh) {
    freeIfSet(mesh.vertices);
    freeIfSet(mesh.normals);
    freeIfSet(mesh.vertexLights);
    freeIfSet(mesh.texturedQuads);
    freeIfSet(mesh.texturedTriangles);
    freeIfSet(mesh.colouredQuads);
    freeIfSet(mesh.colouredTriangles);
}

}  // namespace

void freeLevel(Level* level) {
    if (level == nullptr) return;
    freeIfSet(level->path);
    freeIfSet(level->pages8);
    freeIfSet(level->pages16);
    freeIfSet(level->pages32);

    if (level->rooms != nullptr)
        for (uint32_t i = 0; i < level->roomCount; ++i) freeRoom(level->rooms[i]);
    freeIfSet(level->rooms);
    freeIfSet(level->floorData);

    if (level->meshes != nullptr)
        for (uint32_t i = 0; i < level->meshCount; ++i) freeMesh(level->meshes[i]);
    freeIfSet(level->meshes);

    void* tables[] = {
        level->animations,  level->stateChanges,     level->animDispatches, level->animCommands,
        level->meshTrees,   level->frames,           level->moveables,      level->staticMeshes,
        level->objectTextures, level->spriteTextures, level->spriteSequences, level->cameras,
        level->soundSources, level->boxes,           level->overlaps,       level->zones,
        level->animatedTextures, level->items,       level->lightMap,       level->cinematicFrames,
        level->demoData,    level->soundMap,         level->soundDetails,   level->sampleIndices,
    };
    for (void* table : tables) freeIfSet(table);
    freeIfSet(level);
}
