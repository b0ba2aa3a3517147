// The end-to-end fixture over the X session library: one private server per test, the viewer
// binary on it, waits for windows and pixels with time-outs, and screenshots kept for a look.
#include "viewer_session.h"

#include <sys/stat.h>

namespace e2e {

std::string viewerBinary() { return VELKORIN_BINARY; }

std::string screenshotFolder() {
    // mkdir fails harmlessly once the folder exists, so every call returns the same path and the
    // first save creates the folder.
    mkdir(VELKORIN_SCREENSHOTS, 0755);
    return VELKORIN_SCREENSHOTS;
}

// Each channel must be above 200, so light greys pass too: the list's mark band (214, 214, 214)
// counts as white.
bool isWhite(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }
// Strong red with little blue, minus the axis red: (255, 200, 0) passes, while (255, 0, 0) and
// (255, 0, 40) fail on the r == 255 and g == 0 test.
bool isModel(Rgb p) { return p.r > 150 && p.b < 90 && !(p.r == 255 && p.g == 0); }

void ViewerSession::SetUp() {
    // Each test gets its own server. A failed assertion returns from this SetUp only, so derived
    // SetUps check HasFatalFailure before they go on.
    server = std::make_unique<XServer>();
    ASSERT_TRUE(server->started()) << "Xvfb did not start";
}

void ViewerSession::TearDown() {
    // In the sanitizer build a fault in the viewer shows only in what it wrote.
    if (process != nullptr) {
        // The viewer's standard error must be read before process.reset(), because ~Process
        // deletes the captured files.
        const std::string errors = process->standardError();
        EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    }
    // The process goes before the server, so the viewer is killed and reaped while its display
    // still exists.
    process.reset();
    server.reset();
}

void ViewerSession::start(const std::vector<std::string>& args) {
    // Replacing the pointer destroys any earlier Process, which kills it if it has not exited and
    // removes its output. This lets one test start the viewer several times in a row.
    process = std::make_unique<Process>(*server, viewerBinary(), args);
}

void ViewerSession::startOnRobotLevel(LevelVersion version) {
    path = writeRobotLevel(temporaryFolder(), version);
    start({path});
    ASSERT_TRUE(waitForWindows()) << process->standardError();
    first = settledMain();
    firstPanel = settledPanel();
}

bool ViewerSession::waitForWindows() {
    // On success the two windows are kept, and type(), key(), mainImage() and panelImage() all aim
    // at them.
    const auto windows = waitForViewer(display(), *process);
    if (!windows) return false;
    main = windows->main;
    panel = windows->panel;
    return true;
}

Image ViewerSession::mainImage() const { return grab(display(), main.window); }
Image ViewerSession::panelImage() const { return grab(display(), panel.window); }

namespace {

Image waitForImage(const std::function<Image()>& take,
                   const std::function<bool(const Image&)>& condition, const char* what) {
    // This sits outside the loop so that, on a time-out, the last picture read is returned along
    // with the failure.
    Image image;
    const bool held = waitFor([&] {
        image = take();
        return condition(image);
    });
    EXPECT_TRUE(held) << "never shown: " << what;
    return image;
}

Image settled(const std::function<Image()>& take) {
    Image last = take();
    // Counts consecutive read-backs equal to the one before; any difference resets it. Reads A, A,
    // B, B, B, B, B give 1, 0, 1, 2, 3, 4, which is settled. waitFor's result is ignored, so on a
    // time-out the last picture comes back without a failure.
    int quiet = 0;
    waitFor([&] {
        const Image now = take();
        quiet = now.differences(last) == 0 ? quiet + 1 : 0;
        last = now;
        return quiet >= 4;
    });
    return last;
}

}  // namespace

Image ViewerSession::waitForMain(const std::function<bool(const Image&)>& condition,
                                 const char* what) {
    return waitForImage([&] { return mainImage(); }, condition, what);
}

Image ViewerSession::waitForPanel(const std::function<bool(const Image&)>& condition,
                                  const char* what) {
    return waitForImage([&] { return panelImage(); }, condition, what);
}

bool ViewerSession::waitForMainChange(const Image& before, int x0, int y0, int x1, int y1) {
    // differences counts every pixel when the sizes differ, so a resized or unreadable window also
    // counts as changed. The default bounds of 1 << 20 are clamped to the whole image.
    return waitFor([&] { return mainImage().differences(before, x0, y0, x1, y1) > 0; });
}

bool ViewerSession::waitForPanelChange(const Image& before, int x0, int y0, int x1, int y1) {
    return waitFor([&] { return panelImage().differences(before, x0, y0, x1, y1) > 0; });
}

Image ViewerSession::settledMain() {
    return settled([&] { return mainImage(); });
}

Image ViewerSession::settledPanel() {
    return settled([&] { return panelImage(); });
}

std::string levelFileTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    // gtest allows only letters, digits and underscores in parameter names.
    for (char& c : name) c = c == '.' ? '_' : c;
    return name;
}

void ViewerSession::save(const Image& image, const std::string& name) const {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = std::string(info->test_suite_name()) + "." + info->name() + "-" + name;
    // Parameterised suites and tests carry '/' in their names (Generations/DemoLevels). Replacing
    // it keeps one flat file instead of subfolders.
    for (char& c : file) {
        if (c == '/') c = '_';
    }
    writePng(image, screenshotFolder() + "/" + file + ".png");
}

}  // namespace e2e
