// The push button's three looks (normal, hover, pressed): nested bevel rings around a face, and
// the text centred over it. Relies on the shapes and colours of draw.h.
#include "mui/draw.h"
#include "mui/records.h"

namespace {

struct ButtonLook {
    int rings[5][2];  // light / dark colour of ring k, from the outside in
    int ringCount;
    int face;
    int faceInset;
};

constexpr ButtonLook normalLook = {
    {{muiDarkGrey, muiNearBlack}, {muiWhite, muiDarkGrey}, {muiBackground, muiMidGrey},
     {muiBackground, muiMidGrey}},
    4, muiLightGrey, 4};
constexpr ButtonLook hoverLook = {
    {{muiDarkGrey, muiNearBlack}, {muiWhite, muiDarkGrey}, {muiWhite, muiLightGrey},
     {muiWhite, muiLightGrey}},
    4, muiBackground, 4};
constexpr ButtonLook pressedLook = {
    {{muiNearBlack, muiWhite}, {muiDarkGrey, muiWhite}, {muiLightGrey, muiBlack},
     {muiWhite, muiLightGrey}, {muiWhite, muiBackground}},
    5, muiBackground, 5};

}  // namespace

void muiDrawPushButton(const muiWidget* object) {
    const ButtonLook& look =
        !object->hovered ? normalLook : object->pressed ? pressedLook : hoverLook;
    int x = object->xmin, X = object->xmax, y = object->ymin, Y = object->ymax;
    for (int k = 0; k < look.ringCount; ++k) {
        muiBevelRing(x + k, X - k, y + k, Y - k, look.rings[k][0], look.rings[k][1]);
    }
    muiSetColor(look.face);
    int inset = look.faceInset;
    muiRect(x + inset, y + inset, X - inset + 1, Y - inset + 1);

    const char* text = static_cast<const muiButtonData*>(object->kindData)->text;
    muiSetColor(muiBlack);
    muiText(x + (X - x - muiTextWidth(text)) / 2 + 1, y + 9, text);
}
