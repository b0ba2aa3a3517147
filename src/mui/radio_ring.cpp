// Radio rings: circular chains of button records joined by muiLinkButtons, in which at most one
// member is on after an activation. Relies on the button records (records.h).
#include "mui/state.h"

namespace {

bool isRadio(const muiWidget* object) {
    return object->kind == KindRadioButton || object->kind == KindSmallRadioButton;
}

}  // namespace

void muiLinkButtons(muiWidget* a, muiWidget* b) {
    if (!isRadio(a) || a->kind != b->kind) {
        muiFatal("muiLinkButtons: attempt to link non radio buttons");
    }
    muiButtonData* ra = static_cast<muiButtonData*>(a->kindData);
    muiButtonData* rb = static_cast<muiButtonData*>(b->kindData);
    if (ra->nextInRing == nullptr && rb->nextInRing == nullptr) {
        ra->nextInRing = rb;
        rb->nextInRing = ra;
    } else if (ra->nextInRing == nullptr) {
        ra->nextInRing = rb->nextInRing;
        rb->nextInRing = ra;
    } else if (rb->nextInRing == nullptr) {
        rb->nextInRing = ra->nextInRing;
        ra->nextInRing = rb;
    } else {
        // Joins two rings into one, or splits one ring in two when both are in the same one.
        muiButtonData* next = ra->nextInRing;
        ra->nextInRing = rb->nextInRing;
        rb->nextInRing = next;
    }
}

void muiClearRadio(muiWidget* object) {
    object->active = 0;
    muiButtonData* start = static_cast<muiButtonData*>(object->kindData);
    if (start->nextInRing == nullptr) return;
    for (muiButtonData* member = start->nextInRing; member != start; member = member->nextInRing) {
        member->owner->active = 0;
    }
}
