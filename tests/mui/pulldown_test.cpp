// The pulldown bar: its place at the top of the window, where its entries go, the GLUT menus
// it attaches while the pointer is over an entry, the dispatcher's detaching, and the limit.
#include "gl_fixture.h"

namespace muitest {
namespace {

// GLUT menus need a choice callback; these tests never pick an item, so it ignores the value.
void noMenuChoice(int) {}

// Creating the menu makes it GLUT's current menu, so the entry is added to it; the menu's id is
// returned.
int newMenu() {
    int menu = glutCreateMenu(noMenuChoice);
    glutAddMenuEntry("Item", 1);
    return menu;
}

class Pulldowns : public Drawn {
protected:
    void SetUp() override {
        Drawn::SetUp();
        // Drawn::SetUp skips when there is no display, and the GLUT menu calls below must not run
        // without a window.
        if (IsSkipped()) return;
        bar = muiNewPulldown();
        fileMenu = newMenu();
        viewMenu = newMenu();
        helpMenu = newMenu();
        muiAddPulldownEntry(bar, "File", fileMenu, 0);
        muiAddPulldownEntry(bar, "View", viewMenu, 0);
        // The last argument 1 makes this the help entry, kept apart from the counted entries
        // (count stays 2).
        muiAddPulldownEntry(bar, "Help", helpMenu, 1);
        button = muiNewButton(10, 70, 10, 40);
    }
    const muiPulldownData& data() const { return *static_cast<muiPulldownData*>(bar->kindData); }
    muiWidget* bar = nullptr;
    muiWidget* button = nullptr;
    int fileMenu = 0, viewMenu = 0, helpMenu = 0;
};

TEST_F(Pulldowns, BarSpansTheTopOfTheWindow) {
    EXPECT_EQ(bar->kind, KindPulldown);
    EXPECT_EQ(bar->xmin, 0);
    // The bar reaches xmax == width (not width - 1) and is 25 pixels tall: with height 300 it
    // spans y 275..300.
    EXPECT_EQ(bar->xmax, width);
    EXPECT_EQ(bar->ymin, height - 25);
    EXPECT_EQ(bar->ymax, height);
}

TEST_F(Pulldowns, EntriesRunFromTheLeftAndHelpSitsAtTheRight) {
    const muiPulldownData& d = data();
    ASSERT_EQ(d.count, 2);
    EXPECT_EQ(d.entries[0].xmin, 10);
    // Each entry is its title's width plus 16, and the next entry starts one pixel after the
    // previous one's inclusive xmax.
    EXPECT_EQ(d.entries[0].xmax, 10 + muiTextWidth("File") + 16 - 1);
    EXPECT_EQ(d.entries[1].xmin, d.entries[0].xmax + 1);
    EXPECT_EQ(d.helpEntry.xmin, width - 58);
    EXPECT_STREQ(d.helpEntry.title, "Help");
}

TEST_F(Pulldowns, HoverAttachesTheEntrysMenu) {
    const muiPulldownData& d = data();
    // y 290 lies inside the bar's band of 275..300.
    int y = height - 10;
    struct Case {
        int x;
        int menu;  // -1: none attached
    };
    // The cases include each entry's inclusive right edge, the gap at x 200 and the help entry, in
    // an order that switches menus back and forth.
    for (Case c : {Case{d.entries[0].xmin + 2, fileMenu}, Case{d.entries[1].xmin + 2, viewMenu},
                   Case{d.entries[0].xmax, fileMenu}, Case{200, -1},
                   Case{d.helpEntry.xmin + 5, helpMenu}, Case{d.entries[1].xmax, viewMenu}}) {
        SCOPED_TRACE(c.x);
        hover(c.x, y);
        EXPECT_EQ(muiState.attachedMenu, c.menu == -1 ? muiNoMenu : c.menu);
    }
}

TEST_F(Pulldowns, LeavingTheBarDetachesUnlessAMenuIsOpen) {
    hover(data().entries[0].xmin + 2, height - 10);
    // Set by hand, as the menu status callback would when a GLUT menu is open.
    muiState.menuInUse = 1;
    hover(20, 20);  // over the button
    EXPECT_EQ(muiState.attachedMenu, fileMenu);
    muiState.menuInUse = 0;
    hover(20, 20);
    EXPECT_EQ(muiState.attachedMenu, muiNoMenu);
    EXPECT_EQ(button->hovered, 1);  // the hover still reaches the button

    hover(data().entries[0].xmin + 2, height - 10);
    hover(200, 150);  // over nothing
    EXPECT_EQ(muiState.attachedMenu, muiNoMenu);
}

TEST_F(Pulldowns, TwentyNineEntriesFitTheThirtiethIsFatal) {
    // Starting from 2, the loop adds 27 entries to the two from SetUp, reaching 29.
    for (int i = 2; i < 29; ++i) muiAddPulldownEntry(bar, "E", fileMenu, 0);
    muiAddPulldownEntry(bar, "Other help", helpMenu, 1);  // the further entry is not counted
    EXPECT_EQ(data().count, 29);
    // The death test must exit with code 0 and print exactly this line on stderr.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(muiAddPulldownEntry(bar, "E", fileMenu, 0), testing::ExitedWithCode(0),
                "^muiAddPulldownEntry: more than 29 entries\n$");
}

TEST_F(Pulldowns, BarShowsItsTitles) {
    muiDrawObject(bar);
    // x 5 is left of the first entry (which starts at 10) and y 288 is inside the bar, so only the
    // bar's light grey fill shows there.
    EXPECT_EQ(pixel(5, height - 12), rgbOf(muiLightGrey));
    int x = data().entries[0].xmin;
    EXPECT_GT(count(x, height - 20, x + 30, height - 5, rgbOf(muiBlack)), 10);
    // A bar with shown cleared draws nothing, so the cleared red stays.
    bar->shown = 0;
    clear(clearRed);
    muiDrawObject(bar);
    EXPECT_EQ(pixel(5, height - 12), clearRed);
}

}  // namespace
}  // namespace muitest
