// velkorin-demo-shot VIEWER LEVEL PNG: runs the viewer on LEVEL on a private X server, waits for
// its first frames, saves both windows (main above, control panel below) as one PNG, and ends
// the viewer with Esc. For showing the demo on a machine without a display.
#include <X11/keysym.h>

#include <cstdio>
#include <string>

#include "x_session.h"

int main(int argc, char** argv) {
    using namespace e2e;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s VIEWER LEVEL PNG\n", argv[0]);
        return 2;
    }
    XServer server;
    if (!server.started()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    Process viewer(server, argv[1], {argv[2]});
    const auto main = findWindow(server.display(), "Velkorin TR Mesh Viewer - ", true);
    const auto panel = findWindow(server.display(), "Mesh Controls");
    if (!main || !panel) {
        std::fprintf(stderr, "the viewer's windows did not appear\n%s",
                     viewer.standardError().c_str());
        return 1;
    }
    // No window manager places the main window: put it where it can be read back whole.
    XMoveWindow(server.display(), main->window, 0, 0);
    XSync(server.display(), False);
    Image shown;
    int quiet = 0;
    waitFor([&] {
        const Image now = stacked(grab(server.display(), main->window),
                                  grab(server.display(), panel->window));
        const bool same = now.width > 0 && now.differences(shown, 0, 0, now.width, now.height) == 0;
        quiet = same ? quiet + 1 : 0;
        shown = now;
        return quiet >= 10;
    });
    if (!writePng(shown, argv[3])) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    pressKeysym(server.display(), windowInfo(server.display(), main->window), XK_Escape);
    viewer.waitExit();
    return 0;
}
