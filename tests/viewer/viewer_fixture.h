// Shared set-up for the viewer's and the interaction's tests: a fresh viewer state as the program
// has it right after its windows exist (window ids 1 and 2, nothing posted yet), the control
// panel's objects, and level fixtures built with the level writer and read back by the reader.
// GLUT is started (the panel's labels use its font metrics) but no window is made: the window
// requests are only recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level/writer/level_writer.h"

struct muiWidget;

namespace viewertest {

constexpr int32_t kMainWindow = 1;
constexpr int32_t kPanelWindow = 2;

// viewer state as setupGraphics leaves it (fast settings, Moveable mode, speed 9), the window log
// cleared, and the panel objects at their creation settings.
void resetViewer();

// Text of a label and of a button.
std::string labelText(const muiWidget* label);
std::string buttonText(const muiWidget* button);

// Slider fields.
int32_t thumbHalf(const muiWidget* slider);
int32_t arrowDelta(const muiWidget* slider);

// A mesh whose vertices span the box from low to high (eight corners, no faces).
MeshDraft boxMesh(int16_t lowX, int16_t lowY, int16_t lowZ, int16_t highX, int16_t highY,
                  int16_t highZ);
// A mesh of radius r: vertices at (r, 0, 0) and (-r, 0, 0).
MeshDraft meshOfRadius(int16_t r);

// A frame of the in-memory layout: six unread words, the root offset, then rotation words.
std::vector<uint16_t> frameWords(int16_t x, int16_t y, int16_t z, std::vector<uint16_t> rotations);

// Appends an animation record whose frames start at byte offset `frameOffset` and hold
// `frameSize` words each (frames are added to the draft's frame table separately).
uint32_t addAnimationRecord(LevelDraft& draft, uint32_t frameOffset, uint8_t frameSize);

// A moveable record (no meshes of its own are added).
uint16_t addMoveableRecord(LevelDraft& draft, uint32_t objectId, uint16_t meshCount,
                           uint16_t startingMesh, uint32_t meshTreeIndex, uint32_t frameOffset,
                           uint16_t animationIndex);

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Writes the draft as `version`, reads it back and makes it the viewer's level.
    Level* useLevel(const LevelDraft& draft, LevelVersion version = 2);

    OwnedLevel level;
};

// ViewerTest with real GLUT windows: a 640 x 480 main window with the fast GL state and a 640 x 180
// panel window, made once per process; the window requests reach GLUT. The main window is current.
class GlViewerTest : public ViewerTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // useLevel, then the render data of the level built in the main window's context.
    Level* useDrawnLevel(const LevelDraft& draft, LevelVersion version = 2);
    // The last frame as the main window's back buffer still holds it after the swap (Mesa's
    // software renderer keeps it; the window itself is never shown, as no main loop runs).
    // Pixels of the rectangle (y from the top) for which `test` holds.
    int countShown(int x0, int y0, int x1, int y1, bool (*test)(const uint8_t* rgba));
    // Rightmost column (plus one) in the rectangle holding a pixel that passes `test`.
    int rightEdgeShown(int x0, int y0, int x1, int y1, bool (*test)(const uint8_t* rgba));
};

bool isWhitePixel(const uint8_t* rgba);
bool isBlackPixel(const uint8_t* rgba);

}  // namespace viewertest
