// Viewer test set-up: state reset, panel objects made once per process, and small level builders
// on top of the level writer (level/writer/level_writer.h).
#include "viewer_fixture.h"

#include <GL/glut.h>

#include <cstring>
#include <vector>

#include "app/main_window.h"
#include "mui/mui.h"
#include "mui/records.h"
#include "render/render.h"
#include "support/gl_window.h"
#include "ui/panel.h"
#include "viewer/main_view.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

namespace viewertest {

namespace {

// Puts a slider back to the given thumb half size, arrow step and value. It is enabled before its
// fields are written, so a slider that a test disabled comes back enabled.
void resetSlider(muiWidget* slider, int half, int delta, float value) {
    muiSetEnable(slider, 1);
    muiSetHSThumbSize(slider, half);
    muiSetEnable(slider, 1);
    muiSetHSArrowDelta(slider, delta);
    muiSetHSValue(slider, value);
}

}  // namespace

void resetViewer() {
    // Panel objects live for the whole process. Only the first call creates them; every later call
    // only restores their settings below.
    static bool panelMade = false;
    if (!panelMade) {
        createPanelObjects();
        panelMade = true;
    }
    // Assigning a value-initialised state clears everything the previous test left, including the
    // level pointer, before the start-up fields are set again.
    viewer = ViewerState{};
    viewer.fastSettings = 1;
    viewer.viewMode = ViewModeMoveable;
    viewer.speed = 9;
    viewer.mainWindow = kMainWindow;
    viewer.panelWindow = kPanelWindow;
    windowRequests = WindowRequests{};

    // Arguments are thumb half, arrow step and value. These are what thumbHalf and arrowDelta
    // below read back.
    resetSlider(animationSlider, 20, 1, 0.5f);
    resetSlider(frameSlider, 20, 1, 0.5f);
    resetSlider(speedSlider, 28, 28, 1.0f);
    resetSlider(moveableSlider, 2, 2, 0.0f);
    muiLoadButton(playButton, "Play");
    // Refreshed last, once the viewer state and the sliders hold their start values.
    refreshPanelLabels();
}

// The kind data is cast without a check, so the widget must be a label. buttonText and the slider
// readers below have the same rule for their own kinds.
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
    // The corners of the writer's box, without its faces and normals.
    return makeMesh(makeBoxMesh({lowX, lowY, lowZ}, {highX, highY, highZ}, 0).vertices);
}

MeshDraft meshOfRadius(int16_t r) {
    // Two points on the X axis, r either side of the origin. The negation is cast back to int16_t
    // because unary minus yields an int.
    return makeMesh({Vertex16{r, 0, 0}, Vertex16{int16_t(-r), 0, 0}});
}

std::vector<uint16_t> frameWords(int16_t x, int16_t y, int16_t z, std::vector<uint16_t> rotations) {
    // Example: frameWords(7, -1, 9, {0x4100}) gives six zeros, then 7, 0xFFFF, 9 and 0x4100. That
    // is ten words, with the negative offset stored as its two's-complement word.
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
    // The fixture owns the level: reset frees the one a previous call loaded, and viewer.level
    // borrows the raw pointer until the next useLevel or the fixture's end. If loadDraft throws,
    // reset is never reached and the previous level stays.
    level.reset(loadDraft(draft, version));
    viewer.level = level.get();
    return level.get();
}

void GlViewerTest::SetUp() {
    ViewerTest::SetUp();
    // Stops here when the base set-up skipped or failed, so no window is made or made current.
    if (IsSkipped() || HasFatalFailure()) return;
    // Window ids persist across tests, so only the first test creates the windows; 0 marks not yet
    // made. The ids replace the 1 and 2 that resetViewer wrote.
    static int mainWindow = 0;
    static int panelWindow = 0;
    if (mainWindow == 0) {
        mainWindow = testsupport::createWindow(640, 480, "velkorin viewer test");
        panelWindow = testsupport::createWindow(640, 180, "velkorin panel test");
    }
    viewer.mainWindow = mainWindow;
    viewer.panelWindow = panelWindow;
    windowRequests.windowSystemReady = true;
    // The main window is made current first, since the GL state and projection calls act on the
    // current context.
    glutSetWindow(mainWindow);
    applyMainWindowGlState(true);
    reshapeMain(640, 480);
}

void GlViewerTest::TearDown() {
    // Drawing left unfinished in a context would be finished while GLUT closes the windows at
    // exit, after parts of the driver are gone.
    glutSetWindow(viewer.panelWindow);
    glFinish();
    glutSetWindow(viewer.mainWindow);
    glFinish();
    releaseRenderData();
    releaseTexturePages();
    windowRequests.windowSystemReady = false;
}

Level* GlViewerTest::useDrawnLevel(const LevelDraft& draft, LevelVersion version) {
    Level* loaded = useLevel(draft, version);
    // Made current so the render data is built in the main window's context, not the panel's.
    glutSetWindow(viewer.mainWindow);
    buildRenderData(viewerRenderSettings());
    return loaded;
}

namespace {

// Reads the current window's back buffer, so callers make the main window current first.
std::vector<uint8_t> lastFrame() { return testsupport::readBackBuffer(640, 480); }

}  // namespace

int GlViewerTest::countShown(int x0, int y0, int x1, int y1, bool (*test)(const uint8_t*)) {
    glutSetWindow(viewer.mainWindow);
    const std::vector<uint8_t> pixels = lastFrame();
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        // Rows are stored bottom-up at four bytes a pixel, so pixel (10, 0) in the top row is at
        // byte (479·640 + 10)·4. The rectangle is half-open and must lie inside 640 by 480, as
        // indices are not checked.
        for (int x = x0; x < x1; ++x) n += test(&pixels[size_t((479 - y) * 640 + x) * 4]) ? 1 : 0;
    }
    return n;
}

int GlViewerTest::rightEdgeShown(int x0, int y0, int x1, int y1, bool (*test)(const uint8_t*)) {
    glutSetWindow(viewer.mainWindow);
    const std::vector<uint8_t> pixels = lastFrame();
    // Starts at x0, so a rectangle with no passing pixel yields x0. Passing pixels in columns 100
    // and 250 yield 251.
    int edge = x0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (test(&pixels[size_t((479 - y) * 640 + x) * 4]) && x + 1 > edge) edge = x + 1;
        }
    }
    return edge;
}

// All three colour channels must be above 200 for white, or below 40 for black. Alpha is ignored,
// and anything between counts as neither.
bool isWhitePixel(const uint8_t* rgba) { return rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200; }
bool isBlackPixel(const uint8_t* rgba) { return rgba[0] < 40 && rgba[1] < 40 && rgba[2] < 40; }

}  // namespace viewertest
