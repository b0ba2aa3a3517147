// velkorin-shot VIEWER LEVEL PNG: runs the viewer on LEVEL on a private X server, waits for its
// first frames, saves both windows (main above, control panel below) as one PNG and ends the
// viewer with Esc. Shows the viewer on a machine without a display (scripts/demo.sh).
#include <X11/keysym.h>

#include <cstdio>
#include <string>

#include "image.h"
#include "png_writer.h"
#include "viewer_windows.h"
#include "x_input.h"
#include "x_server.h"

int main(int argc, char** argv) {
    using namespace xsession;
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
    const auto windows = waitForViewer(server.display());
    if (!windows) {
        std::fprintf(stderr, "the viewer's windows did not appear\n%s",
                     viewer.standardError().c_str());
        return 1;
    }
    // Both windows are drawn; a few unchanged read-backs in a row make sure no later frame (the
    // one after a reshape, say) is still on its way.
    Image shown;
    int quiet = 0;
    waitFor([&] {
        const Image now = stacked(grab(server.display(), windows->main.window),
                                  grab(server.display(), windows->panel.window));
        quiet = now.differences(shown) == 0 ? quiet + 1 : 0;
        shown = now;
        return quiet >= 10;
    });
    if (!writePng(shown, argv[3])) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    pressKeysym(server.display(), windows->main, XK_Escape);
    viewer.waitExit();
    return 0;
}
