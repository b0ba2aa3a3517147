// The room build without OpenGL: the shading rule of every generation, faces in level coordinates
// with their texture coordinates and greys, faces and sprites that refer to what the level lacks
// left out and reported, sprite textures decoded, and sprite corners turned to the camera.
// Rooms come from the level writer; page textures from stand-in lookups (1000 + page).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/writer/level_writer.h"
#include "render/room_render.h"
#include "render_settings.h"

using rendertest::renderSettings;

namespace {

GLuint objectTexturePage(const RenderSettings& settings, uint32_t objectTexture) {
    return 1000 + settings.level->objectTextures[objectTexture].page;
}
// Applies the same 1000 offset to a bare page number, so a sprite on page 2 reports 1002.
GLuint pageName(const RenderSettings&, int32_t page) { return GLuint(1000 + page); }

// Copies an array into a vector so whole arrays compare in one EXPECT_EQ. A null array gives an
// empty vector, so the check fails instead of reading through null.
std::vector<float> floats(const float* values, size_t count) {
    return values == nullptr ? std::vector<float>{} : std::vector<float>(values, values + count);
}

// The fifth field is always zero here. light2 defaults to 0 because only the shading test sets it.
RoomVertex vertexAt(int16_t x, int16_t y, int16_t z, int16_t light, int16_t light2 = 0) {
    return RoomVertex{x, y, z, light, 0, light2};
}

// Each test fills draft, then calls build() once to load it and fill the global room table.
class RoomBuild : public ::testing::Test {
protected:
    // Adds three pages and three 64 by 64 object textures at each page's origin. textures[p]
    // therefore lies on page p, and the lookups map it to 1000 + p.
    void SetUp() override {
        faceTextureLookup = objectTexturePage;
        pageTextureLookup = pageName;
        for (int p = 0; p < 3; ++p) addPage16(draft, {});
        for (int p = 0; p < 3; ++p)
            textures.push_back(addObjectTexture(draft, uint16_t(p), 0, 0, 64, 64));
    }
    // The lookups, renderSettings and the room table are globals shared by every test. Without
    // this restore, a later test, including the GL ones, would inherit this test's lookups, a
    // table built from it, and a pointer to a level this fixture frees.
    void TearDown() override {
        releaseRoomRenderData();
        faceTextureLookup = textureForObjectTexture;
        pageTextureLookup = textureForPage;
        renderSettings.level = nullptr;
    }

    // Writes the draft as `version`, reads it back and builds every room; returns what the build
    // printed on standard error.
    std::string build(LevelVersion version = 2) {
        // The fixture owns the level, so the pointer stored in renderSettings stays valid until
        // TearDown clears it.
        level.reset(loadDraft(draft, version));
        renderSettings.level = level.get();
        ::testing::internal::CaptureStderr();
        // The build reports what it leaves out on standard error, so capturing it lets a test
        // compare the warnings word for word.
        buildRoomRenderData(renderSettings);
        return ::testing::internal::GetCapturedStderr();
    }

    LevelDraft draft;
    std::vector<uint16_t> textures;
    OwnedLevel level;
};

// One expected grey for a light value in one generation.
struct ShadeCase {
    int32_t generation;
    int16_t light;
    float grey;
};

// The expectations follow two rules. In TR1 and TR2 the grey is 1 - light / 8192, so 2048 gives
// 0.75 and -8192 gives 2, clamped to 1. In TR3 and TR4 it is light / 16384, so 8192 gives 0.5,
// 32767 clamps to 1 and -100 clamps to 0.
TEST(RoomShading, GreyOfTheFirstLightValueByGenerationClampedAsOpenGlClamps) {
    const ShadeCase cases[] = {
        {1, 0, 1.0f},     {1, 8192, 0.0f},  {1, 2048, 0.75f}, {2, 4096, 0.5f},
        {2, -8192, 1.0f}, {2, 16384, 0.0f}, {3, 8192, 0.5f},  {3, -100, 0.0f},
        {4, 16384, 1.0f}, {4, 32767, 1.0f}, {4, 4096, 0.25f}, {3, 0, 0.0f},
    };
    for (const ShadeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "TR" << c.generation << " light " << c.light);
        // The second light value has no say in the grey.
        EXPECT_FLOAT_EQ(roomVertexGrey(c.generation, vertexAt(0, 0, 0, c.light, 12345)), c.grey);
    }
}

