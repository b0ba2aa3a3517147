// Start-up of the viewer seen from outside: titles, size and the first pixels of each window.
#include "viewer_windows.h"

namespace xsession {

bool isGrey(Rgb p) { return p.r >= 126 && p.r <= 129 && p.g == p.r && p.b == p.r; }
bool isPanelBackground(Rgb p) { return p == Rgb{214, 214, 214}; }

std::optional<ViewerWindows> waitForViewer(Display* display, Process& viewer) {
    std::optional<WindowInfo> main, panel;
    waitFor([&] {
        if (!main) main = findWindow(display, "Velkorin TR Mesh Viewer - ", true, milliseconds(0));
        if (!panel) panel = findWindow(display, "Mesh Controls", false, milliseconds(0));
        return (main && panel) || !viewer.running();
    });
    if (!main || !panel) return std::nullopt;
    ViewerWindows windows{*main, *panel};
    // GLUT leaves placing the main window to the window manager; with none on a private server it
    // would sit at (-1, -1), a pixel off the screen, where it cannot be read back. Move it as a
    // window manager would.
    XMoveWindow(display, windows.main.window, 0, 0);
    XSync(display, False);
    // A window holds nothing drawn before its first display: wait for the main window's grey
    // clear at full size and for the panel's background.
    bool drawn = false;
    waitFor([&] {
        if (!viewer.running()) return true;
        windows.main = windowInfo(display, windows.main.window);
        if (windows.main.width != 640 || windows.main.height != 480) return false;
        const Image main = grab(display, windows.main.window);
        const Image panel = grab(display, windows.panel.window);
        drawn = main.count(0, 0, main.width, main.height, isGrey) > main.width * main.height / 4 &&
                panel.count(0, 0, panel.width, panel.height, isPanelBackground) >
                    panel.width * panel.height / 4;
        return drawn;
    });
    if (!drawn) return std::nullopt;
    return windows;
}

}  // namespace xsession
