// The writer's bytes against the file layouts, without the reader: where the front puts palettes
// and pages, TR4's and TR5's chunks, the size of an empty level of each generation, and the
// records that differ between generations (TR1 frames, vertices, lights, items, boxes; TR4
// animations, object textures, faces and skips; TR5 rooms, moveables, object textures, markers).
#include <cstring>

#include <gtest/gtest.h>

#include "writer_fixtures.h"

namespace writertest {
namespace {

std::vector<uint8_t> levelDataOf(const LevelDraft& draft, LevelVersion version,
                                 SectionOffsets& offsets) {
    std::vector<uint8_t> file = writeLevel(draft, version, offsets);
    if (version == 4) return inflateChunk(file, offsets.at("file.chunk4"));
    if (version == 5) {
        const size_t start = offsets.at("file.chunk4") + 8;
        return std::vector<uint8_t>(file.begin() + long(start),
                                    file.begin() + long(start + u32At(file, start - 8)));
    }
    return std::vector<uint8_t>(file.begin() + offsets.at("file.levelData"), file.end());
}

float f32At(const std::vector<uint8_t>& bytes, size_t offset) {
    const uint32_t bits = u32At(bytes, offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(WriterLayout, EmptyLevelHasEachGenerationsSectionSizes) {
    // Summed by hand from the section tables: counts, the light map, TR1's palette and 256-entry
    // sound map, TR4's skips and wider cinematic count, the sample indices after TR1; TR5's
    // four-byte room count and markers, 450-entry sound map and six closing bytes.
    const struct {
        LevelVersion version;
        size_t front;
        size_t levelData;
    } cases[] = {{1, 8, 9566}, {2, 1800, 9030}, {3, 1800, 9030},
                 {4, 0, 851},  {0, 8, 9030},    {5, 0, 1021}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SectionOffsets offsets;
        const std::vector<uint8_t> file = writeLevel(LevelDraft{}, c.version, offsets);
        EXPECT_EQ(levelDataOf(LevelDraft{}, c.version, offsets).size(), c.levelData);
        if (c.version < 4) {
            EXPECT_EQ(file.size(), c.front + c.levelData);
        }
    }
}

TEST(WriterLayout, Tr2FrontHoldsPalettesThenBothPageTables) {
    LevelDraft draft;
    draft.palette[1] = {10, 20, 30};
    draft.palette32[2] = {1, 2, 3, 4};
    addPage16(draft, std::vector<uint16_t>(kPagePixels, 0x8123));
    draft.pages8[5] = 77;
    const std::vector<uint8_t> file = writeLevel(draft, 2);
    EXPECT_EQ(u32At(file, 0), 0x2Du);
    EXPECT_EQ(file[4 + 3], 10);
    EXPECT_EQ(file[4 + 5], 30);
    EXPECT_EQ(file[772 + 8 + 3], 4);
    EXPECT_EQ(u32At(file, 1796), 1u);
    EXPECT_EQ(file[1800 + 5], 77);
    EXPECT_EQ(u16At(file, 1800 + 65536), 0x8123);
    EXPECT_EQ(u32At(file, 1800 + 65536 * 3), 0u);  // reserved follows the pages
}

TEST(WriterLayout, Tr1FrontHoldsEightBitPagesAndThePaletteFollowsTheLightMap) {
    LevelDraft draft;
    draft.palette[255] = {63, 1, 2};
    addIndexedPage(draft, std::vector<uint8_t>(kPagePixels, 3));
    draft.lightMap.assign(kLightMapSize, 9);
    SectionOffsets offsets;
    const std::vector<uint8_t> file = writeLevel(draft, 1, offsets);
    EXPECT_EQ(u32At(file, 0), 0x20u);
    EXPECT_EQ(u32At(file, 4), 1u);
    EXPECT_EQ(file[8], 3);
    const size_t levelData = offsets.at("file.levelData");
    EXPECT_EQ(levelData, 8u + 65536);
    const size_t palette = levelData + offsets.at("palette");
    EXPECT_EQ(palette, levelData + offsets.at("lightMap") + kLightMapSize);
    EXPECT_EQ(file[palette - 1], 9);
    EXPECT_EQ(file[palette + 255 * 3], 63);
    EXPECT_EQ(file[palette + 255 * 3 + 2], 2);
    EXPECT_EQ(offsets.at("cinematicFrameCount"), offsets.at("palette") + 768);
}

TEST(WriterLayout, Tr4FileIsHeaderAndFourChunksWithPagesInTheSecond) {
    LevelDraft draft;
    draft.tr4HeaderWords = {0x1111, 0x2222, 0x3333};
    draft.tr4Chunk1 = {1, 2, 3};
    draft.tr4Chunk3 = std::vector<uint8_t>(1000, 5);
    addPage16(draft, std::vector<uint16_t>(kPagePixels, 0x7C1F));
    addPage16(draft, {0xFFFF});
    SectionOffsets offsets;
    const std::vector<uint8_t> file = writeLevel(draft, 4, offsets);
    EXPECT_EQ(u32At(file, 0), 0x00345254u);
    EXPECT_EQ(u16At(file, 4), 0x1111);
    EXPECT_EQ(u16At(file, 8), 0x3333);
    EXPECT_EQ(offsets.at("file.chunk1"), 10u);
    EXPECT_EQ(inflateChunk(file, 10), draft.tr4Chunk1);
    const size_t chunk2 = offsets.at("file.chunk2");
    EXPECT_EQ(chunk2, 18u + u32At(file, 14));
    const std::vector<uint8_t> pages = inflateChunk(file, chunk2);
    ASSERT_EQ(pages.size(), 2u * 131072);
    EXPECT_EQ(u16At(pages, 0), 0x7C1F);
    EXPECT_EQ(u16At(pages, 131072), 0xFFFF);
    EXPECT_EQ(u16At(pages, 131074), 0);
    const size_t chunk3 = offsets.at("file.chunk3");
    EXPECT_EQ(chunk3, chunk2 + 8 + u32At(file, chunk2 + 4));
    EXPECT_EQ(inflateChunk(file, chunk3), draft.tr4Chunk3);
    const size_t chunk4 = offsets.at("file.chunk4");
    EXPECT_EQ(chunk4 + 8 + u32At(file, chunk4 + 4), file.size());
    EXPECT_EQ(inflateChunk(file, chunk4).size(), 851u);
}

TEST(WriterLayout, Tr5FileIsThreeChunksTheGapAndTheLevelDataStored) {
    LevelDraft draft;
    draft.tr4HeaderWords = {1, 2, 0};
    draft.tr5LaraType = 3;
    draft.tr5WeatherType = 1;
    addPage32(draft, std::vector<uint32_t>(kPagePixels, 0x80FF8040));
    addPage16(draft, std::vector<uint16_t>(kPagePixels, 0x801F));
    SectionOffsets offsets;
    const std::vector<uint8_t> file = writeLevel(draft, 5, offsets);
    EXPECT_EQ(u32At(file, 0), 0x00345254u);
    EXPECT_EQ(u16At(file, 6), 2);
    const std::vector<uint8_t> pages32 = inflateChunk(file, offsets.at("file.chunk1"));
    ASSERT_EQ(pages32.size(), 2u * 262144);
    EXPECT_EQ(u32At(pages32, 0), 0x80FF8040u);
    EXPECT_EQ(u32At(pages32, 262144), 0xFF0000FFu);  // made from the 16-bit page
    const std::vector<uint8_t> pages16 = inflateChunk(file, offsets.at("file.chunk2"));
    ASSERT_EQ(pages16.size(), 2u * 131072);
    EXPECT_EQ(u16At(pages16, 0), 0x8000 | 31 << 10 | 16 << 5 | 8);
    EXPECT_EQ(inflateChunk(file, offsets.at("file.chunk3")).size(), 786432u);  // three pages
    const size_t gap = offsets.at("file.gap");
    EXPECT_EQ(u16At(file, gap), 3);
    EXPECT_EQ(u16At(file, gap + 2), 1);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + long(gap) + 4, file.begin() + long(gap) + 32),
              std::vector<uint8_t>(28, 0));
    const size_t chunk4 = offsets.at("file.chunk4");
    EXPECT_EQ(chunk4, gap + 32);
    EXPECT_EQ(u32At(file, chunk4), u32At(file, chunk4 + 4));
    EXPECT_EQ(chunk4 + 8 + u32At(file, chunk4) + 4, file.size());  // then no samples
    EXPECT_EQ(u32At(file, file.size() - 4), 0u);
}

TEST(WriterLayout, Tr5RecordsAsTheGamesFilesHoldThem) {
    LevelDraft draft = richDraft(5);
    SectionOffsets offsets;
    const std::vector<uint8_t> data = levelDataOf(draft, 5, offsets);
    EXPECT_EQ(u32At(data, offsets.at("roomCount")), 2u);  // four bytes
    // The room: its marker and size, and offsets that lay out the data part with no gaps.
    const size_t room = offsets.at("rooms[0]");
    EXPECT_EQ(std::memcmp(&data[room], "XELA", 4), 0);
    EXPECT_EQ(offsets.at("rooms[1]"), room + 8 + u32At(data, room + 4));
    EXPECT_EQ(u32At(data, room + 156), 2u * 88);                          // fog bulbs
    EXPECT_EQ(u32At(data, room + 16), 2u * 88 + 36);                      // sectors
    EXPECT_EQ(u32At(data, room + 12), u32At(data, room + 16) + 6 * 8);    // portals
    EXPECT_EQ(u32At(data, room + 180), u32At(data, room + 24) + 2 * 20);  // layers
    EXPECT_EQ(u32At(data, room + 176), 2u);
    EXPECT_EQ(u32At(data, room + 196), 4u * 28);
    EXPECT_EQ(offsets.at("rooms[0].polygons"), offsets.at("rooms[0].layers") + 2 * 56);
    EXPECT_EQ(f32At(data, room + 168), float(draft.rooms[0].info4));  // yTop as a float
    // A vertex: float position, a unit normal, its colour.
    const size_t vertex = offsets.at("rooms[0].vertices") + 28;
    EXPECT_EQ(f32At(data, vertex), 1024.0f);
    EXPECT_EQ(u32At(data, vertex + 24), 0xFFFFFFFFu);
    const float n[3] = {f32At(data, vertex + 12), f32At(data, vertex + 16),
                        f32At(data, vertex + 20)};
    EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-5);
    // Faces with a last word: the second layer's triangle after the first layer's faces.
    const size_t polygons = offsets.at("rooms[0].polygons");
    EXPECT_EQ(u16At(data, polygons + 8), 0x8005);
    EXPECT_EQ(u16At(data, polygons + 10), 0);
    EXPECT_EQ(u16At(data, polygons + 12 + 10 + 0), 1);  // counted from the room's first vertex
    // Moveables of 20 bytes ending in 0xFEFF.
    EXPECT_EQ(offsets.at("staticMeshCount"), offsets.at("moveables") + 2 * 20);
    EXPECT_EQ(u16At(data, offsets.at("moveables") + 18), 0xFEFF);
    // The markers and the 40-byte object textures with their float size.
    EXPECT_EQ(std::memcmp(&data[offsets.at("tr4Skip3")], "SPR", 4), 0);
    EXPECT_EQ(std::memcmp(&data[offsets.at("tr4Skip4") + 1], "TEX", 4), 0);
    EXPECT_EQ(offsets.at("itemCount"), offsets.at("objectTextures") + 40 * 3);
    EXPECT_EQ(f32At(data, offsets.at("objectTextures") + 30), 64 * 256 - 1.0f);
    EXPECT_EQ(f32At(data, offsets.at("objectTextures") + 40 + 34), 16 * 256 - 1.0f);
    // 450 sound map entries, and six bytes of 0xCD to end.
    EXPECT_EQ(offsets.at("soundDetailCount"), offsets.at("soundMap") + 900);
    EXPECT_EQ(data.size(), offsets.at("end"));
    EXPECT_EQ(std::vector<uint8_t>(data.end() - 6, data.end()), std::vector<uint8_t>(6, 0xCD));
}

TEST(WriterLayout, Tr1FramesAreWrittenWithRotationCountAndLowWordFirst) {
    // In memory (b0..b5, ox, oy, oz, H0, L0, H1, L1, H1); in the TR1 file
    // (b0..b5, ox, oy, oz, 2, L0, H0, L1, H1).
    LevelDraft draft;
    draft.frames = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xA0, 0xB0, 0xA1, 0xB1, 0xA1,
                    1, 1, 1, 1, 1, 1, 2, 2, 2, 0};
    draft.frameRotationCounts = {2, 0};
    SectionOffsets offsets;
    const std::vector<uint8_t> data = levelDataOf(draft, 1, offsets);
    const size_t frames = offsets.at("frames");
    const uint16_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 0xB0, 0xA0, 0xB1, 0xA1,
                                 1, 1, 1, 1, 1, 1, 2, 2, 2, 0};
    ASSERT_EQ(u32At(data, offsets.at("frameCount")), 24u);
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(u16At(data, frames + 2 * i), expected[i]) << i;
    // Other generations write the frames as they are.
    const std::vector<uint8_t> tr2 = levelDataOf(draft, 2, offsets);
    EXPECT_EQ(u16At(tr2, offsets.at("frames") + 18), 0xA0);
}