// The room's x and z shift every vertex, while y is left as written. For example, (1024, -10, 0)
// becomes (21024, -10, -3000).
TEST_F(RoomBuild, FacesLieInLevelCoordinatesWithTheObjectTexturesCornersAndGreyShades) {
    RoomDraft room;
    room.x = 20000;
    room.z = -3000;
    room.vertices = {vertexAt(0, 0, 0, 0), vertexAt(1024, -10, 0, 2048),
                     vertexAt(1024, 0, 512, 4096), vertexAt(0, 30, 512, 8192)};
    // The quad uses textures[1] on page 1, so faceTextures reads 1001. The triangle, on page 2,
    // reads 1002 and keeps its 3, 2, 1 corner order in vertexArray.
    room.quads = {makeQuadFace(0, 1, 2, 3, textures[1])};
    room.triangles = {makeTriangleFace(3, 2, 1, textures[2])};
    draft.rooms = {room};
    // An empty string means no face or sprite was reported as left out.
    EXPECT_EQ(build(1), "");
    ASSERT_EQ(roomRenderCount, 1);
    const RenderMesh* geometry = roomRenders[0].geometry;
    ASSERT_NE(geometry, nullptr);

    const TexturedFaceGroup& quads = geometry->texturedQuadGroup;
    ASSERT_EQ(quads.faceCount, 1);
    EXPECT_EQ(floats(quads.vertexArray, 12),
              (std::vector<float>{20000, 0, -3000, 21024, -10, -3000, 21024, 0, -2488, 20000, 30,
                                  -2488}));
    // TR1 light values are darkness: 0 full, 8192 black.
    const std::vector<float> greys = {1, 0.75f, 0.5f, 0};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(floats(quads.colourArray + c * 4, 4),
                  (std::vector<float>{greys[c], greys[c], greys[c], 1}))
            << c;
    }
    // Room faces carry colours from their light values, not normals.
    EXPECT_EQ(quads.normalArray, nullptr);
    // The writer's texture covers texels 0..63, corners moved one texel inwards.
    EXPECT_EQ(floats(quads.texCoordArray, 8),
              (std::vector<float>{1 / 255.0f, 1 / 255.0f, 62 / 255.0f, 1 / 255.0f, 62 / 255.0f,
                                  62 / 255.0f, 1 / 255.0f, 62 / 255.0f}));
    EXPECT_EQ(quads.faceTextures[0], 1001u);

    const TexturedFaceGroup& triangles = geometry->texturedTriangleGroup;
    ASSERT_EQ(triangles.faceCount, 1);
    EXPECT_EQ(floats(triangles.vertexArray, 9),
              (std::vector<float>{20000, 30, -2488, 21024, 0, -2488, 21024, -10, -3000}));
    EXPECT_EQ(triangles.faceTextures[0], 1002u);
    EXPECT_EQ(geometry->colouredQuadGroup.faceCount, 0);
}

// makeFloorRoom gives the room one quad per listed texture. Those textures lie on pages 2, 0, 1
// and 0, so the sorted group reads 1000, 1000, 1001, 1002.
TEST_F(RoomBuild, FacesAreSortedByPageInTheRoomAndTheGroup) {
    RoomDraft room =
        makeFloorRoom(0, 0, 4, 1, {textures[2], textures[0], textures[1], textures[0]});
    draft.rooms = {room};
    build(3);
    const TexturedFaceGroup& quads = roomRenders[0].geometry->texturedQuadGroup;
    ASSERT_EQ(quads.faceCount, 4);
    EXPECT_EQ(std::vector<GLuint>(quads.faceTextures, quads.faceTextures + 4),
              (std::vector<GLuint>{1000, 1000, 1001, 1002}));
    // Checks that the build reorders the loaded level's own quads as well as the render copy.
    // Comparing object texture numbers stands for comparing pages here, because the three textures
    // were added in page order.
    for (int i = 1; i < 4; ++i)
        EXPECT_LE(level->rooms[0].quads[i - 1].texture, level->rooms[0].quads[i].texture);
}

