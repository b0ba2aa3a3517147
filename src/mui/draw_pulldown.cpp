// The pulldown bar's look: a raised bar with the entries' titles, the one under the pointer
// pressed in. Relies on the shapes of draw.h.
#include "mui/draw.h"
#include "mui/records.h"

namespace {

void drawEntry(const muiPulldownEntry& entry, int y, int Y, bool highlighted) {
    if (highlighted) {
        muiBevelRing(entry.xmin, entry.xmax, y + 2, Y - 2, muiMidGrey, muiWhite);
        muiSetColor(muiBackground);
        muiRect(entry.xmin + 1, y + 3, entry.xmax, Y - 2);
    }
    muiSetColor(muiBlack);
    muiText(entry.xmin + 8, y + 8, entry.title);
}

}  // namespace

void muiDrawPulldown(const muiWidget* object) {
    if (!object->shown) return;
    const muiPulldownData* d = static_cast<const muiPulldownData*>(object->kindData);
    int x = object->xmin, X = object->xmax, y = object->ymin, Y = object->ymax;
    muiSetColor(muiLightGrey);
    muiRect(x, y, X + 1, Y + 1);
    muiBevelRing(x, X - 1, y, Y - 1, muiWhite, muiDarkGrey);
    muiBevelRing(x + 1, X - 2, y + 1, Y - 2, muiBackground, muiMidGrey);
    for (int i = 0; i < d->count; ++i) drawEntry(d->entries[i], y, Y, d->highlighted == i);
    if (d->hasHelp) drawEntry(d->helpEntry, y, Y, d->highlighted == muiPulldownEntryMax);
}
