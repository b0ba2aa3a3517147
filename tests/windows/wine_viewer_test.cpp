// The Windows viewer under Wine, driven from Linux with real X input on the display that Wine's
// programs share ($DISPLAY; the Windows stage of the test command starts it): each demo level that
// the Linux build wrote opens from a folder and a name outside ASCII given as a Windows path, its
// first frame matches the Linux viewer's within a small tolerance, keys E and P write the files
// that the Linux viewer writes (the same glTF bytes, a picture within the tolerance), and Esc ends
// it with 0. Started as the desktop starts it, the viewer asks for a level in the open-file dialog
// and ends when that is cancelled, and shows a level it refuses in a message box. Run by the
// Windows build's ctest, which names its programs in VELKORIN_WINDOWS_VIEWER and
// VELKORIN_DESKTOP_START.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "e2e_levels.h"
#include "export/png.h"
#include "image.h"
#include "png_writer.h"
#include "viewer_windows.h"
#include "x_input.h"
#include "x_server.h"
#include "x_windows.h"

namespace {

using namespace xsession;
namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string wine() {
    const std::string named = environment("WINE");
    return named.empty() ? "/usr/bin/wine" : named;
}

// Wine's drive Z: is the Linux root.
std::string windowsPath(const std::string& path) {
    std::string result = "Z:" + path;
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pixels of the rectangle (x0..x1-1, y0..y1-1) whose colours differ by more than a little in a
// channel between two pictures of the same size.
int pixelsApart(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height) return (x1 - x0) * (y1 - y0) + 1;
    constexpr int kTolerance = 24;
    int apart = 0;
    for (int y = y0; y < std::min(y1, a.height); ++y) {
        for (int x = x0; x < std::min(x1, a.width); ++x) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            if (std::abs(p.r - q.r) > kTolerance || std::abs(p.g - q.g) > kTolerance ||
                std::abs(p.b - q.b) > kTolerance)
                ++apart;
        }
    }
    return apart;
}

// Both viewers draw through Mesa's llvmpipe, but Windows' GLU (Wine's) makes the mipmaps of the
// texture pages in its own way, so textured faces seen small may differ a little; the overlay's
// text (its top left corner) and everything else must match.
void expectLooksAlike(const Image& windows, const Image& linux, const char* what) {
    ASSERT_EQ(windows.width, 640) << what;
    ASSERT_EQ(windows.height, 480) << what;
    EXPECT_LE(pixelsApart(windows, linux, 0, 0, 400, 110), 10) << what << ": the overlay differs";
    EXPECT_LT(pixelsApart(windows, linux, 0, 0, 640, 480), 640 * 480 / 100) << what;
}

// A picture that a PNG file holds, as an Image; empty when it cannot be read.
Image pngImage(const fs::path& path) {
    const std::string bytes = slurp(path);
    std::vector<uint8_t> rgba;
    Image image;
    if (!decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), rgba,
                   image.width, image.height))
        return Image();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) image.pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2]});
    return image;
}

// The same picture a few read-backs in a row.
Image settled(Display* display, Window window) {
    Image last = grab(display, window);
    int quiet = 0;
    waitFor([&] {
        const Image now = grab(display, window);
        quiet = now.differences(last) == 0 ? quiet + 1 : 0;
        last = now;
        return quiet >= 4;
    });
    return last;
}

// Wine draws a window's frame itself (its windows are not managed): the main window's 640 x 480
// view is the child X window in which the GL context draws.
std::optional<WindowInfo> viewOf(Display* display, const WindowInfo& frame) {
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<WindowInfo> view;
    if (XQueryTree(display, frame.window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            const WindowInfo child = windowInfo(display, children[i]);
            if (child.width == 640 && child.height == 480) view = child;
        }
        if (children != nullptr) XFree(children);
    }
    return view;
}

bool waitForFiles(const fs::path& folder, size_t count) {
    return waitFor([&] {
        size_t found = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // A file still being written has a temporary name beside its own.
            if (entry.path().extension() != ".glb" && entry.path().extension() != ".png")
                return false;
            ++found;
        }
        return found == count;
    });
}

