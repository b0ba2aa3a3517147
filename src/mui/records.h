// The kind data records that objects own through `kindData`, one per kind family, and the limits
// of their fixed text buffers. Plain records: the drawing routines only read them.
#pragma once

#include "mui/mui.h"

constexpr int muiButtonTextMax = 60;
constexpr int muiLabelTextMax = 150;
constexpr int muiTextBoxTextMax = 200;
constexpr int muiPulldownEntryMax = 29;
constexpr int muiPulldownTitleMax = 40;

// Push buttons, radio buttons and small radio buttons.
struct muiButtonData {
    char text[muiButtonTextMax + 1];
    muiButtonData* nextInRing;  // circular; none while unlinked
    muiWidget* owner;
};

// Labels and bold labels.
struct muiLabelData {
    char text[muiLabelTextMax + 1];
};

// Horizontal and vertical sliders; positions run along the slider's own axis.
struct muiSliderData {
    int32_t thumbPos;
    int32_t thumbHalf;
    int32_t savedPos;
    int32_t arrowDelta;
    int32_t thumbShown;
};

// Handler state that every slider of one orientation shares: what the last press started.
struct muiSliderShared {
    int sliderMode = 0;
    int grabOffset = 0;
};
constexpr int muiArrowGrab = -10000;

struct muiTextBoxData {
    char text[muiTextBoxTextMax + 1];
    int length;
    int cursor;          // insertion point, 0..length
    int selectionStart;  // the selection runs between this and the cursor; equal = none
    int firstShown;      // first character drawn, so that the cursor stays in the box
};

struct muiTextListData {
    const char* const* strings;
    int count;
    int lines;
    int top;       // index of the string on the first line
    int selected;  // -1 = none
    int style;     // font style of the lines (0: the labels' style)
};

struct muiPulldownEntry {
    char title[muiPulldownTitleMax + 1];
    int menu;
    int xmin;
    int xmax;
};

struct muiPulldownData {
    muiPulldownEntry entries[muiPulldownEntryMax];
    int count;
    muiPulldownEntry helpEntry;
    int hasHelp;
    int highlighted;  // entry under the pointer: 0..count-1, muiPulldownEntryMax for help, -1 none
};
