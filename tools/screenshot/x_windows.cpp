// Window lookup over XQueryTree of the root window, titles through _NET_WM_NAME or XFetchName,
// positions through XTranslateCoordinates.
#include "x_windows.h"

namespace xsession {

std::string windowTitle(Display* display, Window window) {
    std::string title;
    // The UTF-8 title where the program sets one (Wine does, and its WM_NAME of a title outside
    // Latin-1 is compound text, which XFetchName does not give).
    const Atom utf8Title = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so at most 4096 bytes of title are read.
    if (XGetWindowProperty(display, window, utf8Title, 0, 1024, False, utf8String, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        // Only an 8-bit UTF8_STRING property is taken. Any other result leaves the title empty and
        // moves on to WM_NAME.
        if (type == utf8String && format == 8) title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        // An empty UTF-8 title also falls back to WM_NAME.
        if (!title.empty()) return title;
    }
    char* name = nullptr;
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
    // On failure only `window` is filled in, and the position and size keep their initial values.
    if (!XGetWindowAttributes(display, window, &attributes)) return info;
    Window child;
    // The window's origin is translated into root coordinates, so the offsets of any parent it
    // sits in are included.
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
    // Only direct children of the root are listed, in XQueryTree's bottom-to-top stacking order. A
    // failed query gives an empty list.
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
    // IsViewable needs the window and every ancestor mapped, not just the window itself.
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
                // rfind(title, 0) == 0 tests whether the name begins with `title`: "Velkorin TR
                // Mesh Viewer - x" matches the prefix "Velkorin TR Mesh Viewer - ".
                const bool matches = prefix ? name.rfind(title, 0) == 0 : name == title;
                // The first viewable match in stacking order is taken; with a zero timeout the
                // tree is scanned exactly once.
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

void askToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // This is the WM_DELETE_WINDOW protocol message a window manager sends for a close button. An
    // empty event mask delivers it to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

std::vector<WindowInfo> popupWindows(Display* display) {
    std::vector<WindowInfo> popups;
    for (Window window : topLevelWindows(display)) {
        bool overrideRedirect = false;
        // Override-redirect windows bypass the window manager, as popup menus do, and only
        // viewable ones are listed.
        if (viewable(display, window, &overrideRedirect) && overrideRedirect) {
            popups.push_back(windowInfo(display, window));
        }
    }
    return popups;
}

}  // namespace xsession
