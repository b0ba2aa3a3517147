// Labels: bounds that follow their text, the 150-character cut, and the hit test's rule that a
// label hides what lies behind it. Text widths come from GLUT's fonts, so these need a display
// (but no window: nothing is drawn).
#include <string>

#include "mui/draw.h"
#include "mui_fixture.h"
#include "support/gl_window.h"

namespace muitest {
namespace {

// Every label test starts from the fresh toolkit with list 1 active, then needs a display because
// label bounds are measured with GLUT's fonts.
class Labels : public Toolkit {
protected:
    void SetUp() override {
        Toolkit::SetUp();
        VELKORIN_REQUIRE_DISPLAY();
    }
};

TEST_F(Labels, BoundsCoverTheText) {
    muiWidget* label = muiNewLabel(10, 161, "Frame:");
    int width = muiTextWidth("Frame:");
    ASSERT_GT(width, 20);
    EXPECT_EQ(label->kind, KindLabel);
    EXPECT_EQ(label->handler, muiLabelHandler);
    EXPECT_EQ(label->xmin, 10);
    // Bounds are inclusive: a text of width w placed at x 10 spans 10 through 10 + w - 1, so a
    // width of 40 gives xmax 49.
    EXPECT_EQ(label->xmax, 10 + width - 1);
    EXPECT_EQ(label->ymin, 161);
    EXPECT_EQ(label->ymax, 161 + muiFontHeight(2) - 1);

    // Changing the text recomputes xmax from the new text's width.
    muiChangeLabel(label, "Frame: 12/40");
    EXPECT_EQ(label->xmax, 10 + muiTextWidth("Frame: 12/40") - 1);
}

TEST_F(Labels, TextIsCutAt150Characters) {
    std::string longText(200, 'a');
    // Index 149 is the last character kept, so the 'z' checks that the cut keeps exactly 150
    // characters and drops everything from index 150 on.
    longText[149] = 'z';
    muiWidget* label = muiNewLabel(0, 0, longText.c_str());
    auto textOf = [](const muiWidget* object) {
        return std::string(static_cast<const muiLabelData*>(object->kindData)->text);
    };
    EXPECT_EQ(textOf(label), longText.substr(0, 150));
    // Created empty and then changed, so the same cut is checked on muiChangeLabel as well as on
    // creation.
    muiWidget* bold = muiNewBoldLabel(0, 0, "");
    muiChangeLabel(bold, longText.c_str());
    EXPECT_EQ(textOf(bold), longText.substr(0, 150));
}

TEST_F(Labels, TextWidthSumsTheCharacters) {
    EXPECT_EQ(muiTextWidth(""), 0);
    EXPECT_EQ(muiTextWidth("Play"), muiTextWidth("Pl") + muiTextWidth("ay"));
    EXPECT_GT(muiTextWidth("W"), muiTextWidth("i"));
}

TEST_F(Labels, NewerLabelHidesObjectsBehindIt) {
    muiWidget* behind = recorded(muiNewButton(0, 200, 0, 40));
    muiWidget* label = muiNewLabel(10, 10, "Covering text");
    // The same widget is switched between both label kinds, so each kind is checked with identical
    // bounds.
    for (uint32_t kind : {KindLabel, KindBoldLabel}) {
        label->kind = kind;
        heard.clear();
        click(20, 15);  // inside the label
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(muiFindObjectAt(muiGetListCons(1), 20, 15), nullptr);
        // One past the label's inclusive xmax is outside the label but still inside the button's
        // 0..200, so the button hears it.
        click(label->xmax + 1, 15);  // just right of it
        EXPECT_EQ(heard, (Heard{{behind, ReasonButtonActivated}}));
    }
}

TEST_F(Labels, OlderLabelLiesBehind) {
    // Added before the button, this label is older and lies behind it, so the click reaches the
    // button.
    muiNewLabel(10, 10, "Under the button");
    muiWidget* button = recorded(muiNewButton(0, 200, 0, 40));
    click(20, 15);
    EXPECT_EQ(heard, (Heard{{button, ReasonButtonActivated}}));
}

TEST_F(Labels, PressOnLabelCountsAsBackground) {
    static int backgroundPresses;
    backgroundPresses = 0;
    muiSetBackgroundClickFunc([](int, int) { ++backgroundPresses; });
    muiWidget* label = muiNewLabel(10, 10, "Text");
    // A press on a label reaches the background function, and the label's own handler reports 0
    // for a click.
    press(12, 12);
    EXPECT_EQ(backgroundPresses, 1);
    EXPECT_EQ(muiLabelHandler(label, EventClick, 0, 12, 12), 0);
}

}  // namespace
}  // namespace muitest
