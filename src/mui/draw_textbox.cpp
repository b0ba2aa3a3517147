// The text box's look: a sunken field, dusty red while it has the keyboard, with the visible part
// of the text, the selection behind it and the cursor. Relies on the shapes of draw.h.
#include "mui/draw.h"
#include "mui/records.h"

void muiDrawTextBox(const muiWidget* object) {
    const muiTextBoxData* d = static_cast<const muiTextBoxData*>(object->kindData);
    int x = object->xmin, X = object->xmax, y = object->ymin, Y = object->ymax;
    muiSetColor(muiDarkGrey);
    muiOutlineRect(x, y, X, Y);
    muiBevelRing(x + 1, X - 1, y + 1, Y - 1, muiMidGrey, muiWhite);
    muiSetColor(object->active ? muiDustyRed : muiLightGrey);
    muiRect(x + 2, y + 2, X - 1, Y - 1);

    const char* shown = d->text + d->firstShown;
    int length = muiFittingLength(shown, X - x - 10);
    int left = x + 5;
    auto offsetOf = [&](int index) {
        int width = 0;
        for (int i = d->firstShown; i < index && i < d->firstShown + length; ++i) {
            width += muiCharWidth(d->text[i]);
        }
        return left + width;
    };
    if (object->active && d->selectionStart != d->cursor) {
        int from = d->selectionStart < d->cursor ? d->selectionStart : d->cursor;
        int to = d->selectionStart < d->cursor ? d->cursor : d->selectionStart;
        muiSetColor(muiBackground);
        muiRect(offsetOf(from), y + 6, offsetOf(to), Y - 5);
    }
    muiSetColor(muiBlack);
    muiTextPart(left, y + 10, shown, length);
    if (object->active) {
        int cx = offsetOf(d->cursor);
        muiLine(cx, y + 6, cx, Y - 6);
    }
}
