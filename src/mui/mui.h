// The widget toolkit's public interface: the object record, its kind, event and reason codes, UI
// lists, the event dispatcher and the creation, setting and drawing operations of every kind.
// Relies only on OpenGL, GLU and GLUT; it knows nothing of levels or of the viewer.
#pragma once

#include <cstdint>

struct muiWidget;

// A handler turns one input event into a reason code (0 = nothing to report); a callback hears
// every non-zero reason of its object.
using muiHandler = int (*)(muiWidget* object, int event, int value, int x, int y);
using muiCallback = void (*)(muiWidget* object, int reason);
using muiBackgroundClick = void (*)(int x, int y);

enum : uint32_t {
    KindPushButton = 0,
    KindLabel = 1,
    KindBoldLabel = 2,
    KindTextBox = 3,
    KindVerticalSlider = 4,
    KindTextList = 5,
    KindRadioButton = 6,
    KindSmallRadioButton = 7,
    KindPulldown = 8,
    KindHorizontalSlider = 9,
};

enum : int {
    EventDrag = 1,
    EventHover = 2,
    EventPress = 3,
    EventRelease = 4,
    EventClick = 5,
    EventMiddlePress = 6,
    EventKey = 7,
};

enum : int {
    ReasonSliderReleased = 2,
    ReasonSliderBack = 3,
    ReasonSliderForward = 4,
    ReasonSliderMoved = 5,
    ReasonButtonActivated = 6,
    ReasonTextEntered = 7,
    ReasonListReleased = 8,
    ReasonListMiddle = 9,
};

// Coordinates are window pixels from the bottom-left corner, y upwards; bounds are inclusive.
struct muiWidget {
    uint32_t kind;
    int32_t xmin;
    int32_t xmax;
    int32_t ymin;
    int32_t ymax;
    int16_t active;   // radio button on; text box has the keyboard
    int16_t enable;
    int16_t pressed;
    int16_t hovered;
    int16_t shown;
    muiHandler handler;
    int32_t id;
    int32_t uiList;
    void* kindData;
    muiCallback callback;
};

struct muiListCons {
    muiListCons* next;
    muiWidget* object;
};

// UI lists and dispatch.
void muiNewUIList(int id);
void muiAddToUIList(int id, muiWidget* object);
muiListCons* muiGetListCons(int id);
// The list that events go to and new objects join; a program that builds a second list for a
// window of its own gives the first one back its place afterwards.
int muiGetActiveUIList();
void muiSetActiveUIList(int id);
muiWidget* muiFindObjectAt(muiListCons* first, int x, int y);
void muiHandleEvent(int event, int value, int x, int y);
void muiInit();
// Installs the toolkit's GLUT callbacks on the current window for UI list `list` of its own: the
// window shows that list and sends its events there, with its own size and button state, so that
// it lives beside the window that muiInit serves (which shows list 1 and serves the active list).
// While one of its callbacks runs, that list is the active one; afterwards the active list, size
// and button state are again what they were. Called again for a window, it rebinds it.
void muiInitWindow(int list);
// Forgets the binding of a window that was destroyed.
void muiForgetWindow(int window);
[[noreturn]] void muiFatal(const char* message);

// Drawing. Both do nothing while no GLUT window is current.
void muiDrawObject(muiWidget* object);
void muiDrawUIList(int id);
// Fills the pixels xmin..xmax by ymin..ymax (bounds included) with the background colour, so that
// an object drawn on its own, outside a redraw of its list, leaves nothing of what was there.
void muiClearArea(int xmin, int xmax, int ymin, int ymax);

// Setters and getters.
void muiSetCallback(muiWidget* object, muiCallback callback);
void muiSetActive(muiWidget* object, int v);
void muiSetEnable(muiWidget* object, int v);
void muiSetPressed(muiWidget* object, int v);
void muiSetHovered(muiWidget* object, int v);
void muiSetShown(muiWidget* object, int v);
void muiSetId(muiWidget* object, int v);
void muiSetUIList(muiWidget* object, int v);
int muiGetActive(const muiWidget* object);
int muiGetEnable(const muiWidget* object);
int muiGetPressed(const muiWidget* object);
int muiGetHovered(const muiWidget* object);
int muiGetShown(const muiWidget* object);
int muiGetId(const muiWidget* object);
int muiGetUIList(const muiWidget* object);
void* muiGetKindData(const muiWidget* object);
void muiSetBackgroundClickFunc(muiBackgroundClick func);

