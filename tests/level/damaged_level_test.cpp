// Damaged copies of levels made by the level writer: cut at every length, and with one count or
// pointer changed so that it runs past its data. Every one must end as a short read or a refusal
// that names the section, never read outside a buffer, and (under the sanitizers) leak nothing.
#include <gtest/gtest.h>

#include "level/load.h"
#include "level/writer/level_writer.h"

namespace {

// One record of most kinds, a moveable with two animations, and no texture pages (which would
// only make the file long).
LevelDraft smallDraft(LevelVersion version) {
    // Filling most tables with a record gives each section bytes for a cut or a corruption to fall
    // in.
    LevelDraft draft;
    uint16_t texture = addObjectTexture(draft, 0, 0, 0, 32, 32);
    MeshDraft body = makeBoxMesh({-50, -100, -50}, {50, 0, 50}, texture);
    MeshDraft arm = makeBoxMesh({-10, 0, -10}, {10, 80, 10}, colourWord(7), true);
    litByLights(arm, 4000);
    uint16_t figure = addMoveable(draft, 0, {body, arm, arm},
                                  {{kMeshTreePush, 60, -90, 0}, {kMeshTreePop, -60, -90, 0}});
    FrameDraft rest{{}, {0, -100, 0}, {{0, 0, 0}, {1024, 0, 0}, {0, 512, 0, true}}};
    FrameDraft swing{{}, {0, -110, 0}, {{0, 256, 0}, {0, 0, 3072}, {100, 200, 300}}};
    // The second animation is what the TR1 corruption below moves, as animations[1].
    addAnimation(draft, version, figure, {rest, swing, rest});
    addAnimation(draft, version, figure, {swing, swing});
    // The box is added after the moveable's three meshes, which makes it mesh 3, the last mesh,
    // patched by a corruption below.
    addStaticMesh(draft, 10, makeBoxMesh({-30, -30, -30}, {30, 30, 30}, texture));
    RoomDraft room = makeFloorRoom(0, 0, 2, 2, {texture});
    room.roomStaticMeshes.push_back(RoomStaticMesh{512, 0, 512, 16384, 100, 200, 10});
    room.lights.push_back(RoomLight{1, 2, 3, 4, 5, 6, 7});
    room.tr4Lights.push_back(Tr4RoomLight{});
    draft.rooms.push_back(room);
    // The second room is room 1, whose quad count a corruption overwrites.
    draft.rooms.push_back(makeFloorRoom(2048, 0, 1, 1, {texture}));
    draft.floorData = {1, 2, 3};
    addItem(draft, 0, 0, 512, 0, 512);
    draft.boxes.push_back(Box{{1, 2, 3, 4}, {5, 6}});
    draft.tr1Boxes.push_back(Tr1Box{{1024, 2048, -1024, 0}, {5, 6}});
    draft.overlaps = {0x8000};
    draft.animatedTextures = {1, 0};
    draft.cameras.push_back(Camera{});
    draft.soundSources.assign(40, 2);
    draft.cinematicFrames.assign(24, 3);
    draft.demoData = {1, 2, 3};
    draft.soundDetails.push_back(SoundDetail{});
    draft.sampleIndices = {0, 1};
    draft.spriteTextures.push_back(SpriteTexture{});
    draft.spriteSequences.push_back(SpriteSequence{});
    return draft;
}

LoadOutcome loadBytes(const std::vector<uint8_t>& bytes) {
    return tryLoadLevelFromMemory(bytes.data(), bytes.size(), "damaged");
}

class DamagedLevel : public testing::TestWithParam<LevelVersion> {};

// Each parameterised test runs once for every LevelVersion from 0 to 4.
INSTANTIATE_TEST_SUITE_P(Level, DamagedLevel, testing::Values(0, 1, 2, 3, 4));

TEST_P(DamagedLevel, EveryCutIsAShortRead) {
    LevelVersion version = GetParam();
    std::vector<uint8_t> file = writeLevel(smallDraft(version), version);
    // The uncut file must load, so every failure below comes from the cut alone; its level is
    // freed so that the sanitizers see no leak.
    LoadOutcome whole = loadBytes(file);
    ASSERT_EQ(whole.status, LoadOutcome::Status::loaded) << whole.message;
    freeLevel(whole.level);
    // Every proper prefix, from the empty file to one byte short, must fail, so a file of n bytes
    // costs n loads.
    for (size_t length = 0; length < file.size(); ++length) {
        LoadOutcome outcome = loadBytes(std::vector<uint8_t>(file.begin(), file.begin() + length));
        ASSERT_EQ(outcome.status, LoadOutcome::Status::failed) << length;
        ASSERT_EQ(outcome.exitCode, 2) << length;
        // rfind from position 0 can only match at the start, so this checks a prefix of the
        // message.
        ASSERT_EQ(outcome.message.rfind("fread(buffer, ", 0), 0u) << length << ": " << outcome.message;
        ASSERT_EQ(outcome.level, nullptr);
    }
}

TEST(DamagedLevel, EveryCutOfTheTr4BlockIsAShortReadOfTheBlock) {
    LevelDraft draft = smallDraft(4);
    // The first write only records the size of the uncompressed level data handed to the hook.
    size_t dataSize = 0;
    WriteHooks measure;
    measure.patchLevelData = [&](std::vector<uint8_t>& data, const SectionOffsets&) {
        dataSize = data.size();
    };
    writeLevel(draft, 4, measure);
    ASSERT_GT(dataSize, 0u);
    for (size_t length = 0; length < dataSize; ++length) {
        WriteHooks cut;
        // The hook cuts the level data and not the file, so the read that runs out is inside the
        // TR4 block and its message carries the (TR4) prefix.
        cut.patchLevelData = [&](std::vector<uint8_t>& data, const SectionOffsets&) {
            data.resize(length);
        };
        LoadOutcome outcome = loadBytes(writeLevel(draft, 4, cut));
        ASSERT_EQ(outcome.status, LoadOutcome::Status::failed) << length;
        ASSERT_EQ(outcome.exitCode, 2);
        ASSERT_EQ(outcome.message.rfind("(TR4) fread(buffer, ", 0), 0u)
            << length << ": " << outcome.message;
    }
}

// One change to the level data, and the start of the line that must refuse it.
struct Corruption {
    const char* name;
    // Receives the level data and the byte offsets of its named fields.
    std::function<void(std::vector<uint8_t>&, const SectionOffsets&)> patch;
    // Compared as a prefix, because the rest of the line names sizes that depend on the draft.
    std::string messageStart;
};

std::vector<Corruption> corruptions(LevelVersion version) {
    auto u16 = [](std::vector<uint8_t>& data, size_t at, uint16_t value) { putU16(data, at, value); };
    std::vector<Corruption> list = {
        {"room quad count",
         [=](auto& data, auto& at) { u16(data, at.at("rooms[1].quadCount"), 30000); },
         "room 1 geometry: 30000 quad records of 10 bytes run past the room's "},
        {"negative room vertex count",
         [=](auto& data, auto& at) { u16(data, at.at("rooms[0].vertexCount"), 0xFFFE); },
         "room 0 geometry: vertex count -2 is negative"},
        {"mesh pointer",
         [](auto& data, auto& at) { putU32(data, at.at("meshPointers") + 4, 0xFFFFFF00u); },
         "mesh 1: pointer 4294967040 is past the "},
        {"mesh vertex count of -32768",
         [=](auto& data, auto& at) {
             // Only the low two bytes of mesh 2's 4-byte pointer are read, which is enough while
             // the mesh data stays under 65536 bytes; the vertex count sits 10 bytes into the
             // mesh, and 0x8000 read as signed is -32768.
             size_t pointer = data[at.at("meshPointers") + 8] | data[at.at("meshPointers") + 9] << 8;
             u16(data, at.at("meshData") + pointer + 10, 0x8000);
         },
         "mesh 2 (pointer "},
        {"last mesh's face count",
         [=](auto& data, auto& at) {
             // The static mesh's box is the last mesh: its textured quad count comes after 8
             // vertices and 8 normals.
             size_t count = data[at.at("meshPointerCount")];
             // Pointers are 4 bytes each, and only the low byte of the pointer count is read; the
             // added 12 + 48 + 2 + 48 covers the bytes up to the end of the vertex count, 8
             // vertices of 6 bytes, the normal count and 8 normals of 6 bytes.
             size_t pointerAt = at.at("meshPointers") + 4 * (count - 1);
             size_t pointer = data[pointerAt] | data[pointerAt + 1] << 8;
             u16(data, at.at("meshData") + pointer + 12 + 48 + 2 + 48, 20000);
         },
         "mesh 3 (pointer "},
    };
    // The frame checks that these corruptions hit are the TR1 ones, so the corruptions are added
    // for version 1 only.
    if (version == 1) {
        // The first u32 of animations[1] is its frame offset in bytes, and 0x10000 / 2 gives word
        // 32768.
        list.push_back({"TR1 animation past the frames",
                        [](auto& data, auto& at) { putU32(data, at.at("animations[1]"), 0x10000); },
                        "frames: animation 1 starts at frame word 32768, past the "});
        list.push_back({"TR1 frames one word short",
                        [](auto& data, auto& at) {
                            // The low two bytes of the word count are read and lowered by one, so
                            // the last frame loses its final word.
                            size_t count = data[at.at("frameCount")] | data[at.at("frameCount") + 1] << 8;
                            putU32(data, at.at("frameCount"), static_cast<uint32_t>(count - 1));
                        },
                        "frames: the frame at word "});
    }
    return list;
}

TEST_P(DamagedLevel, CountsAndPointersPastTheirDataAreRefusedByName) {
    LevelVersion version = GetParam();
    LevelDraft draft = smallDraft(version);
    // Each corruption patches a fresh write of the same draft, so no two corruptions stack.
    for (const Corruption& corruption : corruptions(version)) {
        WriteHooks hooks;
        hooks.patchLevelData = corruption.patch;
        LoadOutcome outcome = loadBytes(writeLevel(draft, version, hooks));
        EXPECT_EQ(outcome.status, LoadOutcome::Status::failed) << corruption.name;
        EXPECT_EQ(outcome.exitCode, 2) << corruption.name;
        EXPECT_EQ(outcome.message.rfind(corruption.messageStart, 0), 0u)
            << corruption.name << ": " << outcome.message;
        // The checks are non-fatal, and freeing here keeps a corruption that does load from also
        // leaking.
        freeLevel(outcome.level);
    }
}

}  // namespace
