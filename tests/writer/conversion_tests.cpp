// The reader's documented conversions seen through written files, with values worked out by hand:
// TR1 frames and frame sizes, TR1 pages, narrow TR1 records, bit 15 of TR3/TR4 texture words,
// TR4 object textures, animations, lights and cinematic count, and the TR1 sound map.
#include <cstring>

#include <gtest/gtest.h>

#include "writer_fixtures.h"

namespace writertest {
namespace {

// The draft's frames are 14 words (2 rotations), 10 words (0 rotations) and then the wide one. The
// read frame sizes therefore follow (rotations + 5) * 2: (2 + 5) * 2 = 14, (0 + 5) * 2 = 10, and
// the third wraps to 0.
TEST(WriterConversions, Tr1FramesReadBackInTheCommonLayoutWithTheirSizes) {
    LevelDraft draft;
    // Two frames of 2 rotations and one of 0, then an animation whose first frame has 123
    // rotations: (123 + 5) * 2 = 256, which the 8-bit frame size wraps to 0.
    draft.frames = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xA0, 0xB0, 0xA1, 0xB1, 0, 1, 1, 1, 1, 1, 1,
                    2, 2, 2, 0};
    // One rotation count per frame, in frame order; the third (123) belongs to the frame that
    // starts at word 24.
    draft.frameRotationCounts = {2, 0, 123};
    // Pads the draft to 24 + 10 + 2 * 123 = 280 words, so the 123-rotation frame's two-word
    // rotations exist in full; the filler value 5 is never checked.
    draft.frames.resize(24 + 10 + 2 * 123, 5);
    Animation first{}, empty{}, wide{};
    first.frameOffset = 0;
    first.frameSize = 99;  // the reader computes it
    // Frame offsets are in bytes: 14 * 2 = 28 is word 14, where the 0-rotation frame starts.
    empty.frameOffset = 14 * 2;
    wide.frameOffset = 24 * 2;
    draft.animations = {first, empty, wide};
    OwnedLevel level = roundTrip(draft, 1);
    const uint16_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xA0, 0xB0, 0xA1, 0xB1, 0xA1,
                                 1, 1, 1, 1, 1, 1, 2, 2, 2, 0};
    // The frame count must match the draft's word count, so reading TR1 frames neither adds nor
    // drops words.
    ASSERT_EQ(level->frameCount, draft.frames.size());
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(level->frames[i], expected[i]) << i;
    EXPECT_EQ(level->animations[0].frameSize, 14);
    EXPECT_EQ(level->animations[1].frameSize, 10);
    EXPECT_EQ(level->animations[2].frameSize, 0);
}

// In TR2 the frame words and the stored frame size come back unchanged; 99 is not recomputed as it
// is for TR1.
TEST(WriterConversions, Tr2FramesAndFrameSizesStayAsWritten) {
    LevelDraft draft;
    draft.frames = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xA0, 0xB0, 0xA1};
    Animation animation{};
    animation.frameSize = 99;
    draft.animations = {animation};
    OwnedLevel level = roundTrip(draft, 2);
    EXPECT_EQ(level->frames[9], 0xA0);
    EXPECT_EQ(level->frames[11], 0xA1);
    EXPECT_EQ(level->animations[0].frameSize, 99);
}

// The expected colours follow component * 31 / 63, truncated, packed as red << 10 | green << 5 |
// blue, with bit 15 set for every index but 0. For example 32 gives 15, 3 gives 1 and 62 gives 30.
TEST(WriterConversions, Tr1PagesConvertThroughThePaletteWithIndexZeroTransparent) {
    LevelDraft draft;
    draft.palette[0] = {63, 0, 0};
    draft.palette[1] = {63, 63, 63};
    draft.palette[2] = {0, 0, 0};
    draft.palette[3] = {0xFF, 0xC0 | 32, 3};  // the two high bits are ignored
    draft.palette[4] = {62, 2, 1};
    // Every pixel uses index 1 except the four set below, so pixel 0 reads as white 0xFFFF.
    std::vector<uint8_t> indices(kPagePixels, 1);
    indices[1] = 0;
    indices[2] = 2;
    indices[3] = 3;
    indices[kPagePixels - 1] = 4;
    draft.pages8 = indices;
    OwnedLevel level = roundTrip(draft, 1);
    ASSERT_EQ(level->pageCount, 1);
    EXPECT_EQ(level->pages16[0], 0xFFFF);
    // Index 0 is full red but transparent: 31 << 10 with bit 15 clear.
    EXPECT_EQ(level->pages16[1], 0x7C00);
    EXPECT_EQ(level->pages16[2], 0x8000);
    // Only the low 6 bits count: 0xFF gives 63 → 31, (0xC0 | 32) gives 32 → 15, and 3 gives 1.
    EXPECT_EQ(level->pages16[3], 0x8000 | 31 << 10 | 15 << 5 | 1);
    // 62 → 30, 2 → 0 and 1 → 0, so only red survives.
    EXPECT_EQ(level->pages16[kPagePixels - 1], 0x8000 | 30 << 10);
    EXPECT_EQ(level->pages8[3], 3);  // the 8-bit page keeps its indices
}