TEST(WriterLayout, Tr1RoomRecordsAreNarrower) {
    LevelDraft draft;
    RoomDraft room;
    room.vertices = {{1, 2, 3, 44, 5, 66}, {7, 8, 9, 10, 11, 12}};
    room.lights = {{100, 200, 300, 4000, 4001, 50000, 50001}};
    room.roomStaticMeshes = {{10, 20, 30, 16384, 900, 901, 42}};
    room.ambient1 = 1111;
    draft.rooms = {room};
    SectionOffsets offsets;
    const std::vector<uint8_t> data = levelDataOf(draft, 1, offsets);
    const size_t geometry = offsets.at("rooms[0].data");
    EXPECT_EQ(u32At(data, offsets.at("rooms[0].dataWordCount")), (2 + 2 * 8 + 2 + 2 + 2) / 2u);
    EXPECT_EQ(u16At(data, geometry), 2);
    EXPECT_EQ(u16At(data, geometry + 2 + 6), 44);   // x, y, z, light: 8 bytes a vertex
    EXPECT_EQ(u16At(data, geometry + 2 + 8), 7);
    EXPECT_EQ(offsets.at("rooms[0].quadCount"), geometry + 2 + 16);
    EXPECT_EQ(u16At(data, offsets.at("rooms[0].sectorCountZ") + 4), 1111);  // one ambient word
    const size_t light = offsets.at("rooms[0].lights");
    EXPECT_EQ(u16At(data, light + 12), 4000);
    EXPECT_EQ(u32At(data, light + 14), 50000u);
    EXPECT_EQ(offsets.at("rooms[0].roomStaticMeshCount"), light + 18);
    const size_t placed = offsets.at("rooms[0].roomStaticMeshes");
    EXPECT_EQ(u16At(data, placed + 12), 16384);
    EXPECT_EQ(u16At(data, placed + 14), 900);
    EXPECT_EQ(u16At(data, placed + 16), 42);
    EXPECT_EQ(offsets.at("rooms[0].alternateRoom"), placed + 18);
}

