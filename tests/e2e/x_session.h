// End-to-end test support: a private X server per test, the real viewer binary started on it, and
// what a person does and sees there: windows found by title, keys and mouse through XTest, and the
// windows' pixels read back (and saved as PNG for a look).
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Polls `condition` every few milliseconds until it holds or `timeout` passes; true if it held.
bool waitFor(const std::function<bool()>& condition, milliseconds timeout = milliseconds(10000));

// An Xvfb server of its own (1280 x 1024, 24 bits) and a connection to it.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool started() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    const std::string& name() const { return name_; }  // ":N"

private:
    pid_t pid_ = -1;
    Display* display_ = nullptr;
    std::string name_;
};

// A program run on a server, its standard output and error kept in files.
class Process {
public:
    Process(const XServer& server, const std::string& program,
            const std::vector<std::string>& args);
    ~Process();  // ends the program if it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit code once the program has ended within `timeout`; -1 for a signal.
    std::optional<int> waitExit(milliseconds timeout = milliseconds(10000));
    bool running();
    std::string standardOutput() const;
    std::string standardError() const;

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::string directory_;
};

struct WindowInfo {
    Window window = 0;
    int x = 0, y = 0;  // position on the screen
    int width = 0, height = 0;
};

std::string windowTitle(Display* display, Window window);
// The mapped top-level window whose title equals `title` (or begins with it when `prefix`).
std::optional<WindowInfo> findWindow(Display* display, const std::string& title,
                                     bool prefix = false,
                                     milliseconds timeout = milliseconds(10000));
// Mapped override-redirect windows (GLUT's popup menus), top-level.
std::vector<WindowInfo> popupWindows(Display* display);
WindowInfo windowInfo(Display* display, Window window);

// Input through XTest. Keys go to the window under the pointer, which is moved there first.
void pressKeysym(Display* display, const WindowInfo& window, KeySym keysym);
void typeText(Display* display, const WindowInfo& window, const std::string& text);
void movePointer(Display* display, const WindowInfo& window, int x, int y);
void pressButton(Display* display, int button);
void releaseButton(Display* display, int button);
void click(Display* display, const WindowInfo& window, int x, int y, int button = 1);
// A left-button drag from one point to another in `steps` motion events.
void drag(Display* display, const WindowInfo& window, int fromX, int fromY, int toX, int toY,
          int steps);

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row by row from the top
    Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // Pixels of the rectangle (x0..x1-1, y0..y1-1) that satisfy `test`.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
    // Pixels that differ between two images of the same size within the rectangle.
    int differences(const Image& other, int x0, int y0, int x1, int y1) const;
    // Rightmost column (plus one) of the rectangle holding a pixel that passes `test`; x0 if none.
    int rightEdge(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
};

Image grab(Display* display, Window window);
// Writes an image as a PNG file (RGB, 8 bits).
bool writePng(const Image& image, const std::string& path);
// One image above the other (left-aligned, black behind), as the two windows stand on the screen.
Image stacked(const Image& top, const Image& bottom);

}  // namespace e2e
