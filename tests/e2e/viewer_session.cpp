// The end-to-end fixture over x_session: one private server per test, the viewer binary on it,
// waits for windows and pixels with time-outs, and screenshots kept for a look.
#include "viewer_session.h"

#include <sys/stat.h>

namespace e2e {

std::string viewerBinary() { return VELKORIN_BINARY; }

std::string screenshotFolder() {
    mkdir(VELKORIN_SCREENSHOTS, 0755);
    return VELKORIN_SCREENSHOTS;
}

bool isGrey(Rgb p) { return p.r >= 126 && p.r <= 129 && p.g == p.r && p.b == p.r; }
bool isWhite(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }

void ViewerSession::SetUp() {
    server = std::make_unique<XServer>();
    ASSERT_TRUE(server->started()) << "Xvfb did not start";
}

void ViewerSession::TearDown() {
    process.reset();
    server.reset();
}

void ViewerSession::start(const std::vector<std::string>& args) {
    process = std::make_unique<Process>(*server, viewerBinary(), args);
}

bool ViewerSession::waitForWindows() {
    const auto mainWindow = findWindow(display(), "Velkorin TR Mesh Viewer - ", true);
    const auto panelWindow = findWindow(display(), "Mesh Controls");
    if (!mainWindow || !panelWindow) return false;
    main = *mainWindow;
    panel = *panelWindow;
    // GLUT leaves placing the main window to the window manager; there is none on the test
    // server, and the window would sit at (-1, -1), a pixel off the screen, where it cannot be
    // read back. Move it as a window manager would.
    XMoveWindow(display(), main.window, 0, 0);
    XSync(display(), False);
    // The first frame clears to grey; before it the window holds nothing drawn.
    return waitFor([&] {
        main = windowInfo(display(), main.window);
        if (main.width != 640 || main.height != 480) return false;
        const Image image = mainImage();
        return image.width > 0 && isGrey(image.at(2, image.height - 3));
    });
}

Image ViewerSession::mainImage() const { return grab(display(), main.window); }
Image ViewerSession::panelImage() const { return grab(display(), panel.window); }

bool ViewerSession::waitForMainChange(const Image& before, int x0, int y0, int x1, int y1) {
    return waitFor([&] { return mainImage().differences(before, x0, y0, x1, y1) > 0; });
}

bool ViewerSession::waitForPanelChange(const Image& before, int x0, int y0, int x1, int y1) {
    return waitFor([&] { return panelImage().differences(before, x0, y0, x1, y1) > 0; });
}

namespace {

Image settled(const std::function<Image()>& take) {
    Image last = take();
    int quiet = 0;
    waitFor([&] {
        const Image now = take();
        quiet = now.differences(last, 0, 0, now.width, now.height) == 0 ? quiet + 1 : 0;
        last = now;
        return quiet >= 4;
    });
    return last;
}

}  // namespace

Image ViewerSession::settledMain() {
    return settled([&] { return mainImage(); });
}

Image ViewerSession::settledPanel() {
    return settled([&] { return panelImage(); });
}

void ViewerSession::save(const Image& image, const std::string& name) const {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = std::string(info->test_suite_name()) + "." + info->name() + "-" + name;
    for (char& c : file) {
        if (c == '/') c = '_';
    }
    writePng(image, screenshotFolder() + "/" + file + ".png");
}

}  // namespace e2e
