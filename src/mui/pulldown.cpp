// The pulldown bar across the top of the window: up to 29 entries from the left and one more
// near the right end, each of which hands the left mouse button to its GLUT menu while the
// pointer is over it. Relies on GLUT menus and on the dispatcher's attachedMenu (state.h).
#include "mui/draw.h"
#include "mui/state.h"

#include <GL/glut.h>

#include <cstring>

namespace {

constexpr int barHeight = 25;
constexpr int firstEntryX = 10;
constexpr int entryPadding = 8;
constexpr int helpEntryOffset = 58;
constexpr int noEntry = -1;
constexpr int helpEntryIndex = muiPulldownEntryMax;

muiPulldownData* dataOf(const muiWidget* object) {
    return static_cast<muiPulldownData*>(object->kindData);
}

void setTitle(muiPulldownEntry& entry, const char* title) {
    std::strncpy(entry.title, title, muiPulldownTitleMax);
    entry.title[muiPulldownTitleMax] = '\0';
}

int entryAt(const muiPulldownData* d, int x) {
    if (d->hasHelp && d->helpEntry.xmin <= x && x <= d->helpEntry.xmax) return helpEntryIndex;
    for (int i = 0; i < d->count; ++i) {
        if (d->entries[i].xmin <= x && x <= d->entries[i].xmax) return i;
    }
    return noEntry;
}

void attach(int menu) {
    if (muiState.attachedMenu == menu) return;
    if (muiState.attachedMenu != muiNoMenu) glutDetachMenu(GLUT_LEFT_BUTTON);
    glutSetMenu(menu);
    glutAttachMenu(GLUT_LEFT_BUTTON);
    muiState.attachedMenu = menu;
}

}  // namespace

muiWidget* muiNewPulldown() {
    muiPulldownData* data = muiAllocate<muiPulldownData>();
    data->highlighted = noEntry;
    muiWidget* object = muiNewObject(KindPulldown, muiPulldownHandler, data);
    // Before any window exists, the size of the last reshape stands in for the window's.
    int width = muiCanDraw() ? glutGet(GLUT_WINDOW_WIDTH) : muiState.windowWidth;
    int height = muiCanDraw() ? glutGet(GLUT_WINDOW_HEIGHT) : muiState.windowHeight;
    object->xmin = 0;
    object->xmax = width;
    object->ymin = height - barHeight;
    object->ymax = height;
    return object;
}

void muiAddPulldownEntry(muiWidget* pulldown, const char* title, int menu, int isHelp) {
    muiPulldownData* d = dataOf(pulldown);
    if (isHelp) {
        setTitle(d->helpEntry, title);
        d->helpEntry.menu = menu;
        d->helpEntry.xmin = pulldown->xmax - helpEntryOffset;
        d->helpEntry.xmax = pulldown->xmax;
        d->hasHelp = 1;
        return;
    }
    if (d->count == muiPulldownEntryMax) muiFatal("muiAddPulldownEntry: more than 29 entries");
    muiPulldownEntry& entry = d->entries[d->count];
    setTitle(entry, title);
    entry.menu = menu;
    entry.xmin = d->count == 0 ? firstEntryX : d->entries[d->count - 1].xmax + 1;
    entry.xmax = entry.xmin + muiTextWidth(entry.title) + 2 * entryPadding - 1;
    ++d->count;
}

int muiPulldownHandler(muiWidget* object, int event, int, int x, int) {
    if (event != EventHover && event != EventDrag) return 0;
    muiPulldownData* d = dataOf(object);
    int entry = entryAt(d, x);
    if (entry == helpEntryIndex) {
        attach(d->helpEntry.menu);
    } else if (entry != noEntry) {
        attach(d->entries[entry].menu);
    } else if (muiState.attachedMenu != muiNoMenu && muiState.menuInUse == 0) {
        glutDetachMenu(GLUT_LEFT_BUTTON);
        muiState.attachedMenu = muiNoMenu;
    }
    if (d->highlighted != entry) {
        d->highlighted = entry;
        muiDrawObject(object);
    }
    return 0;
}
