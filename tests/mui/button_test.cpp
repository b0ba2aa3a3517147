// Push and radio buttons: buttonhandler's rows, radio rings (link, join, split, clear,
// activation) and button texts.
#include <cstring>
#include <string>

#include "mui_fixture.h"

namespace muitest {
namespace {

using Buttons = Toolkit;

// Radio buttons take only an origin and get a fixed size: the radio button spans 23 pixels each
// way (10..33, 55..78) and the small one 15 (200..215, 55..70). The push button keeps the bounds
// it was given.
TEST_F(Buttons, CreationSetsBoundsAndStartFlags) {
    muiWidget* push = muiNewButton(10, 70, 90, 120);
    muiWidget* radio = muiNewRadioButton(10, 55);
    muiWidget* small = muiNewSmallRadioButton(200, 55);
    struct Case {
        muiWidget* object;
        uint32_t kind;
        int xmin, xmax, ymin, ymax;
    };
    for (Case c : {Case{push, KindPushButton, 10, 70, 90, 120},
                   Case{radio, KindRadioButton, 10, 33, 55, 78},
                   Case{small, KindSmallRadioButton, 200, 215, 55, 70}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.object->kind, c.kind);
        EXPECT_EQ(c.object->xmin, c.xmin);
        EXPECT_EQ(c.object->xmax, c.xmax);
        EXPECT_EQ(c.object->ymin, c.ymin);
        EXPECT_EQ(c.object->ymax, c.ymax);
        EXPECT_EQ(c.object->enable, 1);
        EXPECT_EQ(c.object->shown, 1);
        EXPECT_EQ(c.object->active + c.object->pressed + c.object->hovered + c.object->id, 0);
        EXPECT_EQ(c.object->uiList, 1);
        EXPECT_EQ(c.object->callback, nullptr);
        EXPECT_EQ(c.object->handler, buttonhandler);
        // All three kinds share muiButtonData. A new button has empty text and no ring, and its
        // data points back to its widget through owner, the link that ringOf uses.
        auto* data = static_cast<muiButtonData*>(c.object->kindData);
        EXPECT_STREQ(data->text, "");
        EXPECT_EQ(data->nextInRing, nullptr);
        EXPECT_EQ(data->owner, c.object);
    }
}

// The bounds come only from creation, so a text wider than the button does not grow it.
TEST_F(Buttons, LoadButtonReplacesTextAndNeverMovesBounds) {
    muiWidget* push = muiNewButton(10, 70, 90, 120);
    muiLoadButton(push, "Pause");
    EXPECT_STREQ(static_cast<muiButtonData*>(push->kindData)->text, "Pause");
    muiLoadButton(push, "A much longer text than the button is wide");
    EXPECT_EQ(push->xmin, 10);
    EXPECT_EQ(push->xmax, 70);
    EXPECT_EQ(push->ymin, 90);
    EXPECT_EQ(push->ymax, 120);
}

TEST_F(Buttons, TextPastSixtyCharactersIsCut) {
    muiWidget* push = muiNewButton(10, 70, 90, 120);
    // 80 characters go in and only the first 60 stay.
    std::string longText(80, 'w');
    muiLoadButton(push, longText.c_str());
    EXPECT_EQ(std::string(static_cast<muiButtonData*>(push->kindData)->text),
              longText.substr(0, 60));
}

// Rows of buttonhandler that report without a press: clicks and middle presses activate at once,
// drags and keys do nothing.
TEST_F(Buttons, HandlerRowsWithoutAPress) {
    // Each row gives the event, the reason buttonhandler should return, and whether it gives the
    // hover look.
    struct Case {
        int event;
        int reason;
        int hovered;
    };
    for (Case c : {Case{EventClick, ReasonButtonActivated, 1},
                   Case{EventMiddlePress, ReasonButtonActivated, 1}, Case{EventDrag, 0, 0},
                   Case{EventKey, 0, 0}}) {
        SCOPED_TRACE(c.event);
        // Each row starts from a fresh toolkit and list, so the hover object left by the previous
        // row cannot satisfy this row's checks.
        muiResetForTests();
        muiNewUIList(1);
        muiWidget* radio = muiNewRadioButton(10, 55);
        // The press is set beforehand so each row shows whether the handler clears it: clicks and
        // middle presses leave pressed at 0, while drags and keys leave it at 1.
        radio->pressed = 1;
        EXPECT_EQ(buttonhandler(radio, c.event, 0, 0, 0), c.reason);
        EXPECT_EQ(radio->active, 0);  // the radio state never changes without a release
        EXPECT_EQ(radio->hovered, c.hovered);
        EXPECT_EQ(radio->pressed, c.hovered ? 0 : 1);
        EXPECT_EQ(muiState.hoverObject, c.hovered ? radio : nullptr);
    }
}

// Disabling does not stop a push button: the click still reports ReasonButtonActivated.
TEST_F(Buttons, EnableDoesNotAffectPushButtons) {
    muiWidget* push = recorded(muiNewButton(10, 70, 10, 40));
    muiSetEnable(push, 0);
    click(20, 20);
    EXPECT_EQ(heard, (Heard{{push, ReasonButtonActivated}}));
}

// Members of the ring through `object`, in link order, starting with `object` itself.
std::vector<muiWidget*> ringOf(muiWidget* object) {
    // An unlinked button, with a null successor, counts as a ring of one.
    std::vector<muiWidget*> members{object};
    auto* start = static_cast<muiButtonData*>(object->kindData);
    if (start->nextInRing == nullptr) return members;
    // Each step goes from the button data to its successor and back to the widget through owner,
    // until the walk returns to the start.
    for (muiButtonData* m = start->nextInRing; m != start; m = m->nextInRing) {
        members.push_back(m->owner);
        // A chain that never returns to the start stops at eleven members, so the comparison fails
        // instead of the loop running forever.
        if (members.size() > 10) break;  // not a ring
    }
    return members;
}

class Rings : public Toolkit {
protected:
    void SetUp() override {
        Toolkit::SetUp();
        // Four unlinked radio buttons sit 40 pixels apart on row 10 (x 10..33, 50..73, 90..113,
        // 130..153), so they do not overlap. Each is recorded, so its reports land in heard.
        for (int i = 0; i < 4; ++i) r[i] = recorded(muiNewRadioButton(10 + 40 * i, 10));
    }
    muiWidget* r[4] = {};
};

// Every expected ring matches swapping the two buttons' successors. At the split, r0→r2 and r1→r3
// become r0→r3 and r1→r2. At the join, r3→r0 and r2→r1 become r3→r1 and r2→r0.
TEST_F(Rings, LinkingBuildsJoinsAndSplitsRings) {
    muiLinkButtons(r[0], r[1]);  // neither linked
    EXPECT_EQ(ringOf(r[0]), (std::vector<muiWidget*>{r[0], r[1]}));

    muiLinkButtons(r[2], r[0]);  // only the second linked: r2 follows r0
    EXPECT_EQ(ringOf(r[0]), (std::vector<muiWidget*>{r[0], r[2], r[1]}));

    muiLinkButtons(r[1], r[3]);  // only the first linked: r3 follows r1
    EXPECT_EQ(ringOf(r[0]), (std::vector<muiWidget*>{r[0], r[2], r[1], r[3]}));

    muiLinkButtons(r[0], r[1]);  // two members of one ring: it splits
    EXPECT_EQ(ringOf(r[0]), (std::vector<muiWidget*>{r[0], r[3]}));
    EXPECT_EQ(ringOf(r[1]), (std::vector<muiWidget*>{r[1], r[2]}));

    muiLinkButtons(r[3], r[2]);  // members of two rings: they join
    EXPECT_EQ(ringOf(r[0]), (std::vector<muiWidget*>{r[0], r[3], r[1], r[2]}));
}

TEST_F(Rings, ClickTurnsOneMemberOnAndTheOthersOff) {
    muiLinkButtons(r[0], r[1]);
    muiLinkButtons(r[2], r[0]);
    r[0]->active = 1;
    r[1]->active = 1;
    r[3]->active = 1;  // not in the ring
    // x 95 lies inside r2 (90..113), which is in the ring with r0 and r1.
    click(r[2]->xmin + 5, 15);
    EXPECT_EQ(heard, (Heard{{r[2], ReasonButtonActivated}}));
    EXPECT_EQ(r[0]->active, 0);
    EXPECT_EQ(r[1]->active, 0);
    EXPECT_EQ(r[2]->active, 1);
    EXPECT_EQ(r[3]->active, 1);

    heard.clear();
    click(r[2]->xmin + 5, 15);  // on again: stays on, reported again
    EXPECT_EQ(heard, (Heard{{r[2], ReasonButtonActivated}}));
    EXPECT_EQ(r[2]->active, 1);
}

TEST_F(Rings, MiddlePressReportsWithoutMovingTheMark) {
    muiLinkButtons(r[0], r[1]);
    r[0]->active = 1;
    // The press reports at once, but, as in the handler rows, the radio state changes only on a
    // release.
    muiHandleEvent(EventMiddlePress, 0, r[1]->xmin + 5, 15);
    EXPECT_EQ(heard, (Heard{{r[1], ReasonButtonActivated}}));
    EXPECT_EQ(r[0]->active, 1);
    EXPECT_EQ(r[1]->active, 0);
}

TEST_F(Rings, ClearRadioClearsTheWholeRingOrJustAnUnlinkedButton) {
    for (muiWidget* b : r) b->active = 1;
    // An unlinked button is cleared alone.
    muiClearRadio(r[3]);
    EXPECT_EQ(r[3]->active, 0);
    EXPECT_EQ(r[0]->active + r[1]->active + r[2]->active, 3);

    muiLinkButtons(r[0], r[1]);
    muiLinkButtons(r[1], r[2]);
    // Once r2 joins through r1, clearing from any member clears all three.
    muiClearRadio(r[1]);
    EXPECT_EQ(r[0]->active + r[1]->active + r[2]->active, 0);
}

TEST_F(Rings, SmallRadioButtonsRingAmongThemselves) {
    muiWidget* s0 = recorded(muiNewSmallRadioButton(10, 100));
    muiWidget* s1 = recorded(muiNewSmallRadioButton(40, 100));
    muiLinkButtons(s0, s1);
    s0->active = 1;
    // The small buttons span 10..25 and 40..55 on x, so (45, 105) hits s1 only.
    click(45, 105);
    EXPECT_EQ(s0->active, 0);
    EXPECT_EQ(s1->active, 1);
    EXPECT_EQ(heard, (Heard{{s1, ReasonButtonActivated}}));
}

}  // namespace
}  // namespace muitest
