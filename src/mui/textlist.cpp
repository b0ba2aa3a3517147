// Text lists: a box of lines 17 pixels apart showing caller-owned strings from a top index,
// with one selectable line; a left release and a middle press report the selection.
// Relies on the shared toolkit state (state.h).
#include "mui/state.h"

#include <algorithm>

namespace {

constexpr int lineHeight = 17;

muiTextListData* dataOf(const muiWidget* object) {
    return static_cast<muiTextListData*>(object->kindData);
}

// The string under pointer y, or -1 above the first line, below the last or past the strings.
int itemAt(const muiWidget* object, int y) {
    const muiTextListData* d = dataOf(object);
    int fromTop = object->ymax - 4 - y;
    if (fromTop < 0) return -1;
    int line = fromTop / lineHeight;
    if (line >= d->lines) return -1;
    int item = d->top + line;
    return item < d->count ? item : -1;
}

}  // namespace

muiWidget* muiNewTextList(int xmin, int ymin, int xmax, int lines) {
    muiTextListData* data = muiAllocate<muiTextListData>();
    data->lines = std::max(lines, 0);
    data->selected = -1;
    muiWidget* object = muiNewObject(KindTextList, muiTextListHandler, data);
    object->xmin = xmin;
    object->xmax = xmax;
    object->ymin = ymin;
    object->ymax = ymin + data->lines * lineHeight + 7;
    return object;
}

void muiSetTLStrings(muiWidget* object, const char* const* strings, int count) {
    muiTextListData* d = dataOf(object);
    d->strings = strings;
    d->count = strings == nullptr ? 0 : std::max(count, 0);
    d->top = 0;
    d->selected = -1;
}

int muiGetTLSelectedItem(const muiWidget* object) { return dataOf(object)->selected; }

void muiSetTLSelectedItem(muiWidget* object, int item) {
    muiTextListData* d = dataOf(object);
    d->selected = item >= 0 && item < d->count ? item : -1;
}

void muiSetTLLines(muiWidget* object, int lines) {
    muiTextListData* d = dataOf(object);
    d->lines = std::max(lines, 0);
    object->ymax = object->ymin + d->lines * lineHeight + 7;
}

int muiGetTLLines(const muiWidget* object) { return dataOf(object)->lines; }

void muiSetTLStyle(muiWidget* object, int style) { dataOf(object)->style = style; }

int muiGetTLTop(const muiWidget* object) { return dataOf(object)->top; }

void muiSetTLTop(muiWidget* object, int top) {
    muiTextListData* d = dataOf(object);
    d->top = std::clamp(top, 0, std::max(d->count - 1, 0));
}

int muiTextListHandler(muiWidget* object, int event, int, int, int y) {
    int reason;
    switch (event) {
    case EventPress:
    case EventDrag:
        reason = 0;
        break;
    case EventRelease:
    case EventClick:
        reason = ReasonListReleased;
        break;
    case EventMiddlePress:
        reason = ReasonListMiddle;
        break;
    default:
        return 0;
    }
    dataOf(object)->selected = itemAt(object, y);
    muiDrawObject(object);
    return reason;
}
