// Keyboard and pointer input through the XTest extension, as a person at the server would give
// it. Relies on Xlib, XKB and libXtst.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "x_windows.h"

namespace xsession {

// Keys go to the window under the pointer, which is moved to the window's middle first.
void pressKeysym(Display* display, const WindowInfo& window, KeySym keysym);
// Each character as its key (Shift added where the character needs it); 27 is Esc.
void typeText(Display* display, const WindowInfo& window, const std::string& text);
// Pointer positions are in the window's own pixels.
void movePointer(Display* display, const WindowInfo& window, int x, int y);
void pressButton(Display* display, int button);
void releaseButton(Display* display, int button);
void click(Display* display, const WindowInfo& window, int x, int y, int button = 1);
// A left-button drag from one point to another in `steps` motion events.
void drag(Display* display, const WindowInfo& window, int fromX, int fromY, int toX, int toY,
          int steps);

// GLUT's popup menu, opened with the right button pressed at (x, y) of `window`; the button stays
// held. GLUT shows a menu's window where it last stood and moves it to the pointer after, so the
// menu is taken once it holds the pointer and has stood still a while. Nothing when no menu
// appeared within `timeout` (a window with no pixel on the screen has no menu to open).
std::optional<WindowInfo> openPopupMenu(Display* display, const WindowInfo& window, int x, int y,
                                        milliseconds timeout = kPatience);
// Opens the menu as above and releases the button over entry `entry` (from 1) of its
// `entryCount` rows of equal height; waits for the menu to close. False if no menu appeared.
bool chooseFromPopupMenu(Display* display, const WindowInfo& window, int x, int y, int entry,
                         int entryCount, milliseconds timeout = kPatience);

}  // namespace xsession