TEST(WriterLayout, Tr1ItemsAndBoxesUseTheirFileRecords) {
    LevelDraft draft;
    addItem(draft, 5, 1, 100, 200, 300, 0x8000, 3000, 0x1F00);
    draft.boxes = {{{1, 2, 3, 4}, {-5, 6}}};
    SectionOffsets offsets;
    const std::vector<uint8_t> data = levelDataOf(draft, 1, offsets);
    const size_t item = offsets.at("items");
    EXPECT_EQ(u16At(data, item + 18), 3000);
    EXPECT_EQ(u16At(data, item + 20), 0x1F00);
    EXPECT_EQ(offsets.at("lightMap"), item + 22);
    const size_t box = offsets.at("boxes");
    EXPECT_EQ(u32At(data, box), 1024u);
    EXPECT_EQ(u32At(data, box + 12), 4096u);
    EXPECT_EQ(u16At(data, box + 16), 0xFFFB);
    EXPECT_EQ(offsets.at("overlapCount"), box + 20);
}

TEST(WriterLayout, Tr4RecordsCarryTheBytesTheReaderDrops) {
    LevelDraft draft = richDraft(4);
    SectionOffsets offsets;
    const std::vector<uint8_t> data = levelDataOf(draft, 4, offsets);
    // Animations: 40 bytes, bytes 16..23 dropped.
    EXPECT_EQ(offsets.at("animations[1]"), offsets.at("animations[0]") + 40);
    EXPECT_EQ(data[offsets.at("animations[1]") + 16], 0xEE);
    EXPECT_EQ(data[offsets.at("animations[1]") + 24], draft.animations[1].rest[10]);
    // Object textures: 38 bytes, corners at 6..21.
    const size_t texture = offsets.at("objectTextures") + 38 * 2;
    EXPECT_EQ(u16At(data, texture + 2), 0x8001);
    EXPECT_EQ(data[texture + 4], 0xEE);
    EXPECT_EQ(data[texture + 6], draft.objectTextures[2].corners[0].xFlag);
    EXPECT_EQ(data[texture + 22], 0xEE);
    EXPECT_EQ(offsets.at("itemCount"), offsets.at("objectTextures") + 38 * 3);
    // The skips: three bytes before the sprite textures, counted 16-byte records after the
    // section after the cameras, four bytes before the object textures.
    EXPECT_EQ(offsets.at("spriteTextureCount"), offsets.at("tr4Skip3") + 3);
    EXPECT_EQ(u32At(data, offsets.at("tr4SkippedRecordCount")), 2u);
    EXPECT_EQ(offsets.at("boxCount"), offsets.at("tr4SkippedRecordCount") + 4 + 32);
    EXPECT_EQ(offsets.at("objectTextureCount"), offsets.at("tr4Skip4") + 4);
    // Cinematic count in 32 bits with the high word from the draft; no light map.
    EXPECT_EQ(u32At(data, offsets.at("cinematicFrameCount")), 0x00010002u);
    EXPECT_EQ(offsets.count("lightMap"), 0u);
    // Lights are 46-byte records.
    EXPECT_EQ(offsets.at("rooms[0].roomStaticMeshCount"), offsets.at("rooms[0].lights") + 92);
}

