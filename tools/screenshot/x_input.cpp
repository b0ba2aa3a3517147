// XTest key, button and motion events, each flushed with XSync so that it has reached the server
// before the caller goes on.
#include "x_input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace xsession {

void movePointer(Display* display, const WindowInfo& window, int x, int y) {
    // Window pixels become root coordinates by adding the window's stored position. A WindowInfo
    // taken before its window moved therefore aims at the old place.
    XTestFakeMotionEvent(display, DefaultScreen(display), window.x + x, window.y + y, CurrentTime);
    XSync(display, False);
}

void pressButton(Display* display, int button) {
    XTestFakeButtonEvent(display, unsigned(button), True, CurrentTime);
    XSync(display, False);
}

void releaseButton(Display* display, int button) {
    XTestFakeButtonEvent(display, unsigned(button), False, CurrentTime);
    XSync(display, False);
}

void click(Display* display, const WindowInfo& window, int x, int y, int button) {
    // Move, press and release in this order, each synced, so the press lands at the new position.
    movePointer(display, window, x, y);
    pressButton(display, button);
    releaseButton(display, button);
}

void drag(Display* display, const WindowInfo& window, int fromX, int fromY, int toX, int toY,
          int steps) {
    movePointer(display, window, fromX, fromY);
    pressButton(display, 1);
    // Integer steps from 1 to `steps` end exactly at (toX, toY): from 0 to 100 in 3 steps visits
    // 33, 66 and 100. With 0 steps only the press and the release at the start are sent.
    for (int i = 1; i <= steps; ++i) {
        movePointer(display, window, fromX + (toX - fromX) * i / steps,
                    fromY + (toY - fromY) * i / steps);
    }
    releaseButton(display, 1);
}

void pressKeysym(Display* display, const WindowInfo& window, KeySym keysym) {
    // Keys go to the window under the pointer, so the pointer is moved into this window first.
    movePointer(display, window, window.width / 2, window.height / 2);
    const KeyCode code = XKeysymToKeycode(display, keysym);
    // A keysym with no key in the current keymap sends no event at all.
    if (code == 0) return;
    // A symbol on the shifted level of its key needs Shift held.
    const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym &&
                         XkbKeycodeToKeysym(display, code, 0, 1) == keysym;
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    // Shift is pressed before and released after the key, so both the press and the release of the
    // key fall on the shifted level.
    if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
}

void typeText(Display* display, const WindowInfo& window, const std::string& text) {
    for (char c : text) {
        KeySym keysym;
        // Punctuation and Esc are mapped by their keysym names here. Other characters go through
        // XStringToKeysym, where a letter or digit is its own name: "a" gives XK_a.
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

namespace {

bool sameGeometry(const WindowInfo& a, const WindowInfo& b) {
    // Window identity and geometry alone; openPopupMenu uses this to notice when the menu stops
    // moving.
    return a.window == b.window && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height;
}

bool holdsPointer(Display* display, const WindowInfo& menu) {
    Window root = 0, child = 0;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY,
                  &mask);
    // A menu pushed back from the screen's edge may end just at the pointer.
    return x >= menu.x && x <= menu.x + menu.width && y >= menu.y && y <= menu.y + menu.height;
}

}  // namespace

std::optional<WindowInfo> openPopupMenu(Display* display, const WindowInfo& window, int x, int y,
                                        milliseconds timeout) {
    // How long the first popup's geometry must stay unchanged before it is taken as the menu.
    constexpr milliseconds kStill{120};
    movePointer(display, window, x, y);
    pressButton(display, 3);
    std::optional<WindowInfo> menu;
    WindowInfo last;
    Clock::time_point since = Clock::now();
    waitFor(
        [&] {
            const auto popups = popupWindows(display);
            // A missing menu, or one away from the pointer, clears `last`. The menu must then be
            // seen again at the pointer before its still time starts.
            if (popups.empty() || !holdsPointer(display, popups.front())) {
                last = WindowInfo{};
                return false;
            }
            // Any change of window or geometry restarts the clock. A menu that moved at 0 ms and
            // is unchanged at 130 ms is returned.
            if (!sameGeometry(popups.front(), last)) {
                last = popups.front();
                since = Clock::now();
                return false;
            }
            if (Clock::now() - since < kStill) return false;
            menu = last;
            return true;
        },
        timeout);
    return menu;
}

bool chooseFromPopupMenu(Display* display, const WindowInfo& window, int x, int y, int entry,
                         int entryCount, milliseconds timeout) {
    const std::optional<WindowInfo> menu = openPopupMenu(display, window, x, y, timeout);
    if (menu) {
        // Aims at the middle of the row. Entry 2 of 4 in a 100-pixel menu gives y = 100 x 3 / 8 =
        // 37.
        movePointer(display, *menu, menu->width / 2,
                    menu->height * (2 * entry - 1) / (2 * entryCount));
    }
    // The button is released even without a menu, so it never stays held after a failure.
    releaseButton(display, 3);
    // The menu has closed once no viewable override-redirect window is left. This wait's own
    // result is not used.
    waitFor([&] { return popupWindows(display).empty(); }, timeout);
    return menu.has_value();
}

}  // namespace xsession
