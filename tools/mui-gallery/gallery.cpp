// mui-gallery: one window with every kind of the widget toolkit, each printing on standard
// output what its callback hears. Relies only on the toolkit and GLUT.
#include <GL/glut.h>

#include <cstdio>

#include "mui/mui.h"

namespace {

// The size of the GLUT window. The widget coordinates below are laid out for it.
constexpr int windowWidth = 640;
constexpr int windowHeight = 420;

// These widgets are kept here because the callbacks read or change them.
muiWidget* playButton;
muiWidget* speedLabel;
muiWidget* speedSlider;
muiWidget* entryBox;
muiWidget* fruitList;

const char* const fruits[] = {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig"};

// Prints the widget's id and the reason its callback got. The flush makes each line show at once
// even when the output is piped.
void report(muiWidget* object, int reason) {
    std::printf("object %d: reason %d\n", muiGetId(object), reason);
    std::fflush(stdout);
}

// Gives a widget its id and callback and returns it, so it can be created inside the call. Widgets
// without a callback of their own print through report.
muiWidget* named(muiWidget* object, int id, muiCallback callback = report) {
    muiSetId(object, id);
    muiSetCallback(object, callback);
    return object;
}

void onPlay(muiWidget* object, int reason) {
    // The state lives across clicks. The first click turns it on and relabels the button "Pause",
    // and the next turns it back to "Play".
    static bool playing = false;
    playing = !playing;
    muiLoadButton(playButton, playing ? "Pause" : "Play");
    std::printf("play: %s\n", playing ? "playing" : "paused");
    report(object, reason);
}

void onSpeed(muiWidget* object, int reason) {
    // The buffer is static, so the text handed to the label lives past this call.
    static char text[40];
    // Reads the slider's value and shows it with two decimals, as in the starting text "Speed:
    // 0.50".
    std::snprintf(text, sizeof text, "Speed: %.2f", muiGetHSVal(speedSlider));
    muiChangeLabel(speedLabel, text);
    report(object, reason);
}

void onText(muiWidget* object, int reason) {
    std::printf("text: %s\n", muiGetTBString(entryBox));
    report(object, reason);
}

void onList(muiWidget* object, int reason) {
    // A negative index means nothing is selected, and "(none)" is printed. Any other index picks
    // from fruits.
    int item = muiGetTLSelectedItem(fruitList);
    std::printf("list: %s\n", item >= 0 ? fruits[item] : "(none)");
    report(object, reason);
}

void onMenu(int entry) {
    std::printf("menu: %d\n", entry);
    std::fflush(stdout);
}

void onBackground(int x, int y) {
    std::printf("background: %d %d\n", x, y);
    std::fflush(stdout);
}

// glutCreateMenu makes the new menu current, so both entries go into it. Every menu numbers its
// entries 1 and 2, so onMenu prints 1 or 2 whichever menu was used.
int newMenu(const char* first, const char* second) {
    int menu = glutCreateMenu(onMenu);
    glutAddMenuEntry(first, 1);
    glutAddMenuEntry(second, 2);
    return menu;
}

void buildGallery() {
    muiNewUIList(1);
    muiSetBackgroundClickFunc(onBackground);

    muiWidget* bar = muiNewPulldown();
    muiAddPulldownEntry(bar, "File", newMenu("Open", "Quit"), 0);
    muiAddPulldownEntry(bar, "View", newMenu("Zoom in", "Zoom out"), 0);
    muiAddPulldownEntry(bar, "Help", newMenu("About", "Keys"), 1);

    // The top row starts in the hover, pressed and disabled looks; the first pointer event puts
    // every object of the list back to rest.
    muiNewBoldLabel(10, 372, "Looks");
    const char* looks[] = {"Normal", "Hover", "Pressed"};
    // The button with i 0 is left plain, i 1 is hovered, and i 2 is hovered and pressed. Their ids
    // are 10 to 12, and each is 70 wide: i 1 spans x 90 to 160.
    for (int i = 0; i < 3; ++i) {
        muiWidget* b = named(muiNewButton(10 + 80 * i, 80 + 80 * i, 330, 360), 10 + i);
        muiLoadButton(b, looks[i]);
        muiSetHovered(b, i > 0);
        muiSetPressed(b, i > 1);
    }
    muiWidget* pressedOff = named(muiNewRadioButton(260, 333), 13);
    muiLoadButton(pressedOff, "Off, pressed");
    muiSetHovered(pressedOff, 1);
    muiSetPressed(pressedOff, 1);
    muiWidget* disabledOn = named(muiNewRadioButton(400, 333), 14);
    muiLoadButton(disabledOn, "Disabled, on");
    muiSetActive(disabledOn, 1);
    muiSetEnable(disabledOn, 0);

    muiNewLabel(10, 310, "Buttons and radio buttons");
    playButton = named(muiNewButton(10, 70, 270, 300), 20, onPlay);
    muiLoadButton(playButton, "Play");
    muiLoadButton(named(muiNewButton(80, 140, 270, 300), 21), "Stop");
    muiLoadButton(named(muiNewButton(150, 210, 270, 300), 22), "Rewind");
    muiWidget* single = named(muiNewRadioButton(230, 273), 23);
    muiWidget* loop = named(muiNewRadioButton(340, 273), 24);
    muiLoadButton(single, "Single Play");
    muiLoadButton(loop, "Continuous");
    // The two radio buttons are linked first; single is then cleared and set active, so the pair
    // starts with Single Play on.
    muiLinkButtons(single, loop);
    muiClearRadio(single);
    muiSetActive(single, 1);
    muiWidget* small1 = named(muiNewSmallRadioButton(460, 277), 25);
    muiWidget* small2 = named(muiNewSmallRadioButton(540, 277), 26);
    muiLoadButton(small1, "Small");
    muiLoadButton(small2, "Smaller");
    muiLinkButtons(small1, small2);
    muiSetActive(small2, 1);

    speedLabel = muiNewLabel(10, 245, "Speed: 0.50");
    speedSlider = named(muiNewHSlider(10, 220, 560, 0, 20), 30, onSpeed);
    muiSetHSArrowDelta(speedSlider, 25);
    muiNewLabel(10, 200, "Disabled slider and a short one");
    muiWidget* disabled = named(muiNewHSlider(10, 175, 400, 0, 20), 31);
    // The disabled slider's thumb size is set to 400.
    muiSetHSThumbSize(disabled, 400);
    named(muiNewHSlider(420, 175, 480, 0, 13), 32);
    muiWidget* vertical = named(muiNewVSlider(600, 20, 250, 0, 15), 33);
    muiSetVSArrowDelta(vertical, 10);

    muiNewLabel(10, 150, "Text box (Return reports it)");
    entryBox = named(muiNewTextBox(10, 300, 115), 40, onText);
    muiSetTBString(entryBox, "Type here");

    muiNewLabel(330, 150, "Text list");
    fruitList = named(muiNewTextList(330, 20, 560, 6), 50, onList);
    muiSetTLStrings(fruitList, fruits, 6);
    // Index 2 selects "Cherry" at the start.
    muiSetTLSelectedItem(fruitList, 2);
}

}  // namespace

int main(int argc, char** argv) {
    // glutInit comes before every other GLUT call. The window is created before buildGallery, so
    // the menus and widgets are made while a window is current, and muiInit runs after every
    // widget has been added.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(windowWidth, windowHeight);
    glutCreateWindow("mui gallery");
    buildGallery();
    muiInit();
    // GLUT's main loop does not return, so the return after it is not reached.
    glutMainLoop();
    return 0;
}
