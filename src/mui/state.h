// The toolkit's process-wide state: the dispatcher's, the UI list table and the sliders' shared
// handler state, plus the common creation step and the owned allocations behind every object.
// Plain data, used only on the GLUT thread.
#pragma once

#include "mui/mui.h"
#include "mui/records.h"

#include <vector>

constexpr int muiUIListSlots = 50;
constexpr int muiFreeSlot = -1;
constexpr int muiNoMenu = -1;

struct muiDispatchState {
    int activeList = 0;
    int previousList = 0;
    muiWidget* hoverObject = nullptr;
    muiWidget* pressObject = nullptr;
    muiWidget* dragObject = nullptr;
    int menuInUse = 0;
    int attachedMenu = muiNoMenu;
    muiBackgroundClick backgroundClickFunc = nullptr;
    int leftButtonDown = 0;
    int windowWidth = 0;
    int windowHeight = 0;
};
extern muiDispatchState muiState;

// A window bound to a UI list of its own (muiInitWindow), with the size and button state that
// muiState holds for it while one of its callbacks runs.
struct muiWindowBinding {
    int window = 0;
    int list = 0;
    int width = 0;
    int height = 0;
    int leftButtonDown = 0;
};
extern std::vector<muiWindowBinding> muiBoundWindows;

struct muiUIListSlot {
    int id;
    muiListCons* first;
};
struct muiUIListTable {
    bool initialised = false;
    muiUIListSlot slots[muiUIListSlots] = {};
};
extern muiUIListTable muiLists;

extern muiSliderShared hsliderState;
extern muiSliderShared vsliderState;

// Every object, kind record and list cell is zero-filled and kept until muiResetForTests; the
// program itself never releases them.
void muiKeepAllocation(void* record, void (*release)(void*));
template <typename T>
T* muiAllocate() {
    T* record = new T{};
    muiKeepAllocation(record, [](void* p) { delete static_cast<T*>(p); });
    return record;
}

// The common creation step: a fresh object with the start flags, in the active UI list.
muiWidget* muiNewObject(uint32_t kind, muiHandler handler, void* kindData);

// True while a GLUT window is current, so that drawing has somewhere to go.
bool muiCanDraw();

// Returns the toolkit to its start: no lists, start dispatcher and slider state, and every object
// and list cell released. For tests, which build many toolkits in one process.
void muiResetForTests();
