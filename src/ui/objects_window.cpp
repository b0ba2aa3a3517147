// The Objects window over the widget toolkit (a label, a text box and a text list on UI list 2,
// bound to the window with muiInitWindow), the list rules of ui/object_list.h, the view modes'
// rows and their showing of an object (viewer/view_modes.h), and the viewer's announcements,
// which it follows. GLUT is reached only once the window system is up, so that its rules also run
// where no window exists.
#include "ui/objects_window.h"

#include <GL/freeglut.h>  // glutCloseFunc and the window-close action are freeglut's

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "mui/glut_glue.h"
#include "mui/mui.h"
#include "ui/object_list.h"
#include "viewer/view_modes.h"
#include "viewer/viewer_events.h"
#include "viewer/viewer_state.h"
#include "viewer/windows.h"

muiWidget* objectsFindLabel = nullptr;
muiWidget* objectsFilterBox = nullptr;
muiWidget* objectsList = nullptr;

namespace {

constexpr int kObjectsUIList = 2;  // the panel's is 1
// Beside the main window, as tall as the main window and the panel together.
constexpr int kWindowX = 650, kWindowY = 0, kWindowWidth = 620, kWindowHeight = 660;
constexpr int kMargin = 8;
constexpr int kTextBoxHeight = 27;   // a text box's height above its bottom
constexpr int kListLineHeight = 17;  // a text list's lines
constexpr int kListFrame = 7;        // and what its frame adds to their height
constexpr int kFixedWidthStyle = 3;  // 9-by-15: the rows' columns line up
constexpr int kWheelLines = 3;
constexpr int kWheelUp = 3, kWheelDown = 4;  // GLUT's buttons for the mouse wheel

constexpr unsigned char kBackspace = 8, kLineFeed = 10, kReturn = 13, kEraseLine = 21, kEscape = 27,
                        kDelete = 127;

bool windowOpen = false;
int32_t window = -1;
ObjectList list;
const Level* listedLevel = nullptr;
int32_t listedMode = -1;
int32_t listedCurrent = -1;
// The lines the text list shows (its strings are borrowed from here).
std::vector<std::string> lineTexts;
std::vector<const char*> linePointers;

void postObjectsRedisplay() {
    if (window > 0) postRedisplayWithoutSwitching(window);
}

// The text list shows the rows that pass the filter, the mark in front of the object shown.
void showListInWidget() {
    lineTexts.clear();
    linePointers.clear();
    for (size_t p = 0; p < list.shown.size(); ++p) {
        const ObjectRow& row = list.rows[size_t(list.shown[p])];
        lineTexts.push_back((int32_t(p) == list.marked ? "> " : "  ") + row.text);
    }
    for (const std::string& line : lineTexts) linePointers.push_back(line.c_str());
    muiSetTLStrings(objectsList, linePointers.data(), int(linePointers.size()));
    muiSetTLTop(objectsList, list.top);
    muiSetTLSelectedItem(objectsList, list.marked);
    postObjectsRedisplay();
}

void listCurrentMode() {
    const ViewModeKind& mode = currentViewMode();
    listedLevel = viewer.level;
    listedMode = mode.mode;
    listedCurrent = mode.currentObject();
    setListRows(list, mode.objectRows(viewer.level), listedCurrent);
    showListInWidget();
}

// New rows when the mode or the level changed; the mark moved when the object shown did.
void followViewer() {
    if (!windowOpen) return;
    const ViewModeKind& mode = currentViewMode();
    if (viewer.level != listedLevel || mode.mode != listedMode) {
        listCurrentMode();
        return;
    }
    const int32_t current = mode.currentObject();
    if (current == listedCurrent) return;
    listedCurrent = current;
    markListObject(list, current);
    showListInWidget();
}

void onViewerChange(ViewerChange) { followViewer(); }

// Shows an object of the list as the main window's keys would, and lets the viewer's
// announcement move the mark.
void showListed(int32_t object) {
    if (object < 0 || object == currentViewMode().currentObject()) return;
    useWindow(viewer.mainWindow);
    showObjectOfMode(object);
    postRedisplayOf(viewer.mainWindow);
    postRedisplayOf(viewer.panelWindow);
}

void onObjectsList(muiWidget* object, int reason) {
    if (reason != ReasonListReleased && reason != ReasonListMiddle) return;
    showListed(listedObject(list, muiGetTLSelectedItem(object)));
    // A press that picked nothing leaves the mark where it was.
    muiSetTLSelectedItem(objectsList, list.marked);
    postObjectsRedisplay();
}

// Enter: the first row that passes the filter.
void onFilterBox(muiWidget*, int reason) {
    if (reason == ReasonTextEntered) showListed(listedObject(list, 0));
}

void applyFilterText() {
    const std::string text = muiGetTBString(objectsFilterBox);
    if (text == list.filter) return;
    setListFilter(list, text, currentViewMode().currentObject());
    showListInWidget();
}

void createObjects() {
    // The panel keeps the events: its list is given back its place once these exist.
    const int panelList = muiGetActiveUIList();
    muiNewUIList(kObjectsUIList);
    objectsFindLabel = muiNewLabel(kMargin, 0, "Find:");
    objectsFilterBox = muiNewTextBox(0, 100, 0);
    muiSetActive(objectsFilterBox, 1);  // typing always filters
    muiSetCallback(objectsFilterBox, onFilterBox);
    objectsList = muiNewTextList(kMargin, kMargin, 100, 1);
    muiSetTLStyle(objectsList, kFixedWidthStyle);
    muiSetCallback(objectsList, onObjectsList);
    muiSetActiveUIList(panelList);
    addViewerListener(onViewerChange);
}

void forgetWindow() {
    if (window > 0) muiForgetWindow(window);
    window = -1;
    windowOpen = false;
}

// ---- GLUT callbacks of the window
// -----------------------------------------------------------------

void objectsKeyboard(unsigned char key, int, int) {
    if (objectsWindowKey(key)) postObjectsRedisplay();
}

void objectsSpecial(int key, int, int) {
    if (objectsWindowSpecialKey(key)) postObjectsRedisplay();
}

void objectsMouse(int button, int state, int x, int y) {
    if (button == kWheelUp || button == kWheelDown) {
        if (state != GLUT_DOWN) return;
        const int32_t delta = button == kWheelUp ? -kWheelLines : kWheelLines;
        list.top = scrolledTop(list.top, delta, list.lines, int32_t(list.shown.size()));
        muiSetTLTop(objectsList, list.top);
        postObjectsRedisplay();
        return;
    }
    muiWindowMouseCallback(button, state, x, y);
}

void objectsReshape(int width, int height) {
    muiWindowReshapeCallback(width, height);
    layoutObjectsWindow(width, height);
}

void objectsDisplay() {
    followViewer();
    muiWindowDisplayCallback();
}

// The window manager closed the window (or the program did).
void objectsClosed() {
    if (glutGetWindow() == window) forgetWindow();
}

[[noreturn]] void endProgram() { std::exit(0); }

// GLUT's way is to end the program when any of its windows is closed by the window manager. The
// Objects window closes alone; the main window and the panel still end the program.
void closeObjectsWindowAlone() {
    static bool done = false;
    if (done) return;
    done = true;
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    for (int32_t other : {viewer.mainWindow, viewer.panelWindow}) {
        if (other <= 0) continue;
        glutSetWindow(other);
        glutCloseFunc(endProgram);
    }
}

void createWindow() {
    const int previous = glutGetWindow();
    closeObjectsWindowAlone();
    glutInitWindowPosition(kWindowX, kWindowY);
    glutInitWindowSize(kWindowWidth, kWindowHeight);
    window = glutCreateWindow("Objects");
    muiInitWindow(kObjectsUIList);
    glutKeyboardFunc(objectsKeyboard);
    glutSpecialFunc(objectsSpecial);
    glutMouseFunc(objectsMouse);
    glutReshapeFunc(objectsReshape);
    glutDisplayFunc(objectsDisplay);
    glutCloseFunc(objectsClosed);
    if (previous > 0) glutSetWindow(previous);
}

}  // namespace

