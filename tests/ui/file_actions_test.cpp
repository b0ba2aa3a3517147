// Keys E and P and the menu's Export to glTF: the files they write into the current folder, named
// after the level and the object on screen, the status line that says so or says why not, and the
// picture of P as the main window shows it.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/png.h"
#include "render/render.h"
#include "support/gl_window.h"
#include "ui/file_actions.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "viewer/display.h"
#include "viewer/viewer_state.h"
#include "viewer_fixture.h"

namespace {

using viewertest::GlViewerTest;
using viewertest::ViewerTest;

std::vector<uint8_t> contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

bool isGlb(const std::vector<uint8_t>& bytes) {
    return bytes.size() > 12 && std::string(bytes.begin(), bytes.begin() + 4) == "glTF";
}

// Runs the test in a folder of its own, where the viewer writes; back to the old one afterwards.
class InScratchFolder {
public:
    InScratchFolder() {
        char pattern[] = "/tmp/velkorin-files-XXXXXX";
        folder = mkdtemp(pattern);
        previous = getcwd(buffer, sizeof buffer);
        EXPECT_EQ(chdir(folder.c_str()), 0);
    }
    ~InScratchFolder() {
        EXPECT_EQ(chdir(previous.c_str()), 0);
        EXPECT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    }
    std::string folder;

private:
    char buffer[4096];
    std::string previous;
};

class FileKeys : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useLevel(makeDemoLevel(3), 3);
        // Files are named after the level's path, without folder and extension.
        freeIfSet(level->path);
        const char name[] = "/levels/tomb.tr2";
        level->path = static_cast<char*>(allocZeroed(sizeof name));
        std::copy(name, name + sizeof name, level->path);
    }
    InScratchFolder scratch;
};

TEST_F(FileKeys, EWritesTheObjectOnScreenNamedAfterTheLevelInEveryMode) {
    struct {
        int32_t mode;
        int32_t selected;
        const char* file;
    } cases[] = {{ViewModeMoveable, 2, "tomb-moveable2-assault-course-target.glb"},
                 {ViewModeMesh, 12, "tomb-mesh12.glb"},
                 {ViewModeStaticMesh, 1, "tomb-static1.glb"}};
    for (const auto& c : cases) {
        viewer.viewMode = c.mode;
        viewer.selectedObject = viewer.currentMesh = c.selected;
        keyboardKeys('e', 0, 0);
        EXPECT_EQ(std::string(viewer.statusText), std::string("Exported to ") + c.file);
        EXPECT_TRUE(isGlb(contents(c.file))) << c.file;
    }
    // The menu's entry does what E does.
    viewer.viewMode = ViewModeMoveable;
    viewer.selectedObject = 0;
    applyMenuValue(MenuExport);
    EXPECT_STREQ(viewer.statusText, "Exported to tomb-moveable0-lara.glb");
}

TEST_F(FileKeys, InRoomModeEWritesTheRoomOnScreenOrTheWholeLevel) {
    // The demo's room 1 has room 3 as its alternate.
    viewer.viewMode = ViewModeRoom;
    viewer.currentRoom = 1;
    struct {
        int32_t wholeLevel, swapped;
        const char* file;
    } cases[] = {{0, 0, "tomb-room1.glb"},
                 {0, 1, "tomb-room3.glb"},
                 {1, 0, "tomb-level.glb"},
                 {1, 1, "tomb-level-alternates.glb"}};
    for (const auto& c : cases) {
        viewer.wholeLevel = c.wholeLevel;
        viewer.alternatesSwapped = c.swapped;
        keyboardKeys('e', 0, 0);
        EXPECT_EQ(std::string(viewer.statusText), std::string("Exported to ") + c.file);
        EXPECT_TRUE(isGlb(contents(c.file))) << c.file;
        EXPECT_EQ(shownObjectFileStem() + ".glb", c.file);
    }
    EXPECT_NE(contents("tomb-level.glb"), contents("tomb-level-alternates.glb"));
    // A room the level does not have.
    viewer.wholeLevel = viewer.alternatesSwapped = 0;
    viewer.currentRoom = 70;
    keyboardKeys('e', 0, 0);
    EXPECT_STREQ(viewer.statusText, "room 70 is out of range (the level has rooms 0 to 3)");
}

TEST_F(FileKeys, EExportsMoveable0WithTheLaraModelWhileTheReMappingIsOn) {
    viewer.viewMode = ViewModeMoveable;
    viewer.selectedObject = 0;
    keyboardKeys('e', 0, 0);
    const std::vector<uint8_t> remapped = contents("tomb-moveable0-lara.glb");
    viewer.laraRemap = 0;
    keyboardKeys('e', 0, 0);
    const std::vector<uint8_t> own = contents("tomb-moveable0-lara.glb");
    ASSERT_TRUE(isGlb(remapped) && isGlb(own));
    EXPECT_NE(remapped, own);
    const std::string json(remapped.begin(), remapped.end());
    EXPECT_NE(json.find("meshesOfMoveable"), std::string::npos);
}

TEST_F(FileKeys, TheStatusLineSaysWhyNothingWasWritten) {
    // The target is a folder: the file cannot take its place, and no part of it stays.
    ASSERT_EQ(mkdir("tomb-moveable1-tribesman-with-spiked-axe.glb", 0700), 0);
    viewer.viewMode = ViewModeMoveable;
    viewer.selectedObject = 1;
    keyboardKeys('e', 0, 0);
    EXPECT_EQ(std::string(viewer.statusText).rfind("tomb-moveable1-tribesman-with-spiked-axe.glb: ", 0), 0u)
        << viewer.statusText;
    // An object the level does not have.
    viewer.viewMode = ViewModeMesh;
    viewer.currentMesh = 5000;
    keyboardKeys('e', 0, 0);
    EXPECT_EQ(std::string(viewer.statusText).rfind("mesh 5000 is out of range", 0), 0u)
        << viewer.statusText;
}

using PictureKey = GlViewerTest;

TEST_F(PictureKey, PSavesTheMainWindowAsItsFrameShowsIt) {
    InScratchFolder scratch;
    Level* loaded = useDrawnLevel(makeDemoLevel(4), 4);
    freeIfSet(loaded->path);
    const char name[] = "demo.tr4";
    loaded->path = static_cast<char*>(allocZeroed(sizeof name));
    std::copy(name, name + sizeof name, loaded->path);
    viewer.viewMode = ViewModeMoveable;
    saveMainWindowPicture();
    EXPECT_STREQ(viewer.statusText, "Saved demo-moveable0-lara.png");

    const std::vector<uint8_t> png = contents("demo-moveable0-lara.png");
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(decodePng(png.data(), png.size(), rgba, width, height));
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    // The back buffer still holds the frame the key drew: the file is that frame, top row first.
    const std::vector<uint8_t> frame = testsupport::readBackBuffer(640, 480);
    int differing = 0, model = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint8_t* saved = &rgba[size_t(y * 640 + x) * 4];
            const uint8_t* shown = &frame[size_t((479 - y) * 640 + x) * 4];
            for (int c = 0; c < 3; ++c) differing += saved[c] != shown[c];
            model += saved[0] != saved[1] || saved[1] != saved[2];  // not grey, white or black
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(model, 5000);  // the robot, and the coloured axes
}

}  // namespace
