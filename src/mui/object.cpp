// Objects in general: the common creation step, the plain setters and getters, the owned
// allocations behind objects and lists, and the reset that tests use between toolkits.
// Relies on the shared toolkit state (state.h).
#include "mui/state.h"

#include <utility>
#include <vector>

// The dispatcher state that all toolkit files share. muiNewObject reads its active list, and
// muiResetForTests puts it back to its defaults.
muiDispatchState muiState;

namespace {

// Each entry pairs a record with the function that frees it. muiResetForTests calls each of them
// in the order they were kept, then empties the list.
std::vector<std::pair<void*, void (*)(void*)>> keptAllocations;

}  // namespace

void muiKeepAllocation(void* record, void (*release)(void*)) {
    keptAllocations.emplace_back(record, release);
}

// The object joins whichever list is active when it is made, so a second list has to be made
// active first. The bounds are left for the kind's own constructor to fill in.
muiWidget* muiNewObject(uint32_t kind, muiHandler handler, void* kindData) {
    muiWidget* object = muiAllocate<muiWidget>();
    object->enable = 1;
    object->hovered = 0;
    object->shown = 1;
    object->active = 0;
    object->pressed = 0;
    object->callback = nullptr;
    object->id = 0;
    object->uiList = muiState.activeList;
    muiAddToUIList(muiState.activeList, object);
    object->kind = kind;
    object->handler = handler;
    object->kindData = kindData;
    return object;
}

// The kept records are freed before the tables that point at them are cleared. The dispatcher,
// lists, window bindings and both slider grab states then go back to their defaults, so the next
// toolkit starts with no list and no grab.
void muiResetForTests() {
    for (auto& [record, release] : keptAllocations) release(record);
    keptAllocations.clear();
    muiState = muiDispatchState{};
    muiLists = muiUIListTable{};
    muiBoundWindows.clear();
    hsliderState = muiSliderShared{};
    vsliderState = muiSliderShared{};
}

void muiSetCallback(muiWidget* object, muiCallback callback) { object->callback = callback; }
// The flag setters narrow to int16_t, so values outside that range do not come back unchanged from
// the getters.
void muiSetActive(muiWidget* object, int v) { object->active = static_cast<int16_t>(v); }
void muiSetEnable(muiWidget* object, int v) { object->enable = static_cast<int16_t>(v); }
void muiSetPressed(muiWidget* object, int v) { object->pressed = static_cast<int16_t>(v); }
void muiSetHovered(muiWidget* object, int v) { object->hovered = static_cast<int16_t>(v); }
void muiSetShown(muiWidget* object, int v) { object->shown = static_cast<int16_t>(v); }
void muiSetId(muiWidget* object, int v) { object->id = v; }
void muiSetUIList(muiWidget* object, int v) { object->uiList = v; }
int muiGetActive(const muiWidget* object) { return object->active; }
int muiGetEnable(const muiWidget* object) { return object->enable; }
int muiGetPressed(const muiWidget* object) { return object->pressed; }
int muiGetHovered(const muiWidget* object) { return object->hovered; }
int muiGetShown(const muiWidget* object) { return object->shown; }
int muiGetId(const muiWidget* object) { return object->id; }
int muiGetUIList(const muiWidget* object) { return object->uiList; }
void* muiGetKindData(const muiWidget* object) { return object->kindData; }
void muiSetBackgroundClickFunc(muiBackgroundClick func) { muiState.backgroundClickFunc = func; }
