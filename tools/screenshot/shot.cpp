// velkorin-shot VIEWER LEVEL PNG: runs the viewer on LEVEL on a private X server, waits for its
// first frames, saves both windows (main above, control panel below) as one PNG and ends the
// viewer with Esc. Shows the viewer on a machine without a display (scripts/demo.sh). Stopped by
// SIGTERM or SIGINT, it ends the viewer and the server and removes its scratch folder first.
#include <X11/keysym.h>

#include <cstdio>
#include <string>

#include "image.h"
#include "png_writer.h"
#include "stop_signals.h"
#include "viewer_windows.h"
#include "x_input.h"
#include "x_server.h"

namespace {

using namespace xsession;

// Everything that needs cleaning up lives in this scope, so that its destructors have run by the
// time main acts on a stop signal.
int takePicture(const char* viewerPath, const char* level, const char* png) {
    XServer server;
    if (stopSignal() != 0) return 1;
    if (!server.started()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    Process viewer(server, viewerPath, {level});
    const auto windows = waitForViewer(server.display(), viewer);
    if (stopSignal() != 0) return 1;
    if (!windows) {
        // A viewer that refused the level has said why on its standard error.
        if (const auto exitCode = viewer.waitExit(milliseconds(0))) {
            std::fprintf(stderr, "the viewer ended (exit code %d) before its windows appeared\n%s",
                         *exitCode, viewer.standardError().c_str());
        } else {
            std::fprintf(stderr, "the viewer's windows did not appear\n%s",
                         viewer.standardError().c_str());
        }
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
    if (stopSignal() != 0) return 1;
    if (!writePng(shown, png)) {
        std::fprintf(stderr, "cannot write %s\n", png);
        return 1;
    }
    pressKeysym(server.display(), windows->main, XK_Escape);
    viewer.waitExit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s VIEWER LEVEL PNG\n", argv[0]);
        return 2;
    }
    stopOnSignals();
    const int status = takePicture(argv[1], argv[2], argv[3]);
    if (stopSignal() != 0) endBySignal(stopSignal());
    return status;
}
