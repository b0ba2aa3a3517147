// Radio buttons: a 23-pixel octagon, raised or sunken by whether the press would change it,
// with a mark while on and a flat greyed look while disabled; and the small radio button's
// look of its own. Relies on the shapes and colours of draw.h.
#include "mui/draw.h"
#include "mui/records.h"

#include <GL/gl.h>

namespace {

// All shapes of a radio button are given from its bottom-left corner.
void translated(const muiWidget* object, void (*draw)(const muiWidget*)) {
    glPushMatrix();
    glTranslatef(static_cast<float>(object->xmin), static_cast<float>(object->ymin), 0.0f);
    draw(object);
    glPopMatrix();
}

void drawOuterOctagon() {
    muiPolygon({{0, 10}, {0, 13}, {10, 23}, {13, 23}, {23, 13}, {23, 10}, {13, 0}, {10, 0}});
}

void drawRaised(int face, bool hovered) {
    muiSetColor(muiDarkGrey);
    drawOuterOctagon();
    muiSetColor(face);
    muiPolygon({{1, 11}, {1, 13}, {10, 22}, {13, 22}, {22, 13}, {22, 11}, {13, 2}, {10, 2}});
    muiSetColor(muiWhite);
    muiStrip({{1, 12}, {11, 22}, {12, 22}, {22, 12}});
    if (hovered) muiStrip({{1, 13}, {10, 22}, {13, 22}, {22, 13}});
}

void drawSunken(int face) {
    muiSetColor(muiDarkGrey);
    muiStrip({{0, 13}, {10, 23}, {13, 23}, {23, 13}});
    muiStrip({{0, 12}, {10, 22}, {13, 22}, {23, 12}});
    muiSetColor(muiLightGrey);
    muiStrip({{1, 12}, {11, 22}, {12, 22}, {22, 12}});
    muiSetColor(muiWhite);
    muiStrip({{2, 12}, {11, 21}, {12, 21}, {21, 12}});
    muiStrip({{3, 12}, {11, 20}, {12, 20}, {20, 12}});
    muiSetColor(face);
    muiPolygon({{4, 12}, {11, 19}, {12, 19}, {19, 12}, {12, 5}, {11, 5}});
    muiSetColor(muiLightGrey);
    muiStrip({{3, 11}, {11, 3}, {12, 3}, {20, 11}});
    muiStrip({{4, 11}, {11, 4}, {12, 4}, {19, 11}});
    muiSetColor(muiBlack);
    muiStrip({{2, 11}, {11, 2}, {12, 2}, {21, 11}});
    muiSetColor(muiWhite);
    muiStrip({{0, 10}, {10, 0}, {13, 0}, {23, 10}});
    muiStrip({{0, 11}, {10, 1}, {13, 1}, {23, 11}});
    muiStrip({{1, 11}, {10, 2}, {13, 2}, {22, 11}});
}

void drawMark() {
    muiSetColor(muiSlateBlue);
    muiPolygon({{12, 18}, {17, 13}, {15, 13}, {12, 16}});
    muiSetColor(muiBlue);
    muiPolygon({{12, 15}, {14, 13}, {14, 12}, {12, 10}});
    muiSetColor(muiBlack);
    muiPolygon({{12, 9}, {15, 12}, {17, 12}, {13, 8}, {12, 8}});
    muiSetColor(muiDarkGrey);
    muiStrip({{13, 7}, {18, 12}});
}

void drawDisabled(bool on) {
    muiSetColor(muiDarkGrey);
    drawOuterOctagon();
    muiSetColor(muiLightGrey);
    muiPolygon({{1, 10}, {1, 13}, {10, 22}, {13, 22}, {22, 13}, {22, 10}, {13, 1}, {10, 1}});
    if (on) {
        muiSetColor(muiSlateBlue);
        muiPolygon({{12, 18}, {17, 13}, {17, 12}, {13, 8}, {12, 8}});
        muiSetColor(muiBlack);
        muiStrip({{13, 7}, {18, 12}});
    }
}

void drawRadioShape(const muiWidget* object) {
    if (!object->enable) {
        drawDisabled(object->active == 1);
        return;
    }
    int face = object->hovered == 1 ? muiBackground : muiLightGrey;
    // The box shows what letting go would give: a press on an off button already looks on.
    bool pressing = object->hovered && object->pressed;
    if (object->active != pressing) {
        drawSunken(face);
    } else {
        drawRaised(face, object->hovered == 1);
    }
    if (object->active == 1) drawMark();
}

// The small radio button: a 15-pixel square with a bevel that sinks while on or pressed, and a
// coloured gem in the middle while on.
void drawSmallRadioShape(const muiWidget* object) {
    bool pressing = object->hovered && object->pressed;
    bool sunk = object->active != pressing;
    muiSetColor(muiDarkGrey);
    muiOutlineRect(0, 0, 15, 15);
    if (!object->enable) {
        muiSetColor(muiLightGrey);
        muiRect(1, 1, 15, 15);
    } else {
        muiBevelRing(1, 14, 1, 14, sunk ? muiMidGrey : muiWhite, sunk ? muiWhite : muiMidGrey);
        muiSetColor(object->hovered ? muiBackground : muiLightGrey);
        muiRect(2, 2, 14, 14);
    }
    if (object->active == 1) {
        muiSetColor(object->enable ? muiDeepTeal : muiMidGrey);
        muiPolygon({{7, 3}, {12, 7}, {12, 8}, {8, 12}, {7, 12}, {3, 8}, {3, 7}});
        muiSetColor(object->enable ? muiTurquoise : muiLightGrey);
        muiPolygon({{7, 5}, {10, 7}, {10, 8}, {8, 10}, {7, 10}, {5, 8}, {5, 7}});
        muiSetColor(object->enable ? muiPaleCyan : muiBackground);
        muiRect(6, 8, 8, 10);
        if (object->enable) {
            muiSetColor(muiYellow);
            muiRect(7, 9, 8, 10);
        }
    }
}

int textColour(const muiWidget* object) { return object->enable ? muiBlack : muiDarkGrey; }

}  // namespace

void muiDrawRadioButton(const muiWidget* object) {
    if (!object->shown) return;
    translated(object, drawRadioShape);
    muiSetColor(textColour(object));
    muiText(object->xmin + 30, object->ymin + 8,
            static_cast<const muiButtonData*>(object->kindData)->text);
}

void muiDrawSmallRadioButton(const muiWidget* object) {
    if (!object->shown) {
        muiSetColor(muiBackground);
        muiRect(object->xmin, object->ymin, object->xmax + 1, object->ymax + 1);
        return;
    }
    translated(object, drawSmallRadioShape);
    muiSetColor(textColour(object));
    muiText(object->xmin + 19, object->ymin + 4,
            static_cast<const muiButtonData*>(object->kindData)->text);
}