class WineViewer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(environment("DISPLAY").empty()) << "no DISPLAY: run by the Windows stage";
        viewer = environment("VELKORIN_WINDOWS_VIEWER");
        desktopStart = environment("VELKORIN_DESKTOP_START");
        ASSERT_TRUE(fs::exists(viewer)) << "VELKORIN_WINDOWS_VIEWER: " << viewer;
        server = std::make_unique<XServer>(environment("DISPLAY"));
        ASSERT_TRUE(server->started());
        scratch = fs::path(e2e::temporaryFolder()) /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(scratch / "Ünïcödé levels");
        startedIn = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(startedIn);
        // Ending wine's process of a program does not end the Windows process it runs: a test
        // that failed half-way ends every viewer still running, so that none is in the next's way.
        if (HasFailure()) {
            Process(*server, wine(), {"taskkill", "/F", "/IM", "velkorin.exe"}).waitExit();
        }
        server.reset();
    }

    // The program runs in `folder`, where keys E and P write.
    std::unique_ptr<Process> startIn(const fs::path& folder, const std::string& program,
                                     const std::vector<std::string>& args) {
        fs::create_directories(folder);
        fs::current_path(folder);
        return std::make_unique<Process>(*server, program, args);
    }

    // Waits until the prober has reported a line that begins with `prefix`, and returns it.
    std::string waitForReport(Process& probe, const std::string& prefix) {
        std::string found;
        waitFor([&] {
            std::istringstream lines(probe.standardOutput());
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind(prefix, 0) == 0) {
                    found = line;
                    return true;
                }
            }
            return !probe.running();
        });
        return found;
    }

    // Answers a dialog with a key, after a click on its caption (which Wine draws) that makes it
    // the active window; again while the program runs on, since a dialog that has only just
    // appeared may not take input yet.
    void answer(Process& program, const WindowInfo& dialog, KeySym key) {
        waitFor([&] {
            click(display(), dialog, dialog.width / 2, 8);
            pressKeysym(display(), dialog, key);
            return program.waitExit(milliseconds(1500)).has_value();
        });
    }

    void save(const Image& image, const std::string& name) {
        const fs::path folder = fs::path(viewer).parent_path() / "wine-screenshots";
        fs::create_directories(folder);
        writePng(image, (folder / (name + ".png")).string());
    }

    bool waitForChange(Window window, const Image& before) {
        return waitFor([&] { return grab(display(), window).differences(before) > 0; });
    }

    Display* display() const { return server->display(); }

    std::string viewer;
    std::string desktopStart;
    std::unique_ptr<XServer> server;
    fs::path scratch;
    fs::path startedIn;
};

// Every level file that the Linux build's demo folder holds: one per generation.
std::vector<std::string> demoLevels() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(VELKORIN_DEMO_DIR))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WineViewerLevel : public WineViewer, public ::testing::WithParamInterface<std::string> {};

