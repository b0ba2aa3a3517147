// Keyboard and pointer input through the XTest extension, as a person at the server would give
// it. Relies on Xlib, XKB and libXtst.
#pragma once

#include <X11/Xlib.h>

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

}  // namespace xsession