// A TR1 record carries a single value where later generations have two. The test expects the first
// draft value copied into both fields, and the second draft value (4001, 901, 66) not read back.
TEST(WriterConversions, Tr1RoomRecordsAreWidened) {
    LevelDraft draft;
    RoomDraft room;
    room.vertices = {{1, 2, 3, 44, 5, 66}};
    room.lights = {{100, 200, 300, 4000, 4001, 50000, 50001}};
    room.roomStaticMeshes = {{10, 20, 30, 16384, 900, 901, 42}};
    room.ambient1 = 1111;
    room.ambient2 = 2222;
    room.ambient3 = 3333;
    room.extraBytes = {1, 2, 3};
    draft.rooms = {room};
    OwnedLevel level = roundTrip(draft, 1);
    const Room& read = level->rooms[0];
    EXPECT_EQ(read.vertices[0].lighting1, 44);
    EXPECT_EQ(read.vertices[0].attributes, 0);
    EXPECT_EQ(read.vertices[0].lighting2, 44);
    // Room lights are held as raw bytes, so the widened record is viewed through the RoomLight
    // layout.
    const RoomLight* light = reinterpret_cast<const RoomLight*>(read.lights);
    EXPECT_EQ(light->intensity1, 4000);
    EXPECT_EQ(light->intensity2, 4000);
    // The fade is read back as 50000, the first of the draft's two fades.
    EXPECT_EQ(light->fade2, 50000u);
    EXPECT_EQ(read.roomStaticMeshes[0].angle, 16384);
    EXPECT_EQ(read.roomStaticMeshes[0].light1, 900);
    EXPECT_EQ(read.roomStaticMeshes[0].light2, 900);
    EXPECT_EQ(read.roomStaticMeshes[0].objectId, 42);
    EXPECT_EQ(read.ambient1, 1111);
    EXPECT_EQ(read.ambient2, 1111);
    // ambient2 repeats ambient1, while ambient3 and the extra bytes read as zero for TR1.
    EXPECT_EQ(read.ambient3, 0);
    EXPECT_EQ(read.extraBytes[0], 0);
}

// In TR3 and TR4 the first two ambient values keep their own values, including a negative one,
// while ambient3 still reads as 0. The three extra bytes survive.
TEST(WriterConversions, Tr3AndTr4AmbientIsFourBytesAndExtraBytesAreKept) {
    for (LevelVersion version : {3, 4}) {
        SCOPED_TRACE(version);
        LevelDraft draft;
        RoomDraft room;
        room.ambient1 = 0x1234;
        room.ambient2 = -2;
        room.ambient3 = 99;
        room.extraBytes = {7, 8, 9};
        draft.rooms = {room};
        OwnedLevel level = roundTrip(draft, version);
        EXPECT_EQ(level->rooms[0].ambient1, 0x1234);
        EXPECT_EQ(level->rooms[0].ambient2, -2);
        EXPECT_EQ(level->rooms[0].ambient3, 0);
        EXPECT_EQ(level->rooms[0].extraBytes[2], 9);
    }
}

TEST(WriterConversions, RoomTextureBit15IsClearedOnlyInTr3AndTr4) {
    for (LevelVersion version : {1, 2, 3, 4}) {
        SCOPED_TRACE(version);
        LevelDraft draft;
        RoomDraft room;
        // Three vertices, so that every face index below refers to an existing vertex.
        room.vertices = {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0}};
        // The quad reuses vertex 0 as its fourth corner.
        room.quads = {makeQuadFace(0, 1, 2, 0, 0x8005)};
        room.triangles = {makeTriangleFace(0, 1, 2, 0xFFFF)};
        room.sprites = {{1, 0x8001}};
        draft.rooms = {room};
        OwnedLevel level = roundTrip(draft, version);
        // Only bit 15 is cleared: 0x8005 → 0x0005 and 0xFFFF → 0x7FFF. TR1 and TR2 keep the word
        // whole.
        const bool cleared = version >= 3;
        EXPECT_EQ(level->rooms[0].quads[0].texture, cleared ? 0x0005 : 0x8005);
        EXPECT_EQ(level->rooms[0].triangles[0].texture, cleared ? 0x7FFF : 0xFFFF);
        EXPECT_EQ(level->rooms[0].sprites[0].texture, cleared ? 0x0001 : 0x8001);
    }
}

