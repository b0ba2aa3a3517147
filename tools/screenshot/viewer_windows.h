// The viewer's two windows on a private server: found by their titles, the main window placed
// where it can be read back whole, and waited for until each shows its first drawing.
// Relies on the window lookup and the read-back of this folder.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "image.h"
#include "x_windows.h"

namespace xsession {

struct ViewerWindows {
    WindowInfo main;   // "Velkorin TR Mesh Viewer - ...", 640 x 480 at (0, 0)
    WindowInfo panel;  // "Mesh Controls"
};

// The viewer's start-up background (grey) and the panel's background.
bool isGrey(Rgb p);
bool isPanelBackground(Rgb p);

// Waits for both windows, moves the main window to the screen's corner and waits until the main
// window has drawn its first frame at 640 x 480 and the panel its first picture. Gives up as soon
// as `viewer` has ended (a level it refused) instead of waiting out the time.
std::optional<ViewerWindows> waitForViewer(Display* display, Process& viewer);

}  // namespace xsession