void openObjectsWindow() {
    if (windowOpen) return;
    if (objectsList == nullptr) createObjects();
    windowOpen = true;
    muiClearTBString(objectsFilterBox);
    list.filter.clear();
    if (windowRequests.windowSystemReady) createWindow();
    layoutObjectsWindow(kWindowWidth, kWindowHeight);
    listCurrentMode();
}

void closeObjectsWindow() {
    if (!windowOpen) return;
    const int32_t closing = window;
    forgetWindow();
    if (!windowRequests.windowSystemReady || closing <= 0) return;
    const int previous = glutGetWindow();
    glutDestroyWindow(closing);
    if (previous > 0 && previous != closing) glutSetWindow(previous);
}

void toggleObjectsWindow() {
    if (windowOpen) {
        closeObjectsWindow();
    } else {
        openObjectsWindow();
    }
}

bool objectsWindowOpen() { return windowOpen; }

int32_t objectsWindowId() { return window; }

const ObjectList& objectsWindowList() { return list; }

bool objectsWindowKey(unsigned char key) {
    if (!windowOpen) return false;
    if (key == kEscape) {
        muiClearTBString(objectsFilterBox);
        applyFilterText();
        return true;
    }
    if (key == kDelete) key = kBackspace;
    const bool edits = key == kBackspace || key == kEraseLine || key == kReturn ||
                       key == kLineFeed || (key >= ' ' && key < kDelete);
    if (!edits) return false;
    // The box has the keyboard for good: keys go straight to it.
    const int reason = muiTextBoxHandler(objectsFilterBox, EventKey, key, 0, 0);
    if (reason != 0) onFilterBox(objectsFilterBox, reason);
    applyFilterText();
    return true;
}

