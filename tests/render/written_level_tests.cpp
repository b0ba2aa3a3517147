// Render data of levels written by the level writer and read back by the reader: the meshes and
// rooms of the demo level of every generation and of the large TR4 level build cleanly, and texels
// and palette colours of a written TR1 or TR2 level reach the screen through the reader's
// conversions.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/writer/level_writer.h"
#include "render/gl_context.h"
#include "render/room_render.h"

using rendertest::RenderGlTest;
using rendertest::renderSettings;

namespace {

using WrittenLevel = RenderGlTest;

// Builds the render data of `level` and returns what the build printed on standard error.
std::string buildPrinting(Level* level) {
    renderSettings.level = level;
    ::testing::internal::CaptureStderr();
    buildRenderData(renderSettings);
    return ::testing::internal::GetCapturedStderr();
}

void expectEveryMeshBuilt(const Level& level) {
    bool anyTextured = false;
    for (uint32_t m = 0; m < level.meshCount; ++m) {
        const Mesh& mesh = level.meshes[m];
        const RenderMesh* renderMesh = meshRenderMeshes[m];
        ASSERT_NE(renderMesh, nullptr) << m;
        EXPECT_EQ(renderMesh->texturedQuadGroup.faceCount, mesh.texturedQuadCount) << m;
        EXPECT_EQ(renderMesh->texturedTriangleGroup.faceCount, mesh.texturedTriangleCount) << m;
        EXPECT_EQ(renderMesh->colouredQuadGroup.faceCount, mesh.colouredQuadCount) << m;
        EXPECT_EQ(renderMesh->colouredTriangleGroup.faceCount, mesh.colouredTriangleCount) << m;
        const TexturedFaceGroup& quads = renderMesh->texturedQuadGroup;
        for (int32_t k = 0; k < quads.faceCount; ++k) {
            anyTextured = true;
            const uint16_t page = level.objectTextures[mesh.texturedQuads[k].texture].page;
            ASSERT_LT(page, pageTextureCount);
            EXPECT_EQ(quads.faceTextures[k], pageTextures[page]);
            if (k > 0) {
                EXPECT_LE(level.objectTextures[mesh.texturedQuads[k - 1].texture].page, page);
            }
        }
    }
    EXPECT_EQ(texturesUploaded, anyTextured ? 1 : 0);
    for (uint32_t m = level.meshCount; m < meshRenderMeshSlotCount; ++m)
        EXPECT_EQ(meshRenderMeshes[m], nullptr);
}

TEST_F(WrittenLevel, DemoLevelOfEveryGenerationBuildsWithoutWarnings) {
    for (LevelVersion version : {1, 2, 3, 4}) {
        SCOPED_TRACE(version);
        releaseTexturePages();
        OwnedLevel level(loadDraft(makeDemoLevel(version), version));
        EXPECT_EQ(buildPrinting(level.get()), "");
        expectEveryMeshBuilt(*level);
        releaseRenderData();
    }
}

TEST_F(WrittenLevel, LargeTr4LevelBuildsWithoutWarnings) {
    OwnedLevel level(loadDraft(makeLargeLevel(4), 4));
    EXPECT_EQ(buildPrinting(level.get()), "");
    EXPECT_EQ(pageTextureCount, level->pageCount);
    expectEveryMeshBuilt(*level);
}

// Builds the room render data of `level` and returns what the build printed.
std::string buildRoomsPrinting(Level* level) {
    renderSettings.level = level;
    ::testing::internal::CaptureStderr();
    buildRoomRenderData(renderSettings);
    return ::testing::internal::GetCapturedStderr();
}

// Every face and sprite of every room is drawn.
void expectEveryRoomBuilt(const Level& level) {
    ASSERT_EQ(roomRenderCount, level.roomCount);
    for (int r = 0; r < level.roomCount; ++r) {
        const Room& room = level.rooms[r];
        const RoomRender& built = roomRenders[r];
        ASSERT_NE(built.geometry, nullptr) << r;
        EXPECT_EQ(built.geometry->texturedQuadGroup.faceCount, room.quadCount) << r;
        EXPECT_EQ(built.geometry->texturedTriangleGroup.faceCount, room.triangleCount) << r;
        const int32_t sprites =
            built.sprites != nullptr ? built.sprites->texturedQuadGroup.faceCount : 0;
        EXPECT_EQ(sprites, room.spriteCount) << r;
    }
}

TEST_F(WrittenLevel, RoomsOfTheDemoAndTheLargeLevelBuildWithoutWarnings) {
    for (LevelVersion version : {1, 2, 3, 4}) {
        SCOPED_TRACE(version);
        releaseTexturePages();
        OwnedLevel level(loadDraft(makeDemoLevel(version), version));
        EXPECT_EQ(buildRoomsPrinting(level.get()), "");
        expectEveryRoomBuilt(*level);
        EXPECT_GE(level->roomCount, 4);
        releaseRoomRenderData();
    }
    releaseTexturePages();
    OwnedLevel large(loadDraft(makeLargeLevel(4), 4));
    EXPECT_EQ(buildRoomsPrinting(large.get()), "");
    EXPECT_GE(large->roomCount, 100);
    expectEveryRoomBuilt(*large);
}

std::array<int, 3> pixelAt(int x, int y) {
    const std::array<uint8_t, 4> rgba = testsupport::readPixel(x, y);
    return {rgba[0], rgba[1], rgba[2]};
}

TEST_F(WrittenLevel, Tr1PaletteTexelsAndColoursReachTheScreen) {
    renderSettings.fastSettings = 0;
    LevelDraft draft;
    setPaletteEntry(draft, 7, 63, 20, 0);
    setPaletteEntry(draft, 9, 32, 16, 48);
    const uint16_t page = addIndexedPage(draft, std::vector<uint8_t>(kPagePixels, 7));
    const uint16_t texture = addObjectTexture(draft, page, 0, 0, 256, 256);
    // A textured square on the left half of the window and a coloured one on the right.
    MeshDraft mesh = makeMesh({{4, 8, 0},
                               {28, 8, 0},
                               {28, 56, 0},
                               {4, 56, 0},
                               {36, 8, 0},
                               {60, 8, 0},
                               {60, 56, 0},
                               {36, 56, 0}},
                              {makeQuadFace(0, 1, 2, 3, texture)});
    mesh.colouredQuads = {makeQuadFace(4, 5, 6, 7, colourWord(9))};
    litByNormals(mesh);
    draft.meshes.push_back(mesh);

    for (LevelVersion version : {1, 2}) {
        SCOPED_TRACE(version);
        releaseTexturePages();
        glClear(GL_COLOR_BUFFER_BIT);
        OwnedLevel level(loadDraft(draft, version));
        EXPECT_EQ(buildPrinting(level.get()), "");
        drawRenderMesh(meshRenderMeshes[0], renderSettings);

        uint8_t texel[4];
        convertTexel(pixel16FromPalette(draft, 7), texel);
        EXPECT_EQ(pixelAt(16, 32), (std::array<int, 3>{texel[0], texel[1], texel[2]}));
        // Entry 9 is (32, 16, 48) / 64 in TR1 and (128, 64, 192) / 256 in TR2: the same colour.
        const std::array<int, 3> colour = pixelAt(48, 32);
        const std::array<int, 3> expected = {128, 64, 191};
        for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(colour[c] - expected[c]), 1) << c;
        releaseRenderData();
    }
}

}  // namespace
