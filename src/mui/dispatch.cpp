// The event dispatcher: the hit test and muiHandleEvent, which routes one event to the object
// under the pointer (or to the dragged slider) and hands the handler's reason to its callback.
// Relies on the shared toolkit state (state.h) and on drawing objects at once for feedback.
#include "mui/state.h"

#include <GL/glut.h>

namespace {

bool isLabel(const muiWidget* object) {
    return object->kind == KindLabel || object->kind == KindBoldLabel;
}

bool isSlider(const muiWidget* object) {
    return object->kind == KindVerticalSlider || object->kind == KindHorizontalSlider;
}

void deliver(muiWidget* object, int event, int value, int x, int y) {
    int reason = object->handler(object, event, value, x, y);
    if (reason != 0 && object->callback != nullptr) object->callback(object, reason);
}

// A new active list starts with nothing hovered or pressed.
void resetListLooks(int list) {
    muiListCons* first = muiGetListCons(list);
    if (first == nullptr) return;
    muiState.hoverObject = nullptr;
    muiState.pressObject = nullptr;
    for (muiListCons* cell = first; cell != nullptr; cell = cell->next) {
        cell->object->pressed = 0;
        cell->object->hovered = 0;
    }
}

muiWidget* keyReceiver(muiListCons* first) {
    for (muiListCons* cell = first; cell != nullptr; cell = cell->next) {
        if (cell->object->kind == KindTextBox && cell->object->active) return cell->object;
    }
    return nullptr;
}

void detachMenu() {
    if (muiCanDraw()) glutDetachMenu(GLUT_LEFT_BUTTON);
    muiState.attachedMenu = muiNoMenu;
}

}  // namespace

muiWidget* muiFindObjectAt(muiListCons* first, int x, int y) {
    for (muiListCons* cell = first; cell != nullptr; cell = cell->next) {
        muiWidget* object = cell->object;
        if (object->kind > KindHorizontalSlider) continue;
        if (object->xmin <= x && x <= object->xmax && object->ymin <= y && y <= object->ymax) {
            // Labels sit on top of what lies behind them and swallow the pointer.
            return isLabel(object) ? nullptr : object;
        }
    }
    return nullptr;
}

void muiHandleEvent(int event, int value, int x, int y) {
    muiDispatchState& s = muiState;
    if (s.activeList == 0) muiFatal("muiHandleEvent: no active UI list");
    if (s.activeList != s.previousList) {
        s.previousList = s.activeList;
        resetListLooks(s.activeList);
    }
    if (event == EventKey) {
        muiWidget* receiver = keyReceiver(muiGetListCons(s.activeList));
        if (receiver != nullptr) deliver(receiver, event, value, x, y);
        return;
    }
    if (event == EventRelease && s.dragObject != nullptr) {
        deliver(s.dragObject, event, value, x, y);
        s.dragObject = nullptr;
        return;
    }
    muiWidget* hit = muiFindObjectAt(muiGetListCons(s.activeList), x, y);
    if (hit == nullptr && event == EventPress) {
        if (s.backgroundClickFunc != nullptr) s.backgroundClickFunc(x, y);
        return;
    }
    if (event == EventHover && s.menuInUse == 0 && s.attachedMenu != muiNoMenu &&
        (hit == nullptr || hit->kind != KindPulldown)) {
        detachMenu();
    }
    if (event == EventPress && hit != nullptr && isSlider(hit)) s.dragObject = hit;
    if (hit != nullptr) {
        deliver(hit, event, value, x, y);
        return;
    }
    if (s.dragObject != nullptr) {
        deliver(s.dragObject, event, value, x, y);
        return;
    }
    // The pointer is over nothing: drop the hover look, and a release here cancels the press.
    if (s.hoverObject != nullptr) {
        s.hoverObject->hovered = 0;
        muiDrawObject(s.hoverObject);
        s.hoverObject = nullptr;
    }
    if (event == EventRelease && s.pressObject != nullptr) {
        s.pressObject->pressed = 0;
        s.pressObject->hovered = 0;
        muiDrawObject(s.pressObject);
        s.pressObject = nullptr;
        s.hoverObject = nullptr;
    }
}
