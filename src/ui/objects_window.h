// The Objects window: a third GLUT window, "Objects", that lists the objects of the mode the main
// window shows, one a line, with the one shown marked. A click on a line, Enter (the first line
// that passes the filter) and the Up, Down, Page Up, Page Down, Home and End keys show an object
// as + and - would reach it; typed text filters the lines by name or number (Backspace edits, Esc
// clears). It follows the main window through the viewer's announcements, lays its list out to
// its size, and is closed at start. Built with the widget toolkit on a UI list of its own.
#pragma once

#include <cstdint>

struct muiWidget;

extern muiWidget* objectsFindLabel;
extern muiWidget* objectsFilterBox;
extern muiWidget* objectsList;

// Key O and the menu's Objects Window: opens the window, or closes it when it is open.
void toggleObjectsWindow();
void openObjectsWindow();
void closeObjectsWindow();
bool objectsWindowOpen();
// The GLUT id of the window; -1 while it is closed (or while there is no window system).
int32_t objectsWindowId();

// What the window's keys do, as its GLUT callbacks pass them on: a character key (filter text,
// Backspace, Esc, Enter) and a special key (Up, Down, Page Up, Page Down, Home, End). False for a
// key the window has no use for.
bool objectsWindowKey(unsigned char key);
bool objectsWindowSpecialKey(int key);
// The list laid out for a window of this size: the filter box along the top, the list below it.
void layoutObjectsWindow(int width, int height);
// The list as the window holds it now.
struct ObjectList;
const ObjectList& objectsWindowList();