// TR4 lights are copied as opaque 46-byte records laid end to end, not converted.
TEST(WriterConversions, Tr4RoomLightsAreKeptAs46ByteRecords) {
    LevelDraft draft;
    RoomDraft room;
    room.tr4Lights.resize(2);
    for (int i = 0; i < 46; ++i) {
        room.tr4Lights[0].bytes[i] = static_cast<uint8_t>(i);
        room.tr4Lights[1].bytes[i] = static_cast<uint8_t>(100 + i);
    }
    draft.rooms = {room};
    OwnedLevel level = roundTrip(draft, 4);
    ASSERT_EQ(level->rooms[0].lightCount, 2);
    // Byte 45 is the last byte of record 0 and byte 46 the first of record 1 (100). Byte 91 = 46 +
    // 45 is that record's last (100 + 45 = 145).
    EXPECT_EQ(level->rooms[0].lights[45], 45);
    EXPECT_EQ(level->rooms[0].lights[46], 100);
    EXPECT_EQ(level->rooms[0].lights[91], 145);
}

TEST(WriterConversions, Tr4ObjectTexturesLoseTheirExtraBytesAndPageBit15) {
    LevelDraft draft;
    // A non-zero fill for the discarded bytes, so that keeping them would show up as a difference.
    draft.droppedByteFill = 0xEE;
    ObjectTexture texture{};
    texture.attribute = 2;
    texture.page = 0x8003;
    // Four corners of four bytes each, which makes the 16 bytes compared below.
    for (int c = 0; c < 4; ++c) texture.corners[c] = {uint8_t(c), uint8_t(10 + c), 255, uint8_t(20 + c)};
    draft.objectTextures = {texture, texture};
    draft.objectTextures[1].page = 0x0004;
    for (LevelVersion version : {3, 4, 5}) {
        SCOPED_TRACE(version);
        OwnedLevel level = roundTrip(draft, version);
        ASSERT_EQ(level->objectTextureCount, 2u);
        EXPECT_EQ(level->objectTextures[0].attribute, 2);
        // Bit 15 of the page is cleared from TR4 on (versions 4 and 5) and kept in TR3.
        EXPECT_EQ(level->objectTextures[0].page, version >= 4 ? 0x0003 : 0x8003);
        // The second texture has no bit 15, so its page reads back as 4 in every version.
        EXPECT_EQ(level->objectTextures[1].page, 4);
        EXPECT_EQ(std::memcmp(level->objectTextures[1].corners, texture.corners, 16), 0);
    }
}

// Once the 8 dropped bytes are removed, the record must equal the draft's byte for byte.
TEST(WriterConversions, Tr4AnimationsLoseTheirMiddleEightBytes) {
    LevelDraft draft;
    draft.droppedByteFill = 0xEE;
    Animation animation{};
    animation.frameOffset = 40;
    animation.byte4 = 3;
    animation.frameSize = 21;
    for (int i = 0; i < 26; ++i) animation.rest[i] = static_cast<uint8_t>(i + 1);
    draft.animations = {animation, animation};
    OwnedLevel level = roundTrip(draft, 4);
    // The second animation is compared so that a wrong record length in the first would misalign
    // it.
    EXPECT_EQ(std::memcmp(&level->animations[1], &animation, sizeof animation), 0);
}

// Each extent value is divided by 1024 with truncation toward zero, then cut to its low 8 bits.
// Row 0: 5000 → 4, -1024 → -1 → 0xFF, -1023 → 0, 262144 → 256 → 0. Row 1: 262143 → 255, -262144 →
// -256 → 0, 0 → 0, 1024 → 1.
TEST(WriterConversions, Tr1BoxesAreDividedBy1024TruncatingAndKeepTheirLow8Bits) {
    LevelDraft draft;
    draft.tr1Boxes = {{{5000, -1024, -1023, 256 * 1024}, {-7, 8}},
                      {{255 * 1024 + 1023, -2048 * 128, 0, 1024}, {0, 0}}};
    OwnedLevel level = roundTrip(draft, 1);
    ASSERT_EQ(level->boxCount, 2);
    const uint8_t expected[2][4] = {{4, 0xFF, 0, 0}, {255, 0, 0, 1}};
    for (int b = 0; b < 2; ++b) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(level->boxes[b].extent[k], expected[b][k]) << b << k;
    }
    // The two trailing words keep their signed values.
    EXPECT_EQ(level->boxes[0].words[0], -7);
    EXPECT_EQ(level->boxes[0].words[1], 8);
}

