// The Objects window's filter, mark and view rules over plain rows.
#include "ui/object_list.h"

#include <algorithm>
#include <cctype>

namespace {

std::string trimmed(const std::string& text) {
    // Only spaces are trimmed; tabs stay part of the filter. A filter made only of spaces becomes
    // empty.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string lowerCase(std::string text) {
    // The cast to unsigned char keeps chars above 127 from reaching tolower as negative values.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The number a filter of digits alone gives; -1 for any other filter (or one too long to matter).
int64_t filterNumber(const std::string& filter) {
    // Thirteen digits or more count as text and are searched in names. Twelve digits stay well
    // inside int64_t.
    if (filter.empty() || filter.size() > 12) return -1;
    int64_t number = 0;
    for (char c : filter) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

int32_t count(const ObjectList& list) { return int32_t(list.shown.size()); }

}  // namespace

bool rowPassesFilter(const ObjectRow& row, const std::string& filter) {
    const std::string wanted = trimmed(filter);
    if (wanted.empty()) return true;
    const int64_t number = filterNumber(wanted);
    // A number matches only an index or object id, never a name. For example, "07" gives 7, which
    // matches index 7 or object id 7.
    if (number >= 0) return number == row.index || number == row.objectId;
    // Other text is a case-insensitive substring search, so "door" matches "Big DOOR 2".
    return lowerCase(row.name).find(lowerCase(wanted)) != std::string::npos;
}

void setListRows(ObjectList& list, std::vector<ObjectRow> rows, int32_t current) {
    list.rows = std::move(rows);
    list.top = 0;
    // The filter typed is kept across new rows and applied to them.
    setListFilter(list, list.filter, current);
}

void setListFilter(ObjectList& list, const std::string& filter, int32_t current) {
    list.filter = filter;
    list.shown.clear();
    // shown holds positions into rows, in the same order as rows.
    for (size_t i = 0; i < list.rows.size(); ++i) {
        if (rowPassesFilter(list.rows[i], filter)) list.shown.push_back(int32_t(i));
    }
    // The view starts from the first row; markListObject then moves it only as far as needed to
    // show the mark.
    list.top = 0;
    markListObject(list, current);
}

void markListObject(ObjectList& list, int32_t current) {
    // marked is a position in shown, not an object index. It stays -1 when the filter hides the
    // current object.
    list.marked = -1;
    for (int32_t p = 0; p < count(list); ++p) {
        if (list.rows[size_t(list.shown[size_t(p)])].index == current) {
            list.marked = p;
            break;
        }
    }
    list.top = topShowing(list.marked, list.top, list.lines, count(list));
}

void setListLines(ObjectList& list, int32_t lines) {
    // A count of 0 or fewer lines is treated as 1.
    list.lines = std::max(lines, 1);
    list.top = topShowing(list.marked, list.top, list.lines, count(list));
}

int32_t listedObject(const ObjectList& list, int32_t position) {
    if (position < 0 || position >= count(list)) return -1;
    return list.rows[size_t(list.shown[size_t(position)])].index;
}

int32_t movedPosition(ListKey key, int32_t marked, int32_t count, int32_t page) {
    if (count <= 0) return -1;
    const int32_t last = count - 1;
    const int32_t step = std::max(page, 1);
    // A mark outside the list is treated as no mark.
    const bool none = marked < 0 || marked > last;
    switch (key) {
        case ListKey::Home: return 0;
        case ListKey::End: return last;
        case ListKey::Down: return none ? 0 : std::min(marked + 1, last);
        case ListKey::Up: return none ? last : std::max(marked - 1, 0);
        case ListKey::PageDown: return none ? 0 : std::min(marked + step, last);
        case ListKey::PageUp: return none ? last : std::max(marked - step, 0);
    }
    // This is reached only for a value outside ListKey's enumerators.
    return -1;
}

// For example, position 12, top 0, 10 lines and 20 rows give top 3 (12 - 10 + 1), inside the range
// 0..10. A position of -1 leaves top as is but still clamps it, so a shrunken list pulls the view
// back.
int32_t topShowing(int32_t position, int32_t top, int32_t lines, int32_t count) {
    const int32_t view = std::max(lines, 1);
    const int32_t highest = std::max(count - view, 0);
    if (position >= 0 && position < count) {
        if (position < top) top = position;
        if (position >= top + view) top = position - view + 1;
    }
    return std::clamp(top, 0, highest);
}

int32_t scrolledTop(int32_t top, int32_t delta, int32_t lines, int32_t count) {
    // For example, top 8, delta +3, 10 lines and 20 rows give 11, clamped to 10, the last top that
    // still fills the view.
    return std::clamp(top + delta, 0, std::max(count - std::max(lines, 1), 0));
}
