// A Room-mode scene drawn in the main window and read back: the room's floor, a static mesh turned
// at its placed angle and an item at its place, seen from above; the model-view matrix and its
// stack are as the drawing found them.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "model/room_scene.h"
#include "render/render.h"
#include "render/room_render.h"
#include "support/gl_window.h"
#include "viewer/posing.h"
#include "viewer/room_drawing.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using viewertest::GlViewerTest;

bool isRed(const uint8_t* rgba) { return rgba[0] > 180 && rgba[1] < 60 && rgba[2] < 60; }
bool isGreen(const uint8_t* rgba) { return rgba[1] > 180 && rgba[0] < 60 && rgba[2] < 60; }
bool isBright(const uint8_t* rgba) { return rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200; }

class RoomSceneDrawing : public GlViewerTest {
protected:
    void TearDown() override {
        releaseRoomRenderData();
        GlViewerTest::TearDown();
    }

    // A white room floor of 4096 square; a long red static (1200 along X) placed at x 1024 and
    // turned a quarter; a green moveable's item at x 3072. The camera looks down on the middle
    // from above with +X to the right of the screen and +Z up it.
    void drawScene() {
        LevelDraft draft;
        const auto colourPage = [&](uint16_t texel) {
            const uint16_t page = addPage16(draft, std::vector<uint16_t>(kPagePixels, texel));
            return addObjectTexture(draft, page, 0, 0, 64, 64);
        };
        const uint16_t white = colourPage(0xFFFF), red = colourPage(0xFC00),
                       green = colourPage(0x83E0);
        addStaticMesh(draft, 1, makeBoxMesh({-600, -200, -100}, {600, 0, 100}, red));
        const uint16_t box =
            addMoveable(draft, 2, {makeBoxMesh({-200, -200, -200}, {200, 0, 200}, green)}, {});
        addAnimation(draft, 2, box, {FrameDraft{{}, {0, 0, 0}, {{}}}});
        RoomDraft room = makeFloorRoom(0, 0, 4, 4, {white}, lightValueFor(1.0, 2));
        room.roomStaticMeshes = {RoomStaticMesh{1024, 0, 2048, 0x4000, 0, 0, 1}};
        draft.rooms = {room};
        addItem(draft, 2, 0, 3072, 0, 2048);
        useDrawnLevel(draft, 2);
        buildRoomRenderData(viewerRenderSettings());

        RoomSceneRequest request;
        request.stackRoom = modelviewStackRoom();
        buildRoomScene(viewer.level, request, scene);
        ASSERT_EQ(scene.statics.size(), 1u);
        ASSERT_EQ(scene.items.size(), 1u);

        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(scene.centre[0], -scene.fitDistance, scene.centre[2], scene.centre[0], 0,
                  scene.centre[2], 0, 0, 1);
        glGetDoublev(GL_MODELVIEW_MATRIX, before);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        drawRoomScene(scene);
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        glFinish();
    }

    RoomScene scene;
    double before[16] = {}, after[16] = {};
    GLint depthBefore = 0, depthAfter = 0;
};

TEST_F(RoomSceneDrawing, FloorStaticAndItemAppearWherePlaced) {
    drawScene();
    // The floor fills the middle of the picture.
    EXPECT_GT(countShown(280, 200, 360, 280, isBright), 5000);
    // The static in the left half, the item in the right, and neither on the other side.
    EXPECT_GT(countShown(0, 0, 320, 480, isRed), 300);
    EXPECT_EQ(countShown(320, 0, 640, 480, isRed), 0);
    EXPECT_GT(countShown(320, 0, 640, 480, isGreen), 300);
    EXPECT_EQ(countShown(0, 0, 320, 480, isGreen), 0);
    // Turned a quarter, the static's length runs up the screen: taller than wide.
    const std::vector<uint8_t> pixels = testsupport::readBackBuffer(640, 480);
    int top = 480, bottom = 0, left = 640, right = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!isRed(&pixels[size_t(y * 640 + x) * 4])) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_GT(bottom - top, 3 * (right - left));
    EXPECT_EQ(std::vector<double>(before, before + 16), std::vector<double>(after, after + 16));
    EXPECT_EQ(depthAfter, depthBefore);
}

}  // namespace
