// Private Xvfb servers, child processes, window lookup by title, XTest input, XGetImage read-back
// and a small PNG writer (zlib), for the end-to-end tests of the viewer binary.
#include "x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

// The condition is tried before the clock is read, so a zero time-out still evaluates it once.
// findObjects(milliseconds(0)) and running() rely on this. A wait can overrun by one call plus one
// 15 ms sleep.
bool waitFor(const std::function<bool()>& condition, milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (true) {
        if (condition()) return true;
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(milliseconds(15));
    }
}

// ---- the server ---------------------------------------------------------------------------------

namespace {

// Requests on windows that have just gone away (a viewer that ended) are no reason to stop.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XServer::XServer() {
    // The handler is installed process-wide before any display is opened, and it stays for later
    // connections too.
    XSetErrorHandler(ignoreXErrors);
    int fds[2];
    if (pipe(fds) != 0) return;
    // The child execs Xvfb with -displayfd. Xvfb picks a free display number and writes it with a
    // newline to the pipe once it accepts connections, so no number is fixed in advance.
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 1);
        dup2(devnull, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // This is reached only if exec fails; the parent then reads end-of-file and gives up.
        _exit(127);
    }
    // The parent closes its write end, so an Xvfb that dies without writing gives read() 0 and
    // ends the loop instead of leaving it to poll until the deadline.
    close(fds[1]);
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    const auto end = Clock::now() + milliseconds(15000);
    // Reads in 100 ms polls for up to 15 s, until a whole line has arrived.
    while (Clock::now() < end && number.find('\n') == std::string::npos) {
        if (poll(&waiting, 1, 100) <= 0) continue;
        char buffer[32];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        number.append(buffer, size_t(got));
    }
    close(fds[0]);
    // Without a newline, name_ stays empty and display_ is never opened.
    if (number.find('\n') == std::string::npos) return;
    // For example "1\n" from Xvfb becomes ":1".
    name_ = ":" + number.substr(0, number.find('\n'));
    display_ = XOpenDisplay(name_.c_str());
}

