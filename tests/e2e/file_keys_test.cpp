// Keys E and P in the running program: the glTF file of the object on screen (in Room mode the
// room or the whole level) and the picture of the main window land in the viewer's current folder,
// named after the level, and the status line says so.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_levels.h"
#include "viewer_session.h"

namespace e2e {
namespace {

std::vector<uint8_t> contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

class FileKeys : public ViewerSession {
protected:
    void SetUp() override {
        ViewerSession::SetUp();
        if (HasFatalFailure()) return;
        // The viewer writes into its current folder, which it takes from this process.
        folder = temporaryFolder();
        ASSERT_EQ(chdir(folder.c_str()), 0);
        startViewer();
    }
    virtual void startViewer() { startOnRobotLevel(3); }
    // Types a key and returns the frame that shows its status line.
    Image afterKey(const std::string& key) {
        const Image before = mainImage();
        type(key);
        EXPECT_TRUE(waitForMainChange(before, 0, 4, 640, 24)) << "no status after '" << key << "'";
        return settledMain();
    }
    std::string folder;
};

TEST_F(FileKeys, EWritesTheMoveableAndPThePictureAndTheStatusLineSaysSo) {
    const std::string stem =
        path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
    const Image exported = afterKey("e");
    save(exported, "exported");
    // "Exported to robot3-moveable0-lara.glb" in place of "Moveable 0 (Lara Remapped)".
    EXPECT_GT(exported.differences(first, 0, 4, 640, 24), 300);
    const std::vector<uint8_t> glb = contents(folder + "/" + stem + "-moveable0-lara.glb");
    ASSERT_GT(glb.size(), 12u);
    EXPECT_EQ(std::string(glb.begin(), glb.begin() + 4), "glTF");

    const Image saved = afterKey("p");
    EXPECT_GT(saved.differences(exported, 0, 4, 640, 24), 300);  // "Saved robot3-moveable0-lara.png"
    const std::vector<uint8_t> png = contents(folder + "/" + stem + "-moveable0-lara.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // 640 x 480, as the window: the width and height words of the PNG's header.
    const auto word = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
               png[at + 3];
    };
    EXPECT_EQ(word(16), 640u);
    EXPECT_EQ(word(20), 480u);
}

class RoomFileKeys : public FileKeys, public ::testing::WithParamInterface<const char*> {
protected:
    void startViewer() override {
        start({std::string(VELKORIN_DEMO_DIR) + "/" + GetParam()});
        ASSERT_TRUE(waitForWindows()) << process->standardError();
        first = settledMain();
    }
};

TEST_P(RoomFileKeys, InRoomModeEWritesTheRoomAndThenTheWholeLevel) {
    afterKey("r");
    afterKey("e");
    const std::vector<uint8_t> room = contents(folder + "/demo-room0.glb");
    ASSERT_GT(room.size(), 12u);
    EXPECT_EQ(std::string(room.begin(), room.begin() + 4), "glTF");
    afterKey("l");
    afterKey("e");
    const std::vector<uint8_t> level = contents(folder + "/demo-level.glb");
    ASSERT_GT(level.size(), room.size());
    afterKey("p");
    EXPECT_GT(contents(folder + "/demo-level.png").size(), 24u);
}

INSTANTIATE_TEST_SUITE_P(Generations, RoomFileKeys, ::testing::Values("demo.tr4", "demo.trc"),
                         levelFileTestName);

}  // namespace
}  // namespace e2e
