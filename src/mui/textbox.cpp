// Text boxes: one editable line of up to 200 characters with a cursor and a selection. A press
// gives a box the keyboard (and takes it from every other box of its list); keys edit the text,
// and Return reports it. Relies on GLUT's font metrics (draw.h) for placing the cursor.
#include "mui/draw.h"
#include "mui/state.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int keyBackspace = 8;
constexpr int keyLineFeed = 10;
constexpr int keyReturn = 13;
constexpr int keyEraseLine = 21;  // control-U

// Pixels of text that fit between the box's borders.
int visibleWidth(const muiWidget* object) { return object->xmax - object->xmin - 10; }

muiTextBoxData* dataOf(const muiWidget* object) {
    return static_cast<muiTextBoxData*>(object->kindData);
}

int widthBetween(const muiTextBoxData* d, int from, int to) {
    int width = 0;
    for (int i = from; i < to; ++i) {
        width += muiCharWidth(d->text[i]);
    }
    return width;
}

// Scrolls so that the cursor stays inside the box.
void keepCursorShown(const muiWidget* object) {
    muiTextBoxData* d = dataOf(object);
    d->firstShown = std::min(d->firstShown, d->cursor);
    int room = visibleWidth(object);
    while (d->firstShown < d->cursor && widthBetween(d, d->firstShown, d->cursor) > room) {
        ++d->firstShown;
    }
}

// The character boundary nearest to pointer x.
int boundaryAt(const muiWidget* object, int x) {
    const muiTextBoxData* d = dataOf(object);
    int left = object->xmin + 5;
    for (int i = d->firstShown; i < d->length; ++i) {
        int w = muiCharWidth(d->text[i]);
        if (x < left + w / 2) return i;
        left += w;
    }
    return d->length;
}

void deleteSelection(muiTextBoxData* d) {
    int from = std::min(d->selectionStart, d->cursor);
    int to = std::max(d->selectionStart, d->cursor);
    std::memmove(d->text + from, d->text + to, static_cast<size_t>(d->length - to + 1));
    d->length -= to - from;
    d->cursor = from;
    d->selectionStart = from;
}

void typeKey(muiTextBoxData* d, int key) {
    // A NUL would end the text where its length says it goes on.
    if (key == 0) return;
    bool selected = d->selectionStart != d->cursor;
    if (key == keyEraseLine) {
        d->text[0] = '\0';
        d->length = d->cursor = d->selectionStart = d->firstShown = 0;
        return;
    }
    if (selected) {
        deleteSelection(d);
        if (key == keyBackspace) return;
    } else if (key == keyBackspace) {
        if (d->cursor == 0) return;
        d->selectionStart = d->cursor - 1;
        deleteSelection(d);
        return;
    }
    if (d->length == muiTextBoxTextMax) return;
    std::memmove(d->text + d->cursor + 1, d->text + d->cursor,
                 static_cast<size_t>(d->length - d->cursor + 1));
    d->text[d->cursor] = static_cast<char>(key);
    ++d->length;
    ++d->cursor;
    d->selectionStart = d->cursor;
}

void takeKeyboard(muiWidget* object) {
    for (muiListCons* cell = muiGetListCons(object->uiList); cell != nullptr; cell = cell->next) {
        muiWidget* other = cell->object;
        if (other != object && other->kind == KindTextBox && other->active) {
            other->active = 0;
            muiDrawObject(other);
        }
    }
    object->active = 1;
}

}  // namespace

muiWidget* muiNewTextBox(int xmin, int xmax, int ymin) {
    muiTextBoxData* data = muiAllocate<muiTextBoxData>();
    muiWidget* object = muiNewObject(KindTextBox, muiTextBoxHandler, data);
    object->xmin = xmin;
    object->xmax = xmax;
    object->ymin = ymin;
    object->ymax = ymin + 27;
    return object;
}

const char* muiGetTBString(const muiWidget* object) { return dataOf(object)->text; }

void muiSetTBString(muiWidget* object, const char* text) {
    muiTextBoxData* d = dataOf(object);
    std::strncpy(d->text, text, muiTextBoxTextMax);
    d->text[muiTextBoxTextMax] = '\0';
    d->length = static_cast<int>(std::strlen(d->text));
    d->cursor = d->selectionStart = d->length;
    d->firstShown = 0;
    keepCursorShown(object);
}

void muiClearTBString(muiWidget* object) { muiSetTBString(object, ""); }

int muiTextBoxHandler(muiWidget* object, int event, int value, int x, int) {
    muiTextBoxData* d = dataOf(object);
    switch (event) {
    case EventPress:
    case EventClick:
        takeKeyboard(object);
        d->cursor = d->selectionStart = boundaryAt(object, x);
        break;
    case EventDrag:
        if (!object->active) return 0;
        d->cursor = boundaryAt(object, x);
        break;
    case EventKey:
        if (!object->active) return 0;
        if (value == keyLineFeed || value == keyReturn) return ReasonTextEntered;
        typeKey(d, value & 0xFF);
        break;
    default:
        return 0;
    }
    keepCursorShown(object);
    muiDrawObject(object);
    return 0;
}