// Traced faults: object texture 3 is on page 7, and the bad room's second triangle uses it. Sprite
// texture 1 is on page 9. Bad sprites {77,0}, {1,5} and {1,1} each hit one missing vertex, sprite
// texture or page, leaving only {2,0} drawn.
TEST_F(RoomBuild, FacesAndSpritesReferringToWhatTheLevelLacksAreLeftOutAndReported) {
    // Object texture 3 names a page the level lacks.
    draft.objectTextures.push_back(draft.objectTextures[0]);
    draft.objectTextures.back().page = 7;
    addSpriteTexture(draft, 0, 0, 0, 16, 16, -8, -16, 8, 0);
    addSpriteTexture(draft, 9, 0, 0, 16, 16, -8, -16, 8, 0);  // page 9: missing
    RoomDraft good = makeFloorRoom(0, 0, 2, 1, {textures[0]});
    good.sprites = {{0, 0}};
    RoomDraft bad = makeFloorRoom(4096, 0, 1, 1, {textures[0]});
    bad.quads.push_back(makeQuadFace(0, 1, 2, 40, textures[0]));  // vertex 40 missing
    bad.quads.push_back(makeQuadFace(0, 1, 2, 3, 99));            // object texture missing
    bad.triangles = {makeTriangleFace(0, 1, 50, textures[0]), makeTriangleFace(0, 1, 2, 3)};
    // In each pair the first value is the vertex and the second the sprite texture, as the warning
    // counts show.
    bad.sprites = {{77, 0}, {1, 5}, {1, 1}, {2, 0}};
    RoomDraft empty;
    draft.rooms = {good, bad, empty};

    EXPECT_EQ(build(2),
              "warning: 2 faces in 1 room refer to vertices they do not have; they are not drawn\n"
              "warning: 1 face in 1 room refers to an object texture the level does not have; it "
              "is not drawn\n"
              "warning: 1 face in 1 room uses a texture page the level does not have; it is not "
              "drawn\n"
              "warning: 1 sprite in 1 room refers to vertices the level does not have; it is not "
              "drawn\n"
              "warning: 1 sprite in 1 room refers to sprite textures the level does not have; it "
              "is not drawn\n"
              "warning: 1 sprite in 1 room refers to texture pages the level does not have; it "
              "is not drawn\n");
    // The quad naming vertex 40 and the triangle naming vertex 50 make two faces, both in the bad
    // room.
    EXPECT_EQ(roomBuildFaults.missingVertices.faces, 2);
    EXPECT_EQ(roomBuildFaults.missingVertices.meshes, 1);
    ASSERT_EQ(roomRenderCount, 3);
    EXPECT_EQ(roomRenders[0].geometry->texturedQuadGroup.faceCount, 2);
    // Only the bad room's own floor quad survives. Both of its added quads and both triangles are
    // dropped.
    EXPECT_EQ(roomRenders[1].geometry->texturedQuadGroup.faceCount, 1);
    EXPECT_EQ(roomRenders[1].geometry->texturedTriangleGroup.faceCount, 0);
    EXPECT_EQ(roomRenders[1].sprites->texturedQuadGroup.faceCount, 1);
    // A room with neither faces nor sprites gets null pointers, not empty meshes.
    EXPECT_EQ(roomRenders[2].geometry, nullptr);
    EXPECT_EQ(roomRenders[2].sprites, nullptr);
    // Indices past either end of the table give null.
    EXPECT_EQ(roomRenderOf(3), nullptr);
    EXPECT_EQ(roomRenderOf(-1), nullptr);
}

TEST_F(RoomBuild, LevelWithoutRoomsBuildsAnEmptyTable) {
    EXPECT_EQ(build(4), "");
    EXPECT_EQ(roomRenderCount, 0);
    // The table counts as built even with no rooms. Releasing it resets the flag.
    EXPECT_EQ(roomRenderDataBuilt, 1);
    EXPECT_EQ(roomRenderOf(0), nullptr);
    releaseRoomRenderData();
    EXPECT_EQ(roomRenderDataBuilt, 0);
}