// Push buttons, radio buttons and labels.
muiWidget* muiNewButton(int xmin, int xmax, int ymin, int ymax);
muiWidget* muiNewRadioButton(int x, int y);
muiWidget* muiNewSmallRadioButton(int x, int y);
muiWidget* muiNewLabel(int x, int y, const char* text);
muiWidget* muiNewBoldLabel(int x, int y, const char* text);
void muiLoadButton(muiWidget* object, const char* text);
void muiChangeLabel(muiWidget* object, const char* text);
void muiLinkButtons(muiWidget* a, muiWidget* b);
void muiClearRadio(muiWidget* object);
int buttonhandler(muiWidget* object, int event, int value, int x, int y);
int muiLabelHandler(muiWidget* object, int event, int value, int x, int y);

// Horizontal sliders. Values run from 0 (thumb at the left end of its travel) to 1.
muiWidget* muiNewHSlider(int xmin, int y, int xmax, int pos, int half);
double muiGetHSVal(const muiWidget* object);
void muiSetHSValue(muiWidget* object, float v);
void muiSetHSThumbSize(muiWidget* object, int half);
void muiSetHSArrowDelta(muiWidget* object, int delta);
int muiHSliderHandler(muiWidget* object, int event, int value, int x, int y);

// Vertical sliders: the horizontal slider with x and y exchanged (0 = bottom, 1 = top).
muiWidget* muiNewVSlider(int xmin, int ymin, int ymax, int pos, int half);
double muiGetVSVal(const muiWidget* object);
void muiSetVSValue(muiWidget* object, float v);
void muiSetVSThumbSize(muiWidget* object, int half);
void muiSetVSArrowDelta(muiWidget* object, int delta);
int muiVSliderHandler(muiWidget* object, int event, int value, int x, int y);

// Text boxes: one line of up to 200 characters; keys reach the box while it is active.
muiWidget* muiNewTextBox(int xmin, int xmax, int ymin);
const char* muiGetTBString(const muiWidget* object);
void muiSetTBString(muiWidget* object, const char* text);
void muiClearTBString(muiWidget* object);
int muiTextBoxHandler(muiWidget* object, int event, int value, int x, int y);

// Text lists: `lines` visible lines of caller-owned strings (the array must outlive the list).
muiWidget* muiNewTextList(int xmin, int ymin, int xmax, int lines);
void muiSetTLStrings(muiWidget* object, const char* const* strings, int count);
int muiGetTLSelectedItem(const muiWidget* object);
void muiSetTLSelectedItem(muiWidget* object, int item);
// The number of visible lines; the top bound follows it (lines × 17 + 7 above the bottom).
void muiSetTLLines(muiWidget* object, int lines);
int muiGetTLLines(const muiWidget* object);
// The font style of the lines (1 or 2: 12-point Helvetica, the default; 3: the 9-by-15 font, whose
// letters are all one width, for lines laid out in columns).
void muiSetTLStyle(muiWidget* object, int style);
int muiGetTLTop(const muiWidget* object);
void muiSetTLTop(muiWidget* object, int top);
int muiTextListHandler(muiWidget* object, int event, int value, int x, int y);

// The pulldown bar across the top of the current GLUT window; each entry opens a GLUT menu.
muiWidget* muiNewPulldown();
void muiAddPulldownEntry(muiWidget* pulldown, const char* title, int menu, int isHelp);
int muiPulldownHandler(muiWidget* object, int event, int value, int x, int y);

// Colours of the bevelled grey look, set with muiSetColor.
enum : int {
    muiBlack,
    muiWhite,
    muiLightGrey,
    muiDarkGrey,
    muiSlateBlue,
    muiBlue,
    muiBackground,
    muiNearBlack,
    muiMidGrey,
    muiDustyRed,
    muiYellow,
    muiDeepTeal,
    muiTurquoise,
    muiPaleCyan,
    muiColorCount
};
void muiSetColor(int colour);

// Text and the bevelled look, in window pixels; a and b of muiBevelRing are colours. Text styles
// 1 and 2 are 12-point Helvetica, style 3 the 9-by-15 font.
int muiTextWidth(const char* text);
void muiDrawString(const char* text, int style);
void muiBevelRing(int x0, int x1, int y0, int y1, int a, int b);
void muiOutlineRect(int x0, int y0, int x1, int y1);