TEST(WriterLayout, Tr4MeshFacesEndWithAnExtraWordAndHaveNoColouredLists) {
    MeshDraft mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                              {makeQuadFace(0, 1, 2, 3, 4), makeQuadFace(3, 2, 1, 0, 5)},
                              {makeTriangleFace(0, 1, 2, 6)});
    mesh.colouredQuads = {makeQuadFace(0, 1, 2, 3, 1)};
    mesh.tr4FaceTail = 0xF00D;
    LevelDraft draft;
    draft.meshes = {mesh, mesh};
    // Header 10, vertex count and 4 vertices 26, normal count 2, then the faces.
    EXPECT_EQ(meshOffsetInData(draft, 4, 1), 10u + 26 + 2 + 38);
    EXPECT_EQ(meshOffsetInData(draft, 3, 1), 10u + 26 + 2 + 2 + 20 + 2 + 8 + 2 + 10 + 2);
    SectionOffsets offsets;
    const std::vector<uint8_t> data = levelDataOf(draft, 4, offsets);
    const size_t quads = offsets.at("meshes[0]") + 38;
    EXPECT_EQ(u16At(data, quads), 2);
    EXPECT_EQ(u16At(data, quads + 2 + 8), 4);
    EXPECT_EQ(u16At(data, quads + 2 + 10), 0xF00D);
    EXPECT_EQ(u16At(data, quads + 2 + 12 + 8), 5);
    EXPECT_EQ(u32At(data, offsets.at("meshPointers") + 4), meshOffsetInData(draft, 4, 1));
}

