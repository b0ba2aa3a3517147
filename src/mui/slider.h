// The slider logic that horizontal and vertical sliders share, written along the slider's own
// axis (x for horizontal sliders, y for vertical ones). Relies on the slider record (records.h).
#pragma once

#include "mui/records.h"

void muiSliderPlace(muiWidget* object, int pos, int half);
double muiSliderValue(const muiWidget* object);
void muiSliderSetValue(muiWidget* object, float v);
void muiSliderSetThumbSize(muiWidget* object, int half);
int muiSliderHandle(muiWidget* object, int event, int value, int along, muiSliderShared& shared);
