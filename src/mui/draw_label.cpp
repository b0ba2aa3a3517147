// Labels and bold labels: black text from the label's origin; the bold one twice, a pixel apart.
// Relies on the text routines of draw.h.
#include "mui/draw.h"
#include "mui/records.h"

void muiDrawLabel(const muiWidget* object) {
    muiSetColor(muiBlack);
    muiText(object->xmin, object->ymin, static_cast<const muiLabelData*>(object->kindData)->text);
}

void muiDrawBoldLabel(const muiWidget* object) {
    const char* text = static_cast<const muiLabelData*>(object->kindData)->text;
    muiSetColor(muiBlack);
    muiText(object->xmin, object->ymin, text);
    muiText(object->xmin + 1, object->ymin, text);
}
