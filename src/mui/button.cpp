// Push buttons, radio buttons and small radio buttons: creation, their text, and buttonhandler,
// which keeps the hover and pressed looks and reports activations.
// Relies on the dispatcher state (state.h) and on drawing objects at once for feedback.
#include "mui/state.h"

#include <cstring>

namespace {

muiWidget* newButtonOfKind(uint32_t kind, int xmin, int xmax, int ymin, int ymax) {
    muiButtonData* data = muiAllocate<muiButtonData>();
    muiWidget* object = muiNewObject(kind, buttonhandler, data);
    data->owner = object;
    object->xmin = xmin;
    object->xmax = xmax;
    object->ymin = ymin;
    object->ymax = ymax;
    return object;
}

void makeHoverObject(muiWidget* object) {
    object->hovered = 1;
    muiState.hoverObject = object;
}

}  // namespace

muiWidget* muiNewButton(int xmin, int xmax, int ymin, int ymax) {
    return newButtonOfKind(KindPushButton, xmin, xmax, ymin, ymax);
}

muiWidget* muiNewRadioButton(int x, int y) {
    return newButtonOfKind(KindRadioButton, x, x + 23, y, y + 23);
}

muiWidget* muiNewSmallRadioButton(int x, int y) {
    return newButtonOfKind(KindSmallRadioButton, x, x + 15, y, y + 15);
}

void muiLoadButton(muiWidget* object, const char* text) {
    muiButtonData* data = static_cast<muiButtonData*>(object->kindData);
    // Callers keep to the limit; a longer text is cut rather than written past the buffer.
    std::strncpy(data->text, text, muiButtonTextMax);
    data->text[muiButtonTextMax] = '\0';
}

int buttonhandler(muiWidget* object, int event, int, int, int) {
    muiDispatchState& s = muiState;
    switch (event) {
    case EventDrag:
    case EventKey:
        return 0;
    case EventHover:
        if (s.hoverObject != object) {
            if (s.hoverObject != nullptr) {
                s.hoverObject->hovered = 0;
                muiDrawObject(s.hoverObject);
            }
            makeHoverObject(object);
            muiDrawObject(object);
        }
        return 0;
    case EventPress:
        object->pressed = 1;
        makeHoverObject(object);
        s.pressObject = object;
        muiDrawObject(object);
        return 0;
    case EventRelease:
        if (s.pressObject == object) {
            if (object->kind == KindRadioButton || object->kind == KindSmallRadioButton) {
                muiClearRadio(object);
                object->active = 1;
            }
            object->pressed = 0;
            muiDrawObject(object);
            return ReasonButtonActivated;
        }
        // Released over a button other than the pressed one: no activation, only looks move.
        if (s.pressObject != nullptr) {
            s.pressObject->pressed = 0;
            s.pressObject->hovered = 0;
            muiDrawObject(s.pressObject);
        }
        makeHoverObject(object);
        muiDrawObject(object);
        return 0;
    case EventClick:
    case EventMiddlePress:
        object->pressed = 0;
        makeHoverObject(object);
        muiDrawObject(object);
        return ReasonButtonActivated;
    default:
        muiFatal("buttonhandler: wacko event");
    }
}
