// Levels whose references point anywhere: mesh indices, mesh-tree indices, frame offsets,
// animation indices and frame sizes taken from a fixed pseudo-random sequence with the extremes
// mixed in. Every viewer operation that follows such a reference runs over them; under the
// sanitizer build any read outside a table fails the test, and in every build the posing must keep
// its promises: only meshes the level holds are drawn, and the matrix stack keeps within its room
// and ends where it began.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "mui/mui.h"
#include "ui/keys.h"
#include "ui/panel.h"
#include "viewer/animation.h"
#include "viewer/bounds.h"
#include "viewer/overlay.h"
#include "viewer/posing.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

// The posing's promises about its operation list, whatever the references say.
void expectSoundOps(const std::vector<PoseOp>& ops, const Level& level, int32_t stackRoom) {
    int held = 0;
    for (const PoseOp& op : ops) {
        if (op.kind == PoseOp::Push) {
            ++held;
            ASSERT_LE(held, stackRoom) << "more pushes than the stack has room for";
        }
        if (op.kind == PoseOp::Pop) {
            --held;
            ASSERT_GE(held, 0) << "a pop below the level the posing started on";
        }
        if (op.kind == PoseOp::Draw) {
            ASSERT_GE(op.mesh, 0);
            ASSERT_LT(uint32_t(op.mesh), level.meshCount);
        }
    }
    EXPECT_EQ(held, 0) << "matrices left on the stack";
}

using viewertest::ViewerTest;
using viewertest::addAnimationRecord;
using viewertest::addMoveableRecord;
using viewertest::frameWords;
using viewertest::meshOfRadius;

class HostileReferences : public ViewerTest {};

TEST_F(HostileReferences, AreFollowedWithoutReadingOutsideAnyTable) {
    std::mt19937 random(20261213);
    const auto pick = [&](std::vector<uint32_t> extremes, uint32_t range) {
        if (random() % 3 == 0) return extremes[random() % extremes.size()];
        return uint32_t(random() % range);
    };
    for (int round = 0; round < 40; ++round) {
        LevelDraft draft;
        for (int i = 0; i < 4; ++i) draft.meshes.push_back(meshOfRadius(int16_t(10 + i)));
        draft.meshTrees = {0, 1, 2, 3, 3, 4, 5, 6, 1};
        draft.frames = frameWords(1, 2, 3, {0x4100, 0x0010, 0x0000, 0xC123, 0x0001});
        draft.frames.resize(20 + random() % 20, 0x8001);
        for (int a = 0; a < 5; ++a) {
            addAnimationRecord(draft, pick({0, 0xFFFFFFFF, 0xFFFFFFFE, 0x7FFFFFFF}, 80),
                               uint8_t(pick({0, 255, 1}, 30)));
        }
        for (int m = 0; m < 4; ++m) {
            addMoveableRecord(draft, pick({0, 8, 315, 0xFFFFFFFF}, 400),
                              uint16_t(pick({0, 0xFFFF, 60, 1}, 8)),
                              uint16_t(pick({0, 0xFFFF, 767, 768}, 8)),
                              pick({0, 0xFFFFFFFF, 0xFFFFFFFC, 0x7FFFFFFF}, 12),
                              pick({0, 0xFFFFFFFF, 0xFFFFFFFE, 0x7FFFFFFF}, 80),
                              uint16_t(pick({0, 0xFFFF, 4, 5, 0xFFFE}, 6)));
        }
        draft.staticMeshes.push_back(StaticMesh{1, uint16_t(pick({0xFFFF, 4}, 6)), {}});
        addItem(draft, int16_t(pick({0, 0xFFFF}, 400)), 0, 0, 0, 0);
        // TR1's reader checks its frames while it rewrites them; the viewer only reads the
        // generation, so a TR1 round is a level read as TR2 that calls itself TR1.
        useLevel(draft, LevelVersion(2 + random() % 3));
        level->generation = int32_t(1 + random() % 4);
        viewer.selectedObject = 0;

        countMoveableAnimations();
        rewindToMoveableFrame();
        for (int step = 0; step < 12; ++step) {
            std::vector<PoseOp> ops;
            // A small room, so that trees which push without popping reach its end.
            poseMoveableOps(ops, 8);
            expectSoundOps(ops, *level, 8);
            if (HasFatalFailure()) return;
            MeshBounds bounds;
            meshBounds(bounds);
            overlayDetailLines();
            viewer.playing = 1;
            viewer.continuousPlay = step % 2;
            stepAnimation();
            muiSetHSValue(frameSlider, float(random() % 100) / 99.0f);
            onFrameSlider(frameSlider, ReasonSliderMoved);
            muiSetHSValue(animationSlider, float(random() % 100) / 99.0f);
            onAnimationSlider(animationSlider, ReasonSliderMoved);
            onPlayButton(playButton, ReasonButtonActivated);
            onRewindButton(rewindButton, ReasonButtonActivated);
            const unsigned char keys[] = {'+', '-', 'm', ' ', '.'};
            keyboardKeys(keys[random() % 5], 0, 0);
            muiSetHSValue(moveableSlider, float(random() % 100) / 99.0f);
            onMoveableSlider(moveableSlider, ReasonSliderMoved);
        }
    }
}

}  // namespace
