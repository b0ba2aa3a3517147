// The Objects window's list as plain data and rules: the rows of the mode shown, the filter typed
// and the rows that pass it, the row of the object shown (the mark) and the first row in view, and
// how the keys and the wheel move through it. No GL and no window: the window shows what this
// holds. Rows come from the view modes (viewer/object_rows.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/object_rows.h"

struct ObjectList {
    std::vector<ObjectRow> rows;  // every object of the mode, in index order
    std::string filter;           // as typed
    std::vector<int32_t> shown;   // positions in `rows` of the rows that pass the filter
    int32_t marked = -1;          // position in `shown` of the object shown; -1 when not listed
    int32_t top = 0;              // position in `shown` of the first line in view
    int32_t lines = 1;            // lines in view
};

// Whether a row passes a filter. Blanks around it do not count; an empty filter passes every row;
// a whole number passes the rows whose index or object id it is; any other text passes the rows
// whose name holds it, in any letter case.
bool rowPassesFilter(const ObjectRow& row, const std::string& filter);

// New rows (another mode or level), under the filter as it is, with object `current` marked and
// in view.
void setListRows(ObjectList& list, std::vector<ObjectRow> rows, int32_t current);
// A new filter: the rows that pass it, the mark on object `current` when it passes, and the view
// on the mark (on the first row when there is none).
void setListFilter(ObjectList& list, const std::string& filter, int32_t current);
// The mark on object `current` (none when it is not listed), brought into view.
void markListObject(ObjectList& list, int32_t current);
// A new number of lines in view (the window was resized), the mark kept in view.
void setListLines(ObjectList& list, int32_t lines);

// The object of the row at position `position` of `shown`; -1 for none.
int32_t listedObject(const ObjectList& list, int32_t position);

enum class ListKey { Up, Down, PageUp, PageDown, Home, End };
// The position that a key moves the mark to, in a list of `count` rows with `page` lines in view:
// no wrapping at the ends; from no mark, Down, Page Down and Home go to the first row, Up, Page
// Up and End to the last. -1 for an empty list.
int32_t movedPosition(ListKey key, int32_t marked, int32_t count, int32_t page);
// The first line in view that shows position `position` (none: -1 keeps `top`), moving the view
// as little as it can, and never past the list's end.
int32_t topShowing(int32_t position, int32_t top, int32_t lines, int32_t count);
// The view moved by `delta` lines (the mouse wheel), within the list.
int32_t scrolledTop(int32_t top, int32_t delta, int32_t lines, int32_t count);
