// Writes the fuzzer's seed corpus with the level writer: for every generation (0 to 5) an empty
// level, a small level with one record of most kinds, and the demo level, so that the fuzzer
// starts from files that load and reaches every section.
//   loader_seeds DIRECTORY
#include <cstdio>
#include <exception>
#include <string>

#include "level/writer/level_writer.h"

namespace {

// Fills many sections the writer knows: a palette, one object texture, a moveable with a mesh tree
// and two animations, a static mesh, a room with lights, a static and (for TR5) layered faces, an
// item, boxes, zones, sound tables and sprites.
LevelDraft smallLevel(LevelVersion version) {
    LevelDraft draft;
    // Each palette component stays within 0 to 63; for example, i = 200 gives 8, 50 and 55.
    for (int i = 0; i < 256; ++i)
        setPaletteEntry(draft, static_cast<uint8_t>(i), static_cast<uint8_t>(i % 64),
                        static_cast<uint8_t>(i / 4), static_cast<uint8_t>(63 - i % 64));
    uint16_t texture = addObjectTexture(draft, 0, 0, 0, 32, 32, 2);
    MeshDraft body = makeBoxMesh({-50, -100, -50}, {50, 0, 50}, texture);
    MeshDraft arm = makeBoxMesh({-10, 0, -10}, {10, 80, 10}, colourWord(7), true);
    litByLights(arm, 4000);
    // The arm mesh is passed twice, so the moveable has three meshes and two tree nodes, one for
    // each mesh after the first.
    uint16_t figure =
        addMoveable(draft, 0, {body, arm, arm}, {{kMeshTreePush, 60, -90, 0}, {kMeshTreePop, -60, -90, 0}});
    // Each frame carries three rotations, one per mesh of the figure, so both frames fit both
    // animations.
    FrameDraft rest{{}, {0, -100, 0}, {{0, 0, 0}, {1024, 0, 0}, {0, 512, 0, true}}};
    FrameDraft swing{{}, {0, -110, 0}, {{0, 256, 0}, {0, 0, 3072}, {100, 200, 300}}};
    addAnimation(draft, version, figure, {rest, swing, rest});
    addAnimation(draft, version, figure, {swing, swing});
    addStaticMesh(draft, 10, makeBoxMesh({-30, -30, -30}, {30, 30, 30}, texture));
    RoomDraft room = makeFloorRoom(0, 0, 2, 2, {texture}, 5000);
    room.roomStaticMeshes.push_back(RoomStaticMesh{512, 0, 512, 16384, 100, 200, 10});
    room.lights.push_back(RoomLight{1, 2, 3, 4, 5, 6, 7});
    room.tr4Lights.push_back(Tr4RoomLight{});
    room.tr5Lights.push_back(Tr5RoomLight{});
    room.tr5FogBulbs.push_back(Tr5FogBulb{});
    // The extra triangle uses the room's first three vertices, and splitIntoLayers then divides
    // the faces into two layers.
    if (isTr5(version)) {  // both kinds of faces, in two layers
        room.triangles.push_back(makeTriangleFace(0, 1, 2, texture));
        splitIntoLayers(room, 2);
    }
    draft.rooms.push_back(room);
    draft.floorData = {1, 2, 3};
    addItem(draft, 0, 0, 512, 0, 512, 32768, 4000, 0x3E00);
    draft.boxes.push_back(Box{{1, 2, 3, 4}, {5, 6}});
    draft.tr1Boxes.push_back(Tr1Box{{1024, 2048, -1024, 0}, {5, 6}});
    draft.overlaps = {0x8000};
    draft.zones.assign(20, 1);
    draft.animatedTextures = {1, 0};
    draft.cameras.push_back(Camera{});
    draft.soundSources.assign(40, 2);
    draft.cinematicFrames.assign(24, 3);
    draft.demoData = {1, 2, 3};
    // The sound map gets exactly soundMapEntries(version) entries, all -1, so its length follows
    // the generation.
    draft.soundMap.assign(size_t(soundMapEntries(version)), -1);
    draft.soundDetails.push_back(SoundDetail{});
    draft.sampleIndices = {0, 1};
    draft.spriteTextures.push_back(SpriteTexture{});
    draft.spriteSequences.push_back(SpriteSequence{});
    return draft;
}

// The draft is built inside the try, so a throw from building or from writing is reported with the
// path and becomes false, and main goes on to the other files.
template <class MakeDraft>
bool write(const std::string& path, MakeDraft makeDraft, LevelVersion version) {
    try {
        writeLevelFile(path, makeDraft(), version);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    std::string directory = argv[1];
    bool ok = true;
    // Generations 0 to 5 with four files each give 24 files, named empty-tr0 through
    // mixed-corners-tr5.
    for (LevelVersion version = 0; version <= 5; ++version) {
        std::string suffix = "-tr" + std::to_string(version);
        ok &= write(directory + "/empty" + suffix, [] { return LevelDraft{}; }, version);
        ok &= write(directory + "/small" + suffix, [&] { return smallLevel(version); }, version);
        // ok stays false after any failure, yet every file is still attempted.
        ok &= write(directory + "/demo" + suffix, [&] { return makeDemoLevel(version); }, version);
        // The corners as today's tools write them, every fraction style mixed.
        ok &= write(directory + "/mixed-corners" + suffix, [&] {
            LevelDraft draft = makeDemoLevel(version);
            restyleCornerFractions(draft, CornerFractions::Mixed);
            return draft;
        }, version);
    }
    // Exit status 1 means at least one file failed, and 2 means wrong arguments.
    return ok ? 0 : 1;
}
