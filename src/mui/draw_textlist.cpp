// The text list's look: a sunken white-edged box of lines, the selected one on a light band.
// Relies on the shapes of draw.h.
#include "mui/draw.h"
#include "mui/records.h"

void muiDrawTextList(const muiWidget* object) {
    if (!object->shown) return;
    const muiTextListData* d = static_cast<const muiTextListData*>(object->kindData);
    int x = object->xmin, X = object->xmax, y = object->ymin, Y = object->ymax;
    muiSetColor(muiDarkGrey);
    muiOutlineRect(x, y, X, Y);
    muiBevelRing(x + 1, X - 1, y + 1, Y - 1, muiMidGrey, muiWhite);
    muiSetColor(muiLightGrey);
    muiRect(x + 2, y + 2, X - 1, Y - 1);
    for (int line = 0; line < d->lines; ++line) {
        int item = d->top + line;
        if (item >= d->count) break;
        int top = Y - 4 - line * 17;
        if (item == d->selected) {
            muiSetColor(muiBackground);
            muiRect(x + 3, top - 16, X - 2, top + 1);
        }
        const char* text = d->strings[item] != nullptr ? d->strings[item] : "";
        muiSetColor(muiBlack);
        const int style = d->style != 0 ? d->style : muiLabelStyle;
        muiTextPart(x + 6, top - 12, text, muiFittingLength(text, X - x - 10, style), style);
    }
}
