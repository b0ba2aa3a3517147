// Sliders along their own axis (thumb placement, value, size, and the handler with one shared
// grab per orientation), and the horizontal slider's operations; vslider.cpp stands it upright.
// Relies on the dispatcher making a pressed slider the drag object (dispatch.cpp).
#include "mui/slider.h"

#include "mui/state.h"

muiSliderShared hsliderState;

namespace {

// The slider's extent along its axis.
struct Axis {
    int lo;
    int hi;
};

Axis axisOf(const muiWidget* object) {
    if (object->kind == KindVerticalSlider) return {object->ymin, object->ymax};
    return {object->xmin, object->xmax};
}

muiSliderData* dataOf(const muiWidget* object) {
    return static_cast<muiSliderData*>(object->kindData);
}

// Travel of the thumb's centre under the handler: a pixel inside the arrow boxes' edges.
int clampLow(int p, int half, Axis a) { return p - half < a.lo + 21 ? a.lo + half + 21 : p; }
int clampHigh(int p, int half, Axis a) { return p + half > a.hi - 21 ? a.hi - half - 21 : p; }

}  // namespace

void muiSliderPlace(muiWidget* object, int pos, int half) {
    Axis a = axisOf(object);
    muiSliderData* d = dataOf(object);
    d->thumbHalf = half == 0 ? 0 : half < 13 ? 13 : half;
    d->thumbShown = a.hi - a.lo + 1 > 66 ? 1 : 0;
    // Callers pass 0 for "centred"; nothing checks the far end.
    d->thumbPos = pos - d->thumbHalf < a.lo + 20 ? (a.hi - a.lo - 40) / 2 + a.lo + 20 : pos;
    d->savedPos = d->thumbPos;
    d->arrowDelta = 1;
}

double muiSliderValue(const muiWidget* object) {
    Axis a = axisOf(object);
    const muiSliderData* d = dataOf(object);
    long long travel = static_cast<long long>(a.hi) - a.lo - 2LL * d->thumbHalf - 42;
    // A thumb that fills its track has nowhere to go: it stands at the start.
    if (travel <= 0) return 0.0;
    return static_cast<double>(static_cast<long long>(d->thumbPos) - a.lo - d->thumbHalf - 21) /
           static_cast<double>(travel);
}

void muiSliderSetValue(muiWidget* object, float v) {
    Axis a = axisOf(object);
    muiSliderData* d = dataOf(object);
    if (!(v >= 0.0f)) v = 0.0f;  // also takes not-a-number to 0
    if (v > 1.0f) v = 1.0f;
    int half = d->thumbHalf;
    float t = v * static_cast<float>((a.hi - a.lo) - 2 * half - 2 - 40);
    int p = static_cast<int>(half + t + a.lo + 1 + 20);
    if (p + half > a.hi - 20) p = a.hi - 20 - half;
    if (p - half < a.lo + 20) p = a.lo + 20 + half;
    d->thumbPos = p;
    d->savedPos = p;
}

void muiSliderSetThumbSize(muiWidget* object, int half) {
    Axis a = axisOf(object);
    muiSliderData* d = dataOf(object);
    int track = a.hi - a.lo - 40;
    d->thumbHalf = half;
    if (half == 0) {
        object->enable = 0;
        return;
    }
    if (half < 13) {
        d->thumbHalf = 13;
        object->enable = 1;
        return;
    }
    if (2LL * half < track) return;
    // A thumb as long as the track leaves nothing to choose.
    d->thumbHalf = track / 2;
    object->enable = 0;
}

int muiSliderHandle(muiWidget* object, int event, int value, int along, muiSliderShared& shared) {
    if (!object->enable || !object->shown) return 0;
    Axis a = axisOf(object);
    muiSliderData* d = dataOf(object);
    int half = d->thumbHalf;

    if (event == EventPress || event == EventClick || (event == EventRelease && value != 0)) {
        bool inside = a.lo <= along && along <= a.hi;
        if (inside && (along < a.lo + 20 || along > a.hi - 20)) {
            shared.grabOffset = muiArrowGrab;
            int p;
            if (along < a.lo + 20) {
                p = d->thumbPos - d->arrowDelta;
                shared.sliderMode = ReasonSliderBack;
            } else {
                p = d->thumbPos + d->arrowDelta;
                shared.sliderMode = ReasonSliderForward;
            }
            if (event == EventClick) {
                object->pressed = 0;
                shared.sliderMode = ReasonSliderReleased;
            }
            // The saved position stays behind until the release.
            d->thumbPos = clampHigh(clampLow(p, half, a), half, a);
        } else {
            if (inside) shared.sliderMode = ReasonSliderMoved;
            d->savedPos = d->thumbPos;
            bool onThumb = d->thumbPos - half <= along && along <= d->thumbPos + half;
            shared.grabOffset = onThumb ? d->thumbPos - along : 0;
        }
        return shared.sliderMode;
    }
    if (event == EventRelease) {
        d->savedPos = d->thumbPos;
        object->pressed = 0;
        return ReasonSliderReleased;
    }
    if (event == EventDrag) {
        // The grab belongs to whichever slider was pressed last, not necessarily this one.
        if (shared.grabOffset == muiArrowGrab) {
            // A held arrow steps once per pointer motion.
            if (shared.sliderMode == ReasonSliderBack) {
                d->thumbPos = clampLow(d->thumbPos - d->arrowDelta, half, a);
            } else {
                d->thumbPos = clampHigh(d->thumbPos + d->arrowDelta, half, a);
            }
        } else {
            d->thumbPos = clampHigh(clampLow(along + shared.grabOffset, half, a), half, a);
        }
        return shared.sliderMode;
    }
    return shared.sliderMode;
}

muiWidget* muiNewHSlider(int xmin, int y, int xmax, int pos, int half) {
    muiSliderData* data = muiAllocate<muiSliderData>();
    muiWidget* object = muiNewObject(KindHorizontalSlider, muiHSliderHandler, data);
    object->xmin = xmin;
    object->xmax = xmax;
    object->ymin = y;
    object->ymax = y + 19;
    muiSliderPlace(object, pos, half);
    return object;
}

double muiGetHSVal(const muiWidget* object) { return muiSliderValue(object); }
void muiSetHSValue(muiWidget* object, float v) { muiSliderSetValue(object, v); }
void muiSetHSThumbSize(muiWidget* object, int half) { muiSliderSetThumbSize(object, half); }
void muiSetHSArrowDelta(muiWidget* object, int delta) { dataOf(object)->arrowDelta = delta; }

int muiHSliderHandler(muiWidget* object, int event, int value, int x, int) {
    return muiSliderHandle(object, event, value, x, hsliderState);
}
