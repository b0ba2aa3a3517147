// The horizontal slider's look: the sunken track, the mark where a dragged thumb started, the
// bevelled thumb with its grips, and the two arrow boxes, flat with grey glyphs while disabled.
// Relies on the shapes and colours of draw.h.
#include "mui/draw.h"
#include "mui/records.h"

namespace {

// Drawn only while savedPos differs from thumbPos: a bevelled box of the thumb's size at the x
// coordinate s (s - h to s + h), darker along its bottom and right edges, with a mid grey face.
void drawSavedMark(int s, int h, int y) {
    muiSetColor(muiDarkGrey);
    muiLine(s + h, y + 18, s + h, y + 1);
    muiSetColor(muiMidGrey);
    muiLine(s + h, y + 1, s - h, y + 1);
    muiSetColor(muiBackground);
    muiLine(s - h, y + 2, s - h, y + 19);
    muiSetColor(muiLightGrey);
    muiLine(s - h, y + 19, s + h, y + 19);
    muiSetColor(muiBackground);
    muiStrip({{s + h - 1, y + 18}, {s - h + 1, y + 18}, {s - h + 1, y + 2}});
    muiSetColor(muiNearBlack);
    muiStrip({{s - h + 1, y + 2}, {s + h - 1, y + 2}, {s + h - 1, y + 17}});
    muiSetColor(muiDarkGrey);
    muiLine(s + h - 2, y + 3, s + h - 2, y + 17);
    muiSetColor(muiLightGrey);
    muiStrip({{s + h - 2, y + 17}, {s - h + 2, y + 17}, {s - h + 2, y + 3}});
    muiSetColor(muiMidGrey);
    muiRect(s - h + 3, y + 3, s + h - 3, y + 16);
}

// The thumb spans p - h to p + h across the track's full 20-pixel height, with three rings inside
// its outline. For example, p = 100 and h = 10 give an outline from 90 to 110 and a light grey
// face over pixels 94..105.
void drawThumb(int p, int h, int y) {
    muiSetColor(muiDarkGrey);
    muiOutlineRect(p - h, y, p + h, y + 20);
    muiBevelRing(p - h + 1, p + h - 1, y + 1, y + 19, muiWhite, muiDarkGrey);
    muiBevelRing(p - h + 2, p + h - 2, y + 2, y + 18, muiBackground, muiMidGrey);
    muiBevelRing(p - h + 3, p + h - 3, y + 3, y + 17, muiBackground, muiMidGrey);
    muiSetColor(muiLightGrey);
    muiRect(p - h + 4, y + 4, p + h - 4, y + 16);
    muiSetColor(muiBlack);
    for (int gx : {p, p - 4, p + 4}) muiLine(gx, y + 3, gx, y + 17);
    muiSetColor(muiWhite);
    for (int gx : {p + 1, p - 3, p + 5}) muiLine(gx, y + 3, gx, y + 17);
}

}  // namespace

// The outline covers left..left + 20. Enabled gives two raised rings and a face from left + 3;
// disabled gives one flatter ring and a wider face from left + 2.
void muiDrawArrowBox(int left, int y, bool enabled) {
    muiSetColor(muiDarkGrey);
    muiOutlineRect(left, y, left + 20, y + 20);
    if (enabled) {
        muiBevelRing(left + 1, left + 19, y + 1, y + 19, muiWhite, muiMidGrey);
        muiBevelRing(left + 2, left + 18, y + 2, y + 18, muiBackground, muiMidGrey);
        muiSetColor(muiLightGrey);
        muiRect(left + 3, y + 3, left + 17, y + 17);
    } else {
        muiBevelRing(left + 1, left + 19, y + 1, y + 19, muiBackground, muiMidGrey);
        muiSetColor(muiLightGrey);
        muiRect(left + 2, y + 2, left + 18, y + 18);
    }
    muiSetColor(enabled ? muiDarkGrey : muiMidGrey);
}

void muiDrawHSlider(const muiWidget* object) {
    const muiSliderData* d = static_cast<const muiSliderData*>(object->kindData);
    int x = object->xmin, X = object->xmax, y = object->ymin;
    // Hidden: only the track's area is repainted in the background colour, and the arrow boxes are
    // not drawn.
    if (!object->shown) {
        muiSetColor(muiBackground);
        muiRect(x + 20, y, X - 20, y + 20);
        return;
    }
    muiSetColor(muiDarkGrey);
    muiOutlineRect(x + 20, y, X - 20, y + 20);
    muiBevelRing(x + 21, X - 21, y + 1, y + 19, muiBackground, muiMidGrey);
    muiSetColor(muiLightGrey);
    muiRect(x + 22, y + 2, X - 22, y + 18);

    // A disabled slider shows an empty track with neither thumb nor mark, and its arrow glyphs
    // come out mid grey.
    bool enabled = object->enable != 0;
    if (d->thumbShown == 1 && enabled) {
        // The mark goes first, so the thumb covers it where the two overlap.
        if (d->savedPos != d->thumbPos) drawSavedMark(d->savedPos, d->thumbHalf, y);
        drawThumb(d->thumbPos, d->thumbHalf, y);
    }

    // The glyph takes the colour muiDrawArrowBox leaves set. It narrows from a column at x + 14 to
    // a one-pixel tip at x + 6, pointing left. Both boxes come after the thumb and cover any part
    // of it past the track's ends.
    muiDrawArrowBox(x, y, enabled);
    muiLine(x + 14, y + 5, x + 14, y + 14);
    muiRect(x + 13, y + 6, x + 12, y + 13);
    muiRect(x + 11, y + 7, x + 10, y + 12);
    muiRect(x + 8, y + 8, x + 9, y + 11);
    muiRect(x + 6, y + 9, x + 7, y + 10);

    // The same glyph mirrored, pointing right.
    muiDrawArrowBox(X - 20, y, enabled);
    muiRect(X - 6, y + 9, X - 7, y + 10);
    muiRect(X - 8, y + 8, X - 9, y + 11);
    muiRect(X - 10, y + 7, X - 11, y + 12);
    muiRect(X - 12, y + 6, X - 13, y + 13);
    muiLine(X - 14, y + 5, X - 14, y + 14);
}
