// The dispatcher's routing through muiHandleEvent with real buttons and sliders: press and
// release pairs, hover changes, background clicks, the drag object, list changes.
#include "mui_fixture.h"

namespace muitest {
namespace {

class Dispatch : public Toolkit {
protected:
    void SetUp() override {
        Toolkit::SetUp();
        // Two push buttons share the row y 10..40, with a gap from 71 to 99. (300, 300) lies
        // outside both and serves as empty space.
        a = recorded(muiNewButton(10, 70, 10, 40));
        b = recorded(muiNewButton(100, 160, 10, 40));
    }
    muiWidget* a = nullptr;
    muiWidget* b = nullptr;
};

TEST_F(Dispatch, ClickOnButtonActivatesItOnce) {
    click(20, 20);
    EXPECT_EQ(heard, (Heard{{a, ReasonButtonActivated}}));
    EXPECT_EQ(a->pressed, 0);
    EXPECT_EQ(a->hovered, 1);
    EXPECT_EQ(muiState.hoverObject, a);
    // The press object outlives the click; the ButtonStaysPressObjectAfterItsClick test depends on
    // that.
    EXPECT_EQ(muiState.pressObject, a);
}

TEST_F(Dispatch, PressShowsPressedLookUntilRelease) {
    press(20, 20);
    EXPECT_EQ(a->pressed, 1);
    EXPECT_EQ(a->hovered, 1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Dispatch, ReleaseOverAnotherButtonActivatesNothing) {
    press(20, 20);
    // No report goes to a, since the release is elsewhere, or to b, since b never had the press.
    // Only the hover look moves, and pressObject stays a.
    release(120, 20);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(a->pressed, 0);
    EXPECT_EQ(a->hovered, 0);
    EXPECT_EQ(b->hovered, 1);
    EXPECT_EQ(muiState.hoverObject, b);
    EXPECT_EQ(muiState.pressObject, a);
}

TEST_F(Dispatch, ReleaseOverNothingCancelsThePress) {
    press(20, 20);
    // Passing through the gap and leaving both buttons leaves nothing to release onto, so both the
    // press and the hover are dropped.
    drag(80, 80);
    drag(300, 300);
    release(300, 300);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(a->pressed, 0);
    EXPECT_EQ(a->hovered, 0);
    EXPECT_EQ(muiState.pressObject, nullptr);
    EXPECT_EQ(muiState.hoverObject, nullptr);
}

TEST_F(Dispatch, DraggingBackOntoPressedButtonStillActivatesIt) {
    press(20, 20);
    drag(300, 300);
    drag(20, 20);
    release(20, 20);
    EXPECT_EQ(heard, (Heard{{a, ReasonButtonActivated}}));
}

TEST_F(Dispatch, ButtonStaysPressObjectAfterItsClick) {
    click(20, 20);
    heard.clear();
    // A press on empty space does not replace the press object, so the release over a reports a
    // without a new press on it.
    press(300, 300);  // empty space: the press goes nowhere
    release(20, 20);
    EXPECT_EQ(heard, (Heard{{a, ReasonButtonActivated}}));
}

TEST_F(Dispatch, ReleaseWithoutPressGivesHoverLookOnly) {
    // With no earlier click, no press object exists, so the release gives only the hover look.
    press(300, 300);
    release(20, 20);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(a->hovered, 1);
    EXPECT_EQ(a->pressed, 0);
    EXPECT_EQ(muiState.hoverObject, a);
}

TEST_F(Dispatch, HoverMovesTheHoverLook) {
    hover(20, 20);
    EXPECT_EQ(a->hovered, 1);
    hover(120, 20);
    EXPECT_EQ(a->hovered, 0);
    EXPECT_EQ(b->hovered, 1);
    EXPECT_EQ(muiState.hoverObject, b);
    hover(300, 300);
    EXPECT_EQ(b->hovered, 0);
    EXPECT_EQ(muiState.hoverObject, nullptr);
    EXPECT_TRUE(heard.empty());
}

// The callback is a plain function and cannot capture, so it writes to this file-scope vector. The
// test clears it first because it outlives each test.
std::vector<std::pair<int, int>> backgroundClicks;
void recordBackgroundClick(int x, int y) { backgroundClicks.emplace_back(x, y); }

TEST_F(Dispatch, PressOnEmptySpaceCallsBackgroundClickAndTouchesNoObject) {
    backgroundClicks.clear();
    hover(20, 20);
    muiSetBackgroundClickFunc(recordBackgroundClick);
    press(300, 200);
    EXPECT_EQ(backgroundClicks, (std::vector<std::pair<int, int>>{{300, 200}}));
    // The press stops there: the hover look of the last button stays.
    EXPECT_EQ(a->hovered, 1);
    EXPECT_EQ(muiState.hoverObject, a);
    EXPECT_EQ(muiState.pressObject, nullptr);
}

TEST_F(Dispatch, BoundsAreInclusiveAndNewestObjectWins) {
    // over overlaps a in 60..70 and b in 100..110 and wins both. Edges count: x 10 and 160 hit,
    // while 161, y 41 and y 9 miss.
    muiWidget* over = muiNewButton(60, 110, 10, 40);  // newer, overlaps both
    struct Case {
        int x, y;
        muiWidget* expected;
    };
    for (Case c : {Case{10, 10, a}, Case{59, 40, a}, Case{60, 40, over}, Case{110, 10, over},
                   Case{111, 10, b}, Case{160, 40, b}, Case{161, 40, nullptr},
                   Case{20, 41, nullptr}, Case{20, 9, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        EXPECT_EQ(muiFindObjectAt(muiGetListCons(1), c.x, c.y), c.expected);
    }
}

TEST_F(Dispatch, ObjectsOfUnknownKindArePassedOver) {
    // The newer object covers the same area, yet the lookup skips its unknown kind and finds a.
    muiWidget* odd = muiNewButton(10, 70, 10, 40);
    odd->kind = 10;
    EXPECT_EQ(muiFindObjectAt(muiGetListCons(1), 20, 20), a);
}

TEST_F(Dispatch, MiddlePressActivatesWithoutARelease) {
    muiHandleEvent(EventMiddlePress, 0, 120, 20);
    EXPECT_EQ(heard, (Heard{{b, ReasonButtonActivated}}));
    EXPECT_EQ(b->hovered, 1);
    EXPECT_EQ(b->pressed, 0);
    // A middle press over nothing does nothing at all.
    heard.clear();
    muiHandleEvent(EventMiddlePress, 0, 300, 300);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Dispatch, PressedSliderTakesDragsOnlyOverEmptySpaceAndAlwaysTheRelease) {
    muiWidget* s = recorded(muiNewHSlider(10, 100, 620, 0, 20));  // thumb 295..335
    // x 315 is the thumb's centre, so the press makes the slider the drag object.
    press(315, 110);
    EXPECT_EQ(muiState.dragObject, s);
    heard.clear();

    drag(120, 20);  // over button b: b's handler has it, the thumb stays
    EXPECT_EQ(slider(s)->thumbPos, 315);
    EXPECT_TRUE(heard.empty());

    drag(400, 300);  // over nothing: the slider follows
    EXPECT_EQ(slider(s)->thumbPos, 400);
    EXPECT_EQ(heard, (Heard{{s, ReasonSliderMoved}}));

    heard.clear();
    release(120, 20);  // over b, yet the slider gets it
    EXPECT_EQ(heard, (Heard{{s, ReasonSliderReleased}}));
    EXPECT_EQ(muiState.dragObject, nullptr);
    // The release went to the slider, so b does not get the hover look.
    EXPECT_EQ(b->hovered, 0);
}

TEST_F(Dispatch, NewActiveListStartsWithNothingHoveredOrPressed) {
    press(20, 20);
    muiWidget* s = muiNewHSlider(10, 100, 620, 0, 20);  // still list 1
    press(315, 110);
    ASSERT_EQ(muiState.dragObject, s);

    // Only the objects of list 2 lose their looks on the first event there; a in list 1 keeps its
    // press look and the slider keeps the drag.
    muiNewUIList(2);
    muiWidget* c = muiNewButton(10, 70, 10, 40);
    c->hovered = 1;
    c->pressed = 1;
    hover(500, 500);
    EXPECT_EQ(c->hovered, 0);
    EXPECT_EQ(c->pressed, 0);
    EXPECT_EQ(muiState.hoverObject, nullptr);
    EXPECT_EQ(muiState.pressObject, nullptr);
    EXPECT_EQ(muiState.dragObject, s);  // the drag survives the change
    EXPECT_EQ(a->pressed, 1);           // objects of other lists keep their looks
}

TEST_F(Dispatch, EmptyNewListKeepsThePressObject) {
    press(20, 20);
    // List 2 has no objects, so the change is recorded in previousList but the press object and
    // its look stay.
    muiNewUIList(2);
    hover(500, 500);
    EXPECT_EQ(muiState.previousList, 2);
    EXPECT_EQ(muiState.pressObject, a);
    EXPECT_EQ(a->pressed, 1);
}

TEST_F(Dispatch, EventsGoToTheActiveListOnly) {
    muiNewUIList(2);
    muiWidget* c = recorded(muiNewButton(200, 260, 10, 40));
    // (20, 20) is over a, but only list 2 receives events now.
    click(20, 20);  // a lies in list 1
    EXPECT_TRUE(heard.empty());
    click(220, 20);
    EXPECT_EQ(heard, (Heard{{c, ReasonButtonActivated}}));
}

TEST_F(Dispatch, KeysWithoutActiveTextBoxGoNowhere) {
    // The key is dropped, and it does not even give the button under the pointer the hover look.
    muiHandleEvent(EventKey, 'x', 20, 20);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(a->hovered, 0);
}

}  // namespace
}  // namespace muitest
