// A test fixture that runs the real viewer binary on a private X server: start it, find its two
// windows, wait for the frames that input causes, type and click, read the windows back and keep
// screenshots. Relies on the X session library of tools/screenshot.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e_levels.h"
#include "image.h"
#include "png_writer.h"
#include "viewer_windows.h"
#include "x_input.h"
#include "x_server.h"
#include "x_windows.h"

namespace e2e {

using namespace xsession;

// The viewer binary under test and the folder that keeps the screenshots.
std::string viewerBinary();
std::string screenshotFolder();

// A test's name for a level file it runs on: "demo.trc" as demo_trc.
std::string levelFileTestName(const ::testing::TestParamInfo<const char*>& info);

bool isWhite(Rgb p);  // overlay text on a dark background
// The robot level's red and yellow texels (not the pure red of the X axis).
bool isModel(Rgb p);

class ViewerSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the viewer with these arguments (the program name is added).
    void start(const std::vector<std::string>& args);
    // Writes the robot level (e2e_levels.h) in the layout of `version`, starts the viewer on it,
    // waits for its windows and keeps the path and the first pictures.
    void startOnRobotLevel(LevelVersion version);
    // Waits for both windows and their first drawing; false on a time-out.
    bool waitForWindows();
    Image mainImage() const;
    Image panelImage() const;
    // Waits until the main (or panel) window shows a picture for which `condition` holds and
    // returns it; a failure of the test and the last picture read when it never does.
    Image waitForMain(const std::function<bool(const Image&)>& condition, const char* what);
    Image waitForPanel(const std::function<bool(const Image&)>& condition, const char* what);
    // Waits until the main (or panel) window's pixels in the rectangle differ from `before`.
    bool waitForMainChange(const Image& before, int x0 = 0, int y0 = 0, int x1 = 1 << 20,
                           int y1 = 1 << 20);
    bool waitForPanelChange(const Image& before, int x0 = 0, int y0 = 0, int x1 = 1 << 20,
                            int y1 = 1 << 20);
    // Waits until the main window shows the same pixels for a few read-backs in a row. Only for
    // input that causes exactly one frame: it cannot tell a quiet window from a slow one.
    Image settledMain();
    Image settledPanel();
    // Saves an image under the screenshot folder, named after the test and `name`.
    void save(const Image& image, const std::string& name) const;

    Display* display() const { return server->display(); }
    void type(const std::string& text) { typeText(display(), main, text); }
    void key(KeySym keysym) { pressKeysym(display(), main, keysym); }
    std::optional<int> waitExit() { return process->waitExit(); }

    std::unique_ptr<XServer> server;
    std::unique_ptr<Process> process;
    WindowInfo main;
    WindowInfo panel;
    std::string path;  // set by startOnRobotLevel, as are the two pictures
    Image first;
    Image firstPanel;
};

}  // namespace e2e
