// Top-level windows of an X server found by title, GLUT's popup menus among them, and where a
// window stands on the screen. Relies on Xlib only.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "x_server.h"

namespace xsession {

struct WindowInfo {
    Window window = 0;
    int x = 0, y = 0;  // position on the screen
    int width = 0, height = 0;
};

std::string windowTitle(Display* display, Window window);
// The mapped top-level window whose title equals `title` (or begins with it when `prefix`).
std::optional<WindowInfo> findWindow(Display* display, const std::string& title,
                                     bool prefix = false, milliseconds timeout = kPatience);
// Mapped override-redirect windows (GLUT's popup menus), top-level.
std::vector<WindowInfo> popupWindows(Display* display);
WindowInfo windowInfo(Display* display, Window window);
// Asks a window's program to close it, as a window manager's close button does (a
// WM_DELETE_WINDOW message).
void askToClose(Display* display, Window window);

}  // namespace xsession