// Sprite 1 lies on page 1, so it comes first. Its position is its vertex plus the room's x and z:
// (40 + 1024, -50, 60 + 2048).
TEST_F(RoomBuild, SpriteQuadsStandAtTheirVertexWithTheirTexelsShadeAndPageOrder) {
    addSpriteTexture(draft, 2, 64, 128, 32, 64, -100, -200, 120, 10);
    addSpriteTexture(draft, 1, 0, 0, 256, 256, -5, -5, 5, 5);
    RoomDraft room;
    room.x = 1024;
    room.z = 2048;
    addRoomSprite(room, 10, -20, 30, 0, 8192);
    addRoomSprite(room, 40, -50, 60, 1, 4096);
    draft.rooms = {room};
    EXPECT_EQ(build(4), "");
    const RoomRender& record = roomRenders[0];
    // Sprites alone give a record with no face geometry.
    EXPECT_EQ(record.geometry, nullptr);
    ASSERT_NE(record.sprites, nullptr);
    const TexturedFaceGroup& quads = record.sprites->texturedQuadGroup;
    ASSERT_EQ(quads.faceCount, 2);
    // Page 1's sprite first.
    EXPECT_EQ(std::vector<GLuint>(quads.faceTextures, quads.faceTextures + 2),
              (std::vector<GLuint>{1001, 1002}));
    EXPECT_EQ(floats(record.spritePositions, 6),
              (std::vector<float>{1064, -50, 2108, 1034, -20, 2078}));
    EXPECT_EQ(floats(record.spriteOffsets, 8),
              (std::vector<float>{-5, -5, 5, 5, -100, -200, 120, 10}));
    // The second quad's texture coordinates come from sprite texture 0's area on its page: 64 /
    // 256 = 0.25 and 128 / 256 = 0.5 for one corner, 96 / 256 = 0.375 and 192 / 256 = 0.75 for the
    // opposite one.
    EXPECT_EQ(floats(quads.texCoordArray + 8, 8),
              (std::vector<float>{0.25f, 0.5f, 0.375f, 0.5f, 0.375f, 0.75f, 0.25f, 0.75f}));
    EXPECT_EQ(floats(quads.texCoordArray, 4), (std::vector<float>{0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(quads.colourArray[0], 0.25f);  // TR4 4096 of 16384
    // Index 16 is the second quad's first corner, since each quad has 4 corners of 4 floats. Its
    // light is 8192 / 16384, giving 0.5.
    EXPECT_FLOAT_EQ(quads.colourArray[16], 0.5f);
}

struct AreaCase {
    const char* name;
    uint16_t widthWord, heightWord;
    uint8_t x, y;
    int32_t width, height;
};

// Traced sizes: 31 * 256 + 255 has high byte 31, giving a width of 32. A height word of 0 gives 1.
// At x 224 a width of 64 is cut to 256 - 224 = 32, and at y 200 a height of 256 is cut to 56.
TEST(SpriteArea, TexelSizeIsTheHighByteOfTheSizeWordsPlusOneCutToThePage) {
    const AreaCase cases[] = {
        {"low byte 255", 31 * 256 + 255, 63 * 256 + 255, 16, 32, 32, 64},
        {"low byte 0", 31 * 256, 0, 16, 32, 32, 1},
        {"whole page", 0xFFFF, 0xFFFF, 0, 0, 256, 256},
        {"past the edge", 63 * 256 + 255, 0xFFFF, 224, 200, 32, 56},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteTexture texture{};
        // The words are the page, then x in the low byte and y in the high byte, then the two size
        // words, then the four signed offsets.
        const uint16_t words[8] = {3,
                                   uint16_t(c.x | c.y << 8),
                                   c.widthWord,
                                   c.heightWord,
                                   uint16_t(-12),
                                   uint16_t(-34),
                                   56,
                                   78};
        // Stores each word low byte first.
        for (int i = 0; i < 8; ++i) {
            texture.bytes[2 * i] = uint8_t(words[i]);
            texture.bytes[2 * i + 1] = uint8_t(words[i] >> 8);
        }
        const SpriteArea area = spriteAreaOf(texture);
        EXPECT_EQ(area.page, 3);
        EXPECT_EQ(area.x, c.x);
        EXPECT_EQ(area.y, c.y);
        EXPECT_EQ(area.width, c.width);
        EXPECT_EQ(area.height, c.height);
        EXPECT_FLOAT_EQ(area.texCoords[0], c.x / 256.0f);
        EXPECT_FLOAT_EQ(area.texCoords[3], (c.y + c.height) / 256.0f);
        EXPECT_EQ(std::vector<float>(area.offsets, area.offsets + 4),
                  (std::vector<float>{-12, -34, 56, 78}));
    }
}

// cameraAxes takes right from matrix elements 0, 4 and 8 and up from elements 1, 5 and 9. These
// are the first two rows of the column-major rotation.
TEST(SpriteCorners, QuadSpansTheOffsetsAlongTheCamerasScreenAxes) {
    // A camera looking down -Z with -Y up on the screen, as the viewer's look-at gives it, and the
    // same camera turned a quarter about Y.
    const double straight[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    const double turned[16] = {0, 0, -1, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    const float position[3] = {100, -50, 20};
    const float offsets[4] = {-10, -30, 20, 5};
    float right[3], up[3], corners[12];

    cameraAxes(straight, right, up);
    EXPECT_EQ(std::vector<float>(right, right + 3), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(std::vector<float>(up, up + 3), (std::vector<float>{0, -1, 0}));
    // The x offsets scale right, and the y offsets scale the opposite of up. With up (0, -1, 0),
    // the offset -30 puts the top at -50 - 30 = -80 and 5 puts the bottom at -45.
    spriteCorners(position, offsets, right, up, corners);
    // Top-left, top-right, bottom-right, bottom-left: top is 30 units up (towards -Y).
    EXPECT_EQ(std::vector<float>(corners, corners + 12),
              (std::vector<float>{90, -80, 20, 120, -80, 20, 120, -45, 20, 90, -45, 20}));

    cameraAxes(turned, right, up);
    EXPECT_EQ(std::vector<float>(right, right + 3), (std::vector<float>{0, 0, 1}));
    // Once turned, right is +Z, so the left and right edges move to z 20 - 10 = 10 and 20 + 20 =
    // 40 while x stays 100.
    spriteCorners(position, offsets, right, up, corners);
    EXPECT_EQ(std::vector<float>(corners, corners + 12),
              (std::vector<float>{100, -80, 10, 100, -80, 40, 100, -45, 40, 100, -45, 10}));
}

}  // namespace