TEST_P(WineViewerLevel, OpensLooksAsOnLinuxWritesItsFilesAndEndsWithEsc) {
    const fs::path level = scratch / "Ünïcödé levels" / ("Lära " + GetParam());
    fs::copy_file(fs::path(VELKORIN_DEMO_DIR) / GetParam(), level);

    // The Linux viewer: its first frame, and the files of E and P.
    auto linux = startIn(scratch / "linux", VELKORIN_BINARY, {level.string()});
    const auto linuxWindows = waitForViewer(display(), *linux);
    ASSERT_TRUE(linuxWindows) << linux->standardError();
    const Image linuxFrame = settled(display(), linuxWindows->main.window);
    pressKeysym(display(), linuxWindows->main, XK_e);
    ASSERT_TRUE(waitForFiles(scratch / "linux", 1));
    // Key P draws the frame again: once the status line of E has been shown, without it.
    ASSERT_TRUE(waitForChange(linuxWindows->main.window, linuxFrame));
    pressKeysym(display(), linuxWindows->main, XK_p);
    ASSERT_TRUE(waitForFiles(scratch / "linux", 2));
    pressKeysym(display(), linuxWindows->main, XK_Escape);
    ASSERT_EQ(linux->waitExit(), 0);

    // The Windows viewer, given the level as a Windows path.
    auto windows = startIn(scratch / "windows", wine(), {viewer, windowsPath(level.string())});
    // The title names the level as it was given, whatever its characters.
    const auto frame =
        findWindow(display(), "Velkorin TR Mesh Viewer - " + windowsPath(level.string()), true);
    ASSERT_TRUE(frame) << windows->standardError();
    ASSERT_TRUE(findWindow(display(), "Mesh Controls"));
    std::optional<WindowInfo> view;
    ASSERT_TRUE(waitFor([&] { return (view = viewOf(display(), *frame)).has_value(); }));
    // Its first drawing at full size: the start-up grey in the four corners and in most of the
    // picture (while GLUT's first size gives way to 640 x 480, the view shows a part drawn small).
    ASSERT_TRUE(waitFor([&] {
        const Image image = grab(display(), view->window);
        return image.width == 640 && image.height == 480 && isGrey(image.at(2, 2)) &&
               isGrey(image.at(637, 2)) && isGrey(image.at(2, 477)) && isGrey(image.at(637, 477)) &&
               image.count(0, 0, 640, 480, isGrey) > 640 * 480 / 2;
    }));
    const Image windowsFrame = settled(display(), view->window);
    save(linuxFrame, GetParam() + "-linux");
    save(windowsFrame, GetParam() + "-windows");
    expectLooksAlike(windowsFrame, linuxFrame, "the first frame");

    // Keys go to Wine's active window: a click into the view makes it so.
    click(display(), *view, 320, 240);
    pressKeysym(display(), *view, XK_e);
    ASSERT_TRUE(waitForFiles(scratch / "windows", 1));
    ASSERT_TRUE(waitForChange(view->window, windowsFrame));
    pressKeysym(display(), *view, XK_p);
    ASSERT_TRUE(waitForFiles(scratch / "windows", 2));
    pressKeysym(display(), *view, XK_Escape);
    EXPECT_EQ(windows->waitExit(), 0) << windows->standardError();

    // Moveable 0 of every demo level is the object the generations name Lara.
    const std::string stem = "Lära " + fs::path(GetParam()).stem().string() + "-moveable0-lara";
    const fs::path glb = fs::path(stem + ".glb"), png = fs::path(stem + ".png");
    ASSERT_TRUE(fs::exists(scratch / "windows" / glb)) << "no " << glb;
    EXPECT_EQ(slurp(scratch / "windows" / glb), slurp(scratch / "linux" / glb));
    const Image windowsPicture = pngImage(scratch / "windows" / png);
    const Image linuxPicture = pngImage(scratch / "linux" / png);
    save(linuxPicture, GetParam() + "-linux-key-p");
    save(windowsPicture, GetParam() + "-windows-key-p");
    expectLooksAlike(windowsPicture, linuxPicture, "the picture of key P");
}

INSTANTIATE_TEST_SUITE_P(DemoLevels, WineViewerLevel, ::testing::ValuesIn(demoLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(WineViewer, StartedWithoutALevelAsksForOneAndEndsWhenCancelled) {
    auto probe = startIn(scratch, wine(), {desktopStart, windowsPath(viewer)});
    const std::string dialog = waitForReport(*probe, "dialog ");
    ASSERT_EQ(dialog, "dialog Velkorin: open a level") << probe->standardOutput();
    const auto window = findWindow(display(), "Velkorin: open a level");
    ASSERT_TRUE(window);
    answer(*probe, *window, XK_Escape);
    EXPECT_EQ(probe->waitExit(), 0) << probe->standardOutput();
    EXPECT_NE(probe->standardOutput().find("\nexit 0\n"), std::string::npos);
    // It asked before opening any window of its own.
    EXPECT_FALSE(findWindow(display(), "Mesh Controls", false, milliseconds(0)));
}

TEST_F(WineViewer, RefusedLevelWithoutAConsoleIsShownInAMessageBox) {
    const fs::path level = scratch / "Ünïcödé levels" / "kein Level.tr2";
    std::ofstream(level, std::ios::binary) << "This is a text, not a level file.\n";
    // What the Linux viewer writes on its standard error, and how it ends.
    auto linux = startIn(scratch, VELKORIN_BINARY, {level.string()});
    const std::optional<int> linuxExit = linux->waitExit();
    ASSERT_TRUE(linuxExit);
    std::string refusal = linux->standardError();
    ASSERT_FALSE(refusal.empty());
    refusal = refusal.substr(0, refusal.find('\n'));
    const size_t at = refusal.find(level.string());
    if (at != std::string::npos) refusal.replace(at, level.string().size(), windowsPath(level.string()));

    auto probe = startIn(scratch, wine(), {desktopStart, windowsPath(viewer), windowsPath(level.string())});
    const std::string dialog = waitForReport(*probe, "dialog ");
    ASSERT_EQ(dialog, "dialog Velkorin") << probe->standardOutput();
    EXPECT_NE(waitForReport(*probe, "text " + refusal), "") << probe->standardOutput();
    const auto box = findWindow(display(), "Velkorin");
    ASSERT_TRUE(box);
    answer(*probe, *box, XK_Return);
    EXPECT_EQ(probe->waitExit(), *linuxExit) << probe->standardOutput();
}

}  // namespace
