// The UI list table: 50 slots of newest-first object lists, the active list, and the lookups
// that every creation, the dispatcher and the display go through.
// Relies on the shared toolkit state (state.h).
#include "mui/state.h"

muiUIListTable muiLists;

namespace {

// Identifiers may repeat; the first slot that holds one wins.
muiUIListSlot* findList(int id) {
    for (muiUIListSlot& slot : muiLists.slots) {
        if (slot.id == id) return &slot;
    }
    return nullptr;
}

}  // namespace

void muiNewUIList(int id) {
    if (!muiLists.initialised) {
        muiLists.initialised = true;
        for (int i = 1; i < muiUIListSlots; ++i) muiLists.slots[i] = {muiFreeSlot, nullptr};
        muiLists.slots[0] = {id, nullptr};
        muiState.activeList = id;
        return;
    }
    muiUIListSlot* slot = findList(muiFreeSlot);
    if (slot == nullptr) muiFatal("muiNewUIList: No more UI lists available");
    *slot = {id, nullptr};
    muiState.activeList = id;
}

void muiAddToUIList(int id, muiWidget* object) {
    if (id == 0) muiFatal("muiAddToUIList: no active UI list");
    muiUIListSlot* slot = muiLists.initialised ? findList(id) : nullptr;
    if (slot == nullptr) muiFatal("muiAddToUIList: illegal UI list identifier");
    muiListCons* cell = muiAllocate<muiListCons>();
    cell->object = object;
    cell->next = slot->first;
    slot->first = cell;
}

muiListCons* muiGetListCons(int id) {
    muiUIListSlot* slot = muiLists.initialised ? findList(id) : nullptr;
    if (slot == nullptr) muiFatal("muiGetListCons: illegal UI list identifier");
    return slot->first;
}

int muiGetActiveUIList() { return muiState.activeList; }

void muiSetActiveUIList(int id) { muiState.activeList = id; }
