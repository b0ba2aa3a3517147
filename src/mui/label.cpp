// Labels and bold labels: one line of text at an origin, taking no part in interaction. Their
// bounds follow their text (muiTextWidth wide, the font's height high) so the hit test can let
// them hide what lies behind. Relies on GLUT's font metrics (draw.h).
#include "mui/draw.h"
#include "mui/state.h"

#include <cstring>

namespace {

void setLabelText(muiWidget* object, const char* text) {
    muiLabelData* data = static_cast<muiLabelData*>(object->kindData);
    std::strncpy(data->text, text, muiLabelTextMax);
    data->text[muiLabelTextMax] = '\0';
    object->xmax = object->xmin + muiTextWidth(data->text) - 1;
    object->ymax = object->ymin + muiFontHeight(muiLabelStyle) - 1;
}

muiWidget* newLabelOfKind(uint32_t kind, int x, int y, const char* text) {
    muiLabelData* data = muiAllocate<muiLabelData>();
    muiWidget* object = muiNewObject(kind, muiLabelHandler, data);
    object->xmin = x;
    object->ymin = y;
    setLabelText(object, text);
    return object;
}

}  // namespace

muiWidget* muiNewLabel(int x, int y, const char* text) {
    return newLabelOfKind(KindLabel, x, y, text);
}

muiWidget* muiNewBoldLabel(int x, int y, const char* text) {
    return newLabelOfKind(KindBoldLabel, x, y, text);
}

void muiChangeLabel(muiWidget* object, const char* text) {
    if (object->kind != KindLabel && object->kind != KindBoldLabel) {
        muiFatal("muiChangeLabel: not a label");
    }
    setLabelText(object, text);
}

int muiLabelHandler(muiWidget*, int, int, int, int) { return 0; }
