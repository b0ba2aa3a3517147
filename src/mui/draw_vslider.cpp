// The vertical slider's look: the horizontal slider's track, thumb and arrow boxes stood upright,
// lit from the top left like everything else, with a plainer sunken slot for the saved position.
// Relies on the shapes and colours of draw.h.
#include "mui/draw.h"
#include "mui/records.h"

void muiDrawVSlider(const muiWidget* object) {
    const muiSliderData* d = static_cast<const muiSliderData*>(object->kindData);
    int x = object->xmin, y = object->ymin, Y = object->ymax;
    // Hidden: only the track between the arrow boxes, y + 20 to Y - 20, is painted in the
    // background colour.
    if (!object->shown) {
        muiSetColor(muiBackground);
        muiRect(x, y + 20, x + 20, Y - 20);
        return;
    }
    muiSetColor(muiDarkGrey);
    muiOutlineRect(x, y + 20, x + 20, Y - 20);
    muiBevelRing(x + 1, x + 19, y + 21, Y - 21, muiBackground, muiMidGrey);
    muiSetColor(muiLightGrey);
    muiRect(x + 2, y + 22, x + 18, Y - 22);

    bool enabled = object->enable != 0;
    // Here thumbPos and savedPos are y coordinates. The thumb spans p - h to p + h vertically
    // across the slider's full 20-pixel width.
    int p = d->thumbPos, h = d->thumbHalf, s = d->savedPos;
    if (d->thumbShown == 1 && enabled) {
        // The saved slot's rings are dark on the top and left and light on the bottom and right,
        // the reverse of the thumb's. The slot is drawn before the thumb so the thumb covers it.
        if (s != p) {
            muiBevelRing(x + 1, x + 19, s - h, s + h, muiDarkGrey, muiBackground);
            muiBevelRing(x + 2, x + 18, s - h + 1, s + h - 1, muiNearBlack, muiLightGrey);
            muiSetColor(muiMidGrey);
            muiRect(x + 3, s - h + 2, x + 17, s + h - 2);
        }
        muiSetColor(muiDarkGrey);
        muiOutlineRect(x, p - h, x + 20, p + h);
        muiBevelRing(x + 1, x + 19, p - h + 1, p + h - 1, muiWhite, muiDarkGrey);
        muiBevelRing(x + 2, x + 18, p - h + 2, p + h - 2, muiBackground, muiMidGrey);
        muiBevelRing(x + 3, x + 17, p - h + 3, p + h - 3, muiBackground, muiMidGrey);
        muiSetColor(muiLightGrey);
        muiRect(x + 4, p - h + 4, x + 16, p + h - 4);
        muiSetColor(muiBlack);
        // The grips run across the thumb, each white line one pixel higher in y than its black
        // one.
        for (int gy : {p, p - 4, p + 4}) muiLine(x + 3, gy, x + 17, gy);
        muiSetColor(muiWhite);
        for (int gy : {p + 1, p - 3, p + 5}) muiLine(x + 3, gy, x + 17, gy);
    }

    // The bottom glyph narrows from a row at y + 14 to a one-pixel tip at y + 6, pointing down.
    // The top box mirrors it from Y - 20.
    muiDrawArrowBox(x, y, enabled);
    muiLine(x + 5, y + 14, x + 14, y + 14);
    muiRect(x + 6, y + 13, x + 13, y + 12);
    muiRect(x + 7, y + 11, x + 12, y + 10);
    muiRect(x + 8, y + 8, x + 11, y + 9);
    muiRect(x + 9, y + 6, x + 10, y + 7);

    muiDrawArrowBox(x, Y - 20, enabled);
    muiRect(x + 9, Y - 6, x + 10, Y - 7);
    muiRect(x + 8, Y - 8, x + 11, Y - 9);
    muiRect(x + 7, Y - 10, x + 12, Y - 11);
    muiRect(x + 6, Y - 12, x + 13, Y - 13);
    muiLine(x + 5, Y - 14, x + 14, Y - 14);
}
