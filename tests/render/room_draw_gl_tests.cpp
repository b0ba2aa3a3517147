// Room render data drawn in a real GL context and read back pixel by pixel: a written room's faces
// where its level coordinates put them, shaded by their light values whatever the per-vertex
// lighting switch says, and a sprite that keeps facing the camera when the camera turns.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "level/writer/level_writer.h"
#include "render/gl_context.h"

using rendertest::RenderGlTest;
using rendertest::renderSettings;

namespace {

using RoomDrawing = RenderGlTest;

constexpr uint16_t kOpaqueWhite = 0xFFFF;
constexpr uint16_t kOpaqueRed = 0xFC00;

int greyAt(int x, int y) { return testsupport::readPixel(x, y)[0]; }

bool isRed(const std::array<uint8_t, 4>& rgba) {
    return rgba[0] > 200 && rgba[1] < 40 && rgba[2] < 40;
}

int redPixels() {
    const std::vector<uint8_t> pixels =
        testsupport::readBackBuffer(rendertest::kWindowSide, rendertest::kWindowSide);
    int count = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        count += isRed({pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]});
    return count;
}

TEST_F(RoomDrawing, FacesLieAtTheRoomsPlaceShadedByTheirLightValues) {
    LevelDraft draft;
    const uint16_t page = addPage16(draft, std::vector<uint16_t>(kPagePixels, kOpaqueWhite));
    const uint16_t texture = addObjectTexture(draft, page, 0, 0, 256, 256);
    // Two squares in the screen's plane (the test projection maps x and y to pixels), the left
    // one at full light, the right one at half; the room's x moves both 4 pixels right.
    RoomDraft room;
    room.x = 4;
    const int16_t full = lightValueFor(1.0, 2), half = lightValueFor(0.5, 2);
    for (int16_t x0 : {0, 28}) {
        const int16_t light = x0 == 0 ? full : half;
        const uint16_t base = uint16_t(room.vertices.size());
        for (const auto& corner : {std::array<int16_t, 2>{0, 56}, {24, 56}, {24, 8}, {0, 8}})
            room.vertices.push_back({int16_t(x0 + corner[0]), corner[1], 0, light, 0, light});
        room.quads.push_back(makeQuadFace(base, uint16_t(base + 1), uint16_t(base + 2),
                                          uint16_t(base + 3), texture));
    }
    draft.rooms = {room};
    OwnedLevel level(loadDraft(draft, 2));
    renderSettings.level = level.get();
    renderSettings.perVertexLighting = 0;
    buildRoomRenderData(renderSettings);

    uint8_t white[4];
    convertTexel(kOpaqueWhite, white);
    drawRoomGeometry(roomRenders[0]);
    EXPECT_EQ(greyAt(16, 32), white[0]);
    EXPECT_NEAR(greyAt(44, 32), white[0] / 2, 1);
    EXPECT_EQ(greyAt(2, 32), 0);   // left of the room's place
    EXPECT_EQ(greyAt(30, 32), 0);  // between the faces
    EXPECT_EQ(greyAt(16, 60), 0);  // above them

    // Meshes drawn with the switch off show no light colours; rooms always do.
    glClear(GL_COLOR_BUFFER_BIT);
    drawRenderMesh(roomRenders[0].geometry, renderSettings);
    EXPECT_EQ(greyAt(44, 32), white[0]);
}

TEST_F(RoomDrawing, SpriteFacesTheCameraWhicheverWayItTurns) {
    LevelDraft draft;
    addPage16(draft, std::vector<uint16_t>(kPagePixels, kOpaqueWhite));
    std::vector<uint16_t> sprites(kPagePixels, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) sprites[size_t(y) * kPageSide + x] = kOpaqueRed;
    const uint16_t page = addPage16(draft, sprites);
    const uint16_t sprite = addSpriteTexture(draft, page, 0, 0, 16, 16, -8, -12, 8, 4);
    RoomDraft room;
    addRoomSprite(room, 32, 32, 0, sprite, lightValueFor(1.0, 3));
    draft.rooms = {room};
    OwnedLevel level(loadDraft(draft, 3));
    renderSettings.level = level.get();
    buildRoomRenderData(renderSettings);
    ASSERT_NE(roomRenders[0].sprites, nullptr);

    // 16 pixels wide and from 12 pixels above the vertex to 4 below it, however the camera turns
    // about the vertex: "above" is up on the screen, whichever level direction that is.
    for (double turn : {0.0, 90.0, 35.0}) {
        SCOPED_TRACE(turn);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(32, 32, 0);
        glRotated(turn, 0, 1, 0);
        glTranslated(-32, -32, 0);
        double modelview[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        float right[3], up[3];
        cameraAxes(modelview, right, up);
        drawRoomSprites(roomRenders[0], right, up);
        EXPECT_EQ(redPixels(), 16 * 16);
        EXPECT_TRUE(isRed(testsupport::readPixel(24, 28)));
        EXPECT_TRUE(isRed(testsupport::readPixel(39, 43)));
        EXPECT_FALSE(isRed(testsupport::readPixel(31, 45)));
        EXPECT_FALSE(isRed(testsupport::readPixel(31, 26)));
        EXPECT_FALSE(isRed(testsupport::readPixel(22, 32)));
    }
    glLoadIdentity();
}

}  // namespace