TEST(WriterConversions, Tr1ItemsHoldOneLightValueAndTheirFlags) {
    LevelDraft draft;
    addItem(draft, 5, 1, 100, 200, 300, 0x8000, 3000, 0x1F00);
    // A distinct second light, which TR1 cannot hold; it is read back as a copy of light1 (3000).
    draft.items[0].light2 = 77;
    OwnedLevel level = roundTrip(draft, 1);
    EXPECT_EQ(level->items[0].light1, 3000);
    EXPECT_EQ(level->items[0].light2, 3000);
    EXPECT_EQ(level->items[0].flags, 0x1F00);
    EXPECT_EQ(level->items[0].angle, 0x8000);
    EXPECT_EQ(level->items[0].z, 300);
}

// The TR1 file holds neither the sound map nor sample indices. The map reads as zeros, and the
// index pointer is null rather than an empty array.
TEST(WriterConversions, Tr1SoundMapReadsAsZerosAndHasNoSampleIndices) {
    LevelDraft draft;
    // All entries set to 7, so any entry read from the file would be non-zero.
    draft.soundMap.assign(kSoundMapEntries, 7);
    draft.sampleIndices = {1, 2};
    draft.soundDetails = {SoundDetail{{1, 2, 3, 4, 5, 6, 7, 8}}};
    OwnedLevel tr1 = roundTrip(draft, 1);
    for (int i = 0; i < kSoundMapEntries; ++i) ASSERT_EQ(tr1->soundMap[i], 0) << i;
    EXPECT_EQ(tr1->sampleIndexCount, 0);
    EXPECT_EQ(tr1->sampleIndices, nullptr);
    EXPECT_EQ(tr1->soundDetails[0].bytes[7], 8);  // the section before is still in place
    OwnedLevel tr2 = roundTrip(draft, 2);
    // The same draft as TR2 keeps its map and both indices.
    EXPECT_EQ(tr2->soundMap[369], 7);
    EXPECT_EQ(tr2->sampleIndexCount, 2);
}

TEST(WriterConversions, Tr4CinematicCountKeepsItsLow16Bits) {
    LevelDraft draft;
    // Three frames of 24, with a marker at the start of the third (2 * 24 = 48).
    draft.cinematicFrames.assign(3 * 24, 0);
    draft.cinematicFrames[2 * 24] = 0x5A;
    // Non-zero upper 16 bits of the stored count. The count must still read as 3, or the demo data
    // after it would be misplaced.
    draft.tr4CinematicCountHigh = 0xFFFF;
    draft.demoData = {1, 2};
    OwnedLevel level = roundTrip(draft, 4);
    EXPECT_EQ(level->cinematicFrameCount, 3);
    EXPECT_EQ(level->cinematicFrames[48], 0x5A);
    // The demo data after the cinematic frames is found intact, so exactly 3 frames were consumed.
    EXPECT_EQ(level->demoDataCount, 2);
}

TEST(WriterConversions, Tr4HasNoPalettesNoEightBitPagesAndAZeroLightMap) {
    LevelDraft draft = richDraft(4);
    OwnedLevel level = roundTrip(draft, 4);
    EXPECT_EQ(level->pages8, nullptr);
    EXPECT_EQ(level->pageCount, 2);
    EXPECT_EQ(level->pages16[kPagePixels + 1], draft.pages16[kPagePixels + 1]);
    // ORs every channel of both palettes together, so any non-zero entry fails the check.
    uint8_t palettes = 0;
    for (const auto& entry : level->palette) palettes |= entry[0] | entry[1] | entry[2];
    for (const auto& entry : level->palette32) palettes |= entry[0] | entry[1] | entry[2] | entry[3];
    EXPECT_EQ(palettes, 0);
    for (int i = 0; i < kLightMapSize; ++i) ASSERT_EQ(level->lightMap[i], 0) << i;
}

