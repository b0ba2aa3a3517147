// Viewer test set-up: state reset, panel objects made once per process, and small level builders
// on top of the level writer (level/writer/level_writer.h).
#include "viewer_fixture.h"

#include <cstring>

#include "mui/mui.h"
#include "support/gl_window.h"
#include "mui/records.h"
#include "ui/panel.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace viewertest {

namespace {

void resetSlider(muiWidget* slider, int half, int delta, float value) {
    muiSetEnable(slider, 1);
    muiSetHSThumbSize(slider, half);
    muiSetEnable(slider, 1);
    muiSetHSArrowDelta(slider, delta);
    muiSetHSValue(slider, value);
}

}  // namespace

void resetViewer() {
    static bool panelMade = false;
    if (!panelMade) {
        createPanelObjects();
        panelMade = true;
    }
    viewer = ViewerState{};
    viewer.fastSettings = 1;
    viewer.viewMode = ViewModeMoveable;
    viewer.speed = 9;
    viewer.mainWindow = kMainWindow;
    viewer.panelWindow = kPanelWindow;
    windowRequests = WindowRequests{};

    resetSlider(animationSlider, 20, 1, 0.5f);
    resetSlider(frameSlider, 20, 1, 0.5f);
    resetSlider(speedSlider, 28, 28, 1.0f);
    resetSlider(moveableSlider, 2, 2, 0.0f);
    muiLoadButton(playButton, "Play");
    refreshPanelLabels();
}

std::string labelText(const muiWidget* label) {
    return static_cast<const muiLabelData*>(muiGetKindData(label))->text;
}

std::string buttonText(const muiWidget* button) {
    return static_cast<const muiButtonData*>(muiGetKindData(button))->text;
}

int32_t thumbHalf(const muiWidget* slider) {
    return static_cast<const muiSliderData*>(muiGetKindData(slider))->thumbHalf;
}

int32_t arrowDelta(const muiWidget* slider) {
    return static_cast<const muiSliderData*>(muiGetKindData(slider))->arrowDelta;
}

MeshDraft boxMesh(int16_t lowX, int16_t lowY, int16_t lowZ, int16_t highX, int16_t highY,
                  int16_t highZ) {
    std::vector<Vertex16> corners;
    for (int i = 0; i < 8; ++i) {
        corners.push_back(Vertex16{(i & 1) ? highX : lowX, (i & 2) ? highY : lowY,
                                   (i & 4) ? highZ : lowZ});
    }
    return makeMesh(corners);
}

MeshDraft meshOfRadius(int16_t r) {
    return makeMesh({Vertex16{r, 0, 0}, Vertex16{int16_t(-r), 0, 0}});
}

std::vector<uint16_t> frameWords(int16_t x, int16_t y, int16_t z, std::vector<uint16_t> rotations) {
    std::vector<uint16_t> words(6, 0);
    words.push_back(uint16_t(x));
    words.push_back(uint16_t(y));
    words.push_back(uint16_t(z));
    words.insert(words.end(), rotations.begin(), rotations.end());
    return words;
}

uint32_t addAnimationRecord(LevelDraft& draft, uint32_t frameOffset, uint8_t frameSize) {
    Animation animation{};
    animation.frameOffset = frameOffset;
    animation.frameSize = frameSize;
    draft.animations.push_back(animation);
    return uint32_t(draft.animations.size() - 1);
}

uint16_t addMoveableRecord(LevelDraft& draft, uint32_t objectId, uint16_t meshCount,
                           uint16_t startingMesh, uint32_t meshTreeIndex, uint32_t frameOffset,
                           uint16_t animationIndex) {
    Moveable moveable{};
    moveable.objectId = objectId;
    moveable.meshCount = meshCount;
    moveable.startingMesh = startingMesh;
    moveable.meshTreeIndex = meshTreeIndex;
    moveable.frameOffset = frameOffset;
    moveable.animationIndex = animationIndex;
    draft.moveables.push_back(moveable);
    return uint16_t(draft.moveables.size() - 1);
}

void ViewerTest::SetUp() {
    // The panel's labels measure their text with GLUT's font metrics, which need GLUT started
    // (a display connection, no window).
    VELKORIN_REQUIRE_DISPLAY();
    resetViewer();
}

Level* ViewerTest::useLevel(const LevelDraft& draft, LevelVersion version) {
    level.reset(loadDraft(draft, version));
    viewer.level = level.get();
    return level.get();
}

}  // namespace viewertest
