// Vertical sliders: the horizontal slider stood upright (bottom arrow steps back, top arrow
// forward), with a shared grab of its own. Relies on the axis-neutral logic of slider.h.
#include "mui/slider.h"

#include "mui/state.h"

muiSliderShared vsliderState;

muiWidget* muiNewVSlider(int xmin, int ymin, int ymax, int pos, int half) {
    muiSliderData* data = muiAllocate<muiSliderData>();
    muiWidget* object = muiNewObject(KindVerticalSlider, muiVSliderHandler, data);
    object->xmin = xmin;
    object->xmax = xmin + 19;
    object->ymin = ymin;
    object->ymax = ymax;
    muiSliderPlace(object, pos, half);
    return object;
}

double muiGetVSVal(const muiWidget* object) { return muiSliderValue(object); }
void muiSetVSValue(muiWidget* object, float v) { muiSliderSetValue(object, v); }
void muiSetVSThumbSize(muiWidget* object, int half) { muiSliderSetThumbSize(object, half); }
void muiSetVSArrowDelta(muiWidget* object, int delta) {
    static_cast<muiSliderData*>(object->kindData)->arrowDelta = delta;
}

int muiVSliderHandler(muiWidget* object, int event, int value, int, int y) {
    return muiSliderHandle(object, event, value, y, vsliderState);
}