XServer::~XServer() {
    // The connection is closed before the server is terminated, then the server is reaped so it is
    // gone before the next test's server starts.
    if (display_ != nullptr) XCloseDisplay(display_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

// ---- programs -----------------------------------------------------------------------------------

Process::Process(const XServer& server, const std::string& program,
                 const std::vector<std::string>& args) {
    // mkdtemp rewrites the X's in place, giving each process its own folder for captured output.
    char pattern[] = "/tmp/velkorin-e2e-XXXXXX";
    if (mkdtemp(pattern) != nullptr) directory_ = pattern;
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open((directory_ + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((directory_ + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // The viewer sees only the private server. LIBGL_ALWAYS_SOFTWARE makes Mesa render in
        // software.
        setenv("DISPLAY", server.name().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        std::vector<char*> argv;
        // argv[0] is the program path. execv does no PATH search, so program must be a path.
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // An exec failure shows up as exit code 127 in waitExit.
        _exit(127);
    }
}

Process::~Process() {
    // Only a child whose exit was not yet collected is killed. A reaped pid cannot be waited on
    // again.
    if (pid_ > 0 && !exitCode_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // The captured output disappears with the object, so tests must read it before the Process is
    // destroyed.
    if (!directory_.empty()) {
        std::remove((directory_ + "/stdout").c_str());
        std::remove((directory_ + "/stderr").c_str());
        rmdir(directory_.c_str());
    }
}

std::optional<int> Process::waitExit(milliseconds timeout) {
    // The code is cached, because once waitpid has reaped the child, a second waitpid would fail.
    if (exitCode_) return exitCode_;
    waitFor(
        [&] {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
            // A death by signal is reported as -1. On a time-out exitCode_ stays empty.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        },
        timeout);
    return exitCode_;
}

// The zero time-out makes this one non-blocking waitpid.
bool Process::running() { return !waitExit(milliseconds(0)).has_value(); }

namespace {

std::string fileText(const std::string& path) {
    // A missing file gives an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

std::string Process::standardOutput() const { return fileText(directory_ + "/stdout"); }
std::string Process::standardError() const { return fileText(directory_ + "/stderr"); }

// ---- windows ------------------------------------------------------------------------------------

std::string windowTitle(Display* display, Window window) {
    char* name = nullptr;
    std::string title;
    // An unset WM_NAME gives an empty title.
    if (XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

WindowInfo windowInfo(Display* display, Window window) {
    WindowInfo info;
    info.window = window;
    XWindowAttributes attributes;
    // When the window has gone, only the window field is filled in.
    if (!XGetWindowAttributes(display, window, &attributes)) return info;
    Window child;
    // Translating the origin to the root gives screen coordinates, which movePointer adds to
    // window-relative positions.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &info.x, &info.y,
                          &child);
    info.width = attributes.width;
    info.height = attributes.height;
    return info;
}

namespace {

std::vector<Window> topLevelWindows(Display* display) {
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    // Only the root's direct children are returned, bottom-most first, as XQueryTree orders them.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        windows.assign(children, children + count);
        if (children != nullptr) XFree(children);
    }
    return windows;
}

bool viewable(Display* display, Window window, bool* overrideRedirect = nullptr) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    if (overrideRedirect != nullptr) *overrideRedirect = attributes.override_redirect;
    // IsViewable needs the window and every ancestor mapped, so an unmapped window with a matching
    // title is skipped.
    return attributes.map_state == IsViewable;
}

}  // namespace

std::optional<WindowInfo> findWindow(Display* display, const std::string& title, bool prefix,
                                     milliseconds timeout) {
    std::optional<WindowInfo> found;
    waitFor(
        [&] {
            for (Window window : topLevelWindows(display)) {
                const std::string name = windowTitle(display, window);
                // rfind(title, 0) == 0 is a starts-with test. The first match in stacking order
                // wins.
                const bool matches = prefix ? name.rfind(title, 0) == 0 : name == title;
                if (matches && viewable(display, window)) {
                    found = windowInfo(display, window);
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

std::vector<WindowInfo> popupWindows(Display* display) {
    std::vector<WindowInfo> popups;
    for (Window window : topLevelWindows(display)) {
        bool overrideRedirect = false;
        // Only mapped override-redirect windows are collected, the kind popup menus use.
        if (viewable(display, window, &overrideRedirect) && overrideRedirect) {
            popups.push_back(windowInfo(display, window));
        }
    }
    return popups;
}

// ---- input --------------------------------------------------------------------------------------

void movePointer(Display* display, const WindowInfo& window, int x, int y) {
    // The fake motion is in screen coordinates. XSync makes the server handle it before the next
    // event is sent.
    XTestFakeMotionEvent(display, DefaultScreen(display), window.x + x, window.y + y, CurrentTime);
    XSync(display, False);
}

void pressButton(Display* display, int button) {
    // The press lands wherever the pointer currently is.
    XTestFakeButtonEvent(display, unsigned(button), True, CurrentTime);
    XSync(display, False);
}

void releaseButton(Display* display, int button) {
    XTestFakeButtonEvent(display, unsigned(button), False, CurrentTime);
    XSync(display, False);
}

void click(Display* display, const WindowInfo& window, int x, int y, int button) {
    movePointer(display, window, x, y);
    pressButton(display, button);
    releaseButton(display, button);
}

void drag(Display* display, const WindowInfo& window, int fromX, int fromY, int toX, int toY,
          int steps) {
    movePointer(display, window, fromX, fromY);
    pressButton(display, 1);
    for (int i = 1; i <= steps; ++i) {
        // Integer steps land exactly on the target at the last step. From (0, 0) to (10, 0) in 3
        // steps gives x = 3, 6, 10.
        movePointer(display, window, fromX + (toX - fromX) * i / steps,
                    fromY + (toY - fromY) * i / steps);
    }
    releaseButton(display, 1);
}

void pressKeysym(Display* display, const WindowInfo& window, KeySym keysym) {
    // The key is sent with the pointer over the middle of the target window.
    movePointer(display, window, window.width / 2, window.height / 2);
    const KeyCode code = XKeysymToKeycode(display, keysym);
    // A keysym with no key in the current map is dropped without a press.
    if (code == 0) return;
    // A symbol on the shifted level of its key needs Shift held.
    const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym &&
                         XkbKeycodeToKeysym(display, code, 0, 1) == keysym;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
}

void typeText(Display* display, const WindowInfo& window, const std::string& text) {
    for (char c : text) {
        KeySym keysym;
        // These characters are not their own keysym names. Letters and digits go through
        // XStringToKeysym by themselves, and character 27 is Escape.
        switch (c) {
            case ' ': keysym = XK_space; break;
            case '+': keysym = XK_plus; break;
            case '-': keysym = XK_minus; break;
            case '*': keysym = XK_asterisk; break;
            case '/': keysym = XK_slash; break;
            case '.': keysym = XK_period; break;
            case '`': keysym = XK_grave; break;
            case '=': keysym = XK_equal; break;
            case 27: keysym = XK_Escape; break;
            default: keysym = XStringToKeysym(std::string(1, c).c_str()); break;
        }
        pressKeysym(display, window, keysym);
    }
}

// ---- pixels -------------------------------------------------------------------------------------

int Image::count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
    int n = 0;
    // The rectangle is clamped to the image, so an empty image or an out-of-range area counts 0.
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += test(at(x, y)) ? 1 : 0;
    }
    return n;
}

int Image::differences(const Image& other, int x0, int y0, int x1, int y1) const {
    // Two images of different sizes count as wholly different: a 640 x 480 against an empty one
    // gives 307200.
    if (other.width != width || other.height != height) return width * height;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += at(x, y) != other.at(x, y);
    }
    return n;
}

int Image::rightEdge(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
    // Returns one past the rightmost matching column, or x0 when nothing matches. Matches at
    // columns 10 and 152 give 153.
    int edge = x0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            if (test(at(x, y)) && x + 1 > edge) edge = x + 1;
        }
    }
    return edge;
}

Image grab(Display* display, Window window) {
    Image image;
    XWindowAttributes attributes;
    // A failed read returns a 0 x 0 image, which differences treats as a size change against any
    // real picture.
    if (!XGetWindowAttributes(display, window, &attributes)) return image;
    XImage* x = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                          unsigned(attributes.height), AllPlanes, ZPixmap);
    if (x == nullptr) return image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int col = 0; col < image.width; ++col) {
            // Channels are taken by fixed shifts of 16, 8 and 0 after masking. A pixel 0x3355AA
            // gives (0x33, 0x55, 0xAA).
            const unsigned long p = XGetPixel(x, col, y);
            image.pixels[size_t(y) * image.width + col] =
                Rgb{uint8_t((p & x->red_mask) >> 16), uint8_t((p & x->green_mask) >> 8),
                    uint8_t(p & x->blue_mask)};
        }
    }
    XDestroyImage(x);
    return image;
}

Image stacked(const Image& top, const Image& bottom) {
    Image out;
    // The narrower image leaves black to its right.
    out.width = std::max(top.width, bottom.width);
    out.height = top.height + bottom.height;
    out.pixels.assign(size_t(out.width) * out.height, Rgb{0, 0, 0});
    for (int y = 0; y < top.height; ++y) {
        for (int x = 0; x < top.width; ++x) out.pixels[size_t(y) * out.width + x] = top.at(x, y);
    }
    for (int y = 0; y < bottom.height; ++y) {
        for (int x = 0; x < bottom.width; ++x) {
            out.pixels[size_t(top.height + y) * out.width + x] = bottom.at(x, y);
        }
    }
    return out;
}

namespace {

void putBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
    // PNG stores its integers most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(value >> shift));
}

void putChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
    // A chunk's length covers the data only, while the CRC covers the type and the data, as PNG
    // requires.
    putBigEndian(file, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    putBigEndian(file, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

}  // namespace

bool writePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> raw;
    // Each row is one filter byte plus three bytes per pixel: 1921 bytes for a row 640 wide.
    raw.reserve(size_t(image.height) * (image.width * 3 + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = image.at(x, y);
            raw.insert(raw.end(), {p.r, p.g, p.b});
        }
    }
    // compressBound gives the worst-case size. compress writes the zlib stream that IDAT carries,
    // and the buffer is then cut to its real length.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), uLong(raw.size())) != Z_OK) return false;
    packed.resize(packedSize);

    // The fixed eight-byte PNG signature.
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, uint32_t(image.width));
    putBigEndian(header, uint32_t(image.height));
    // The five bytes are bit depth 8, colour type 2 (truecolour), and compression, filter and
    // interlace methods 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // False if the file could not be opened or the write failed.
    return bool(out);
}

}  // namespace e2e