bool objectsWindowSpecialKey(int key) {
    if (!windowOpen) return false;
    ListKey move;
    switch (key) {
        case GLUT_KEY_UP: move = ListKey::Up; break;
        case GLUT_KEY_DOWN: move = ListKey::Down; break;
        case GLUT_KEY_PAGE_UP: move = ListKey::PageUp; break;
        case GLUT_KEY_PAGE_DOWN: move = ListKey::PageDown; break;
        case GLUT_KEY_HOME: move = ListKey::Home; break;
        case GLUT_KEY_END: move = ListKey::End; break;
        default: return false;
    }
    const int32_t count = int32_t(list.shown.size());
    showListed(listedObject(list, movedPosition(move, list.marked, count, list.lines)));
    return true;
}

void layoutObjectsWindow(int width, int height) {
    if (objectsList == nullptr) return;
    // Along the top: "Find:" and the filter box; below them the list, filling the window.
    const int boxBottom = height - kMargin - kTextBoxHeight;
    objectsFindLabel->xmin = kMargin;
    objectsFindLabel->ymin = boxBottom + 9;
    muiChangeLabel(objectsFindLabel, "Find:");
    objectsFilterBox->xmin = objectsFindLabel->xmax + 8;
    objectsFilterBox->xmax = std::max(width - kMargin, objectsFilterBox->xmin);
    objectsFilterBox->ymin = boxBottom;
    objectsFilterBox->ymax = boxBottom + kTextBoxHeight;
    objectsList->xmin = kMargin;
    objectsList->xmax = std::max(width - kMargin, kMargin);
    objectsList->ymin = kMargin;
    const int lines = std::max((boxBottom - 2 * kMargin - kListFrame) / kListLineHeight, 0);
    muiSetTLLines(objectsList, lines);
    setListLines(list, lines);
    muiSetTLTop(objectsList, list.top);
}