TEST(WriterLayout, LightValuesAreWrittenWithANegativeCount) {
    MeshDraft mesh = makeMesh({{0, 0, 0}, {1, 1, 1}});
    litByLights(mesh, 300);
    mesh.normals = {{1, 2, 3}};  // ignored once the mesh has light values
    LevelDraft draft;
    draft.meshes = {mesh};
    SectionOffsets offsets;
    const std::vector<uint8_t> data = levelDataOf(draft, 2, offsets);
    const size_t count = offsets.at("meshes[0]") + 10 + 2 + 12;
    EXPECT_EQ(static_cast<int16_t>(u16At(data, count)), -2);
    EXPECT_EQ(u16At(data, count + 2), 300);
    EXPECT_EQ(u16At(data, count + 6), 0);  // textured quad count right after two light values
}

TEST(WriterLayout, HooksPatchTheLevelDataBeforePackingAndTheFileAfter) {
    WriteHooks hooks;
    hooks.patchLevelData = [](std::vector<uint8_t>& data, const SectionOffsets& offsets) {
        putU32(data, offsets.at("reserved"), 0xCAFEF00D);
    };
    hooks.patchFile = [](std::vector<uint8_t>& file, const SectionOffsets&) { file.push_back(1); };
    for (LevelVersion version : {1, 4}) {
        SectionOffsets offsets;
        const std::vector<uint8_t> plain = writeLevel(LevelDraft{}, version);
        const std::vector<uint8_t> file = writeLevel(LevelDraft{}, version, offsets, hooks);
        EXPECT_EQ(file.back(), 1);
        const std::vector<uint8_t> data =
            version == 4 ? inflateChunk(file, offsets.at("file.chunk4"))
                         : std::vector<uint8_t>(file.begin() + offsets.at("file.levelData"), file.end());
        EXPECT_EQ(u32At(data, 0), 0xCAFEF00Du);
    }
}

}  // namespace
}  // namespace writertest