TEST(WriterConversions, MeshesKeepLightValuesOrNormalsAndTr4DropsColouredFaces) {
    LevelDraft draft = richDraft(4);
    // The same TR4-style draft is written as TR3, TR4 and TR5.
    for (LevelVersion version : {3, 4, 5}) {
        SCOPED_TRACE(version);
        OwnedLevel level = roundTrip(draft, version);
        const Mesh& box = level->meshes[0];
        // Mesh 0 carries normals and mesh 2 per-vertex light values.
        EXPECT_NE(box.normals, nullptr);
        EXPECT_EQ(box.vertexLights, nullptr);
        EXPECT_EQ(box.texturedQuadCount, 6);
        EXPECT_EQ(box.texturedTriangleCount, 2);
        EXPECT_EQ(box.texturedTriangles[1].texture, 1);
        // Coloured faces survive only in TR3 of these three versions.
        EXPECT_EQ(box.colouredQuadCount, version >= 4 ? 0 : 1);
        EXPECT_EQ(box.colouredTriangleCount, version >= 4 ? 0 : 1);
        const Mesh& lit = level->meshes[2];
        EXPECT_EQ(lit.normals, nullptr);
        ASSERT_NE(lit.vertexLights, nullptr);
        // For a mesh with light values, normalCount holds the number of light values (8).
        EXPECT_EQ(lit.normalCount, 8);
        // Light values are signed: -77 comes back negative.
        EXPECT_EQ(lit.vertexLights[3], -77);
        EXPECT_EQ(lit.texturedQuadCount, 6);
    }
}

// Layout 0 is the unknown-version reading. Word 0x00345253, one below a TR4 word, and word 0 both
// give generation 0. Word 0x00345254 serves both the TR4 and TR5 layouts.
TEST(WriterConversions, VersionWordsOfTheTableGiveTheirGeneration) {
    const struct {
        uint32_t word;
        LevelVersion layout;
        int32_t generation;
    } cases[] = {{0x20, 1, 1},       {0x2D, 2, 2},       {0xFF080038, 3, 3},
                 {0xFF180038, 3, 3}, {0xFFFFFFF0, 4, 4}, {0x00345254, 4, 4},
                 {0x00345253, 0, 0}, {0, 0, 0},          {0x00345254, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        LevelDraft draft = richDraft(c.layout);
        draft.versionWord = c.word;
        OwnedLevel level = roundTrip(draft, c.layout);
        EXPECT_EQ(level->versionWord, c.word);
        EXPECT_EQ(level->generation, c.generation);
        // Beyond the version word, the whole draft must read back as the reader's conversions
        // predict for that layout.
        EXPECT_EQ(draftDifference(draftAsRead(draft, c.layout), draftFromLevel(*level)), "");
    }
}

// The version word matches no case of the table, so the file is read as layout 0. The TR2-layout
// sections still land in place: pages and 3 sample indices. The palette reads as zeros.
TEST(WriterConversions, AnUnknownVersionIsReadInTheTr2LayoutWithoutPalettes) {
    LevelDraft draft = richDraft(2);
    draft.versionWord = 0x12345678;
    OwnedLevel level = roundTrip(draft, 0);
    EXPECT_EQ(level->generation, 0);
    EXPECT_EQ(level->palette[5][1], 0);
    EXPECT_EQ(level->pages8[1], draft.pages8[1]);
    EXPECT_EQ(level->pages16[kPagePixels + 7], draft.pages16[kPagePixels + 7]);
    EXPECT_EQ(level->sampleIndexCount, 3);
}

TEST(WriterConversions, TwoMeshPointersToOneOffsetGiveTwoEqualMeshes) {
    LevelDraft draft;
    draft.meshes = {makeBoxMesh({0, 0, 0}, {10, 10, 10}, 3), makeBoxMesh({0, 0, 0}, {20, 20, 20}, 4)};
    // The byte offset of mesh 1 in the TR2 mesh data.
    const uint32_t second = meshOffsetInData(draft, 2, 1);
    // Two pointers share mesh 1's offset and the third points at mesh 0, giving three meshes from
    // two stored ones.
    draft.meshPointers = {second, second, 0};
    OwnedLevel level = roundTrip(draft, 2);
    ASSERT_EQ(level->meshCount, 3u);
    // Vertex 7 of the 20-unit box has x 20 and of the 10-unit box x 10, which tells the two apart.
    EXPECT_EQ(level->meshes[0].vertices[7].x, 20);
    // Equal meshes from a shared offset are given separate vertex arrays.
    EXPECT_NE(level->meshes[0].vertices, level->meshes[1].vertices);
    EXPECT_EQ(level->meshes[1].vertices[7].x, 20);
    EXPECT_EQ(level->meshes[2].vertices[7].x, 10);
    EXPECT_EQ(draftDifference(draftAsRead(draft, 2), draftFromLevel(*level)), "");
}

}  // namespace
}  // namespace writertest
