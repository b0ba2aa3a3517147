// Sliders: placement, value and thumb-size rules, and the handler through muiHandleEvent (thumb,
// track and arrow presses, drags with the grab offset, clamps, the shared grab, disabled and
// hidden sliders), for both orientations where they share the logic.
#include <cmath>
#include <limits>

#include "mui_fixture.h"

namespace muitest {
namespace {

using Sliders = Toolkit;

// The control panel's long slider: x 10..620, thumb half-length 20, travel 51..579.
muiWidget* longSlider(int y = 100) { return muiNewHSlider(10, y, 620, 0, 20); }

TEST_F(Sliders, CreationPlacesTheThumb) {
    struct Case {
        int xmin, xmax, pos, half;
        int thumbPos, thumbHalf, thumbShown;
    };
    for (Case c : {
             Case{10, 620, 0, 20, 315, 20, 1},    // 0 centres the thumb on the track
             Case{10, 620, 100, 20, 100, 20, 1},  // a position clear of the left box is kept
             Case{10, 620, 49, 20, 315, 20, 1},   // the thumb would reach into the box
             Case{10, 620, 50, 20, 50, 20, 1},
             Case{10, 620, 900, 20, 900, 20, 1},  // nothing checks the right side
             Case{250, 620, 0, 2, 435, 13, 1},    // a small thumb grows to 13
             Case{250, 620, 0, 0, 435, 0, 1},
             Case{0, 65, 0, 20, 32, 20, 0},       // 66 pixels long: no thumb shown...
             Case{0, 66, 0, 20, 33, 20, 1},       // ...67: shown
         }) {
        SCOPED_TRACE(testing::Message() << c.xmin << ".." << c.xmax << " pos " << c.pos);
        muiWidget* s = muiNewHSlider(c.xmin, 5, c.xmax, c.pos, c.half);
        EXPECT_EQ(s->kind, KindHorizontalSlider);
        EXPECT_EQ(s->ymin, 5);
        EXPECT_EQ(s->ymax, 24);
        EXPECT_EQ(s->enable, 1);
        EXPECT_EQ(slider(s)->thumbPos, c.thumbPos);
        EXPECT_EQ(slider(s)->savedPos, c.thumbPos);
        EXPECT_EQ(slider(s)->thumbHalf, c.thumbHalf);
        EXPECT_EQ(slider(s)->arrowDelta, 1);
        EXPECT_EQ(slider(s)->thumbShown, c.thumbShown);
    }
}

TEST_F(Sliders, ValueRunsOverTheTravel) {
    muiWidget* s = longSlider();
    struct Case {
        float value;
        int thumbPos;
    };
    for (Case c : {Case{0.0f, 51}, Case{1.0f, 579}, Case{0.5f, 315}, Case{0.25f, 183},
                   Case{1.5f, 579}, Case{-0.2f, 51},
                   Case{std::numeric_limits<float>::quiet_NaN(), 51}}) {
        SCOPED_TRACE(c.value);
        slider(s)->savedPos = 0;
        muiSetHSValue(s, c.value);
        EXPECT_EQ(slider(s)->thumbPos, c.thumbPos);
        EXPECT_EQ(slider(s)->savedPos, c.thumbPos);
        EXPECT_DOUBLE_EQ(muiGetHSVal(s), (c.thumbPos - 51) / 528.0);
    }
}

TEST_F(Sliders, SetValueTruncatesThePixel) {
    muiWidget* s = longSlider();
    muiSetHSValue(s, 0.3f);  // 158.4 pixels into the travel
    EXPECT_EQ(slider(s)->thumbPos, 51 + 158);
}

TEST_F(Sliders, ThumbSizeSetsTheEnableFlag) {
    struct Case {
        int startEnable;
        int half;
        int thumbHalf;
        int enable;
    };
    // The track of x 10..620 is 570 pixels long.
    for (Case c : {Case{0, 5, 13, 1}, Case{0, -4, 13, 1}, Case{1, 0, 0, 0}, Case{1, 284, 284, 1},
                   Case{1, 285, 285, 0}, Case{1, 400, 285, 0}, Case{0, 100, 100, 0},
                   Case{1, 100, 100, 1}}) {
        SCOPED_TRACE(testing::Message() << "half " << c.half << " from enable " << c.startEnable);
        muiWidget* s = longSlider();
        s->enable = static_cast<int16_t>(c.startEnable);
        muiSetHSThumbSize(s, c.half);
        EXPECT_EQ(slider(s)->thumbHalf, c.thumbHalf);
        EXPECT_EQ(s->enable, c.enable);
    }
}

TEST_F(Sliders, ThumbWithoutTravelReportsZero) {
    muiWidget* s = longSlider();
    muiSetHSThumbSize(s, 400);
    EXPECT_EQ(muiGetHSVal(s), 0.0);
    muiWidget* exact = muiNewHSlider(0, 10, 82, 0, 20);  // travel of one point
    EXPECT_EQ(muiGetHSVal(exact), 0.0);
}

// A thumb as long as the track (half-length 285 of 570) has a negative travel; setting a value
// then pins it to the track's ends, 20 pixels in from the bounds: both land it at 10 + 20 + 285.
TEST_F(Sliders, SetValueKeepsAThumbWithoutTravelOnTheTrack) {
    muiWidget* s = longSlider();
    muiSetHSThumbSize(s, 400);
    for (float value : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(value);
        muiSetHSValue(s, value);
        EXPECT_EQ(slider(s)->thumbPos, 315);
        EXPECT_EQ(slider(s)->savedPos, 315);
    }
}

TEST_F(Sliders, PressOnThumbDragsItByTheGrabPoint) {
    muiWidget* s = recorded(longSlider());
    press(320, 110);  // 5 right of the centre
    EXPECT_EQ(heard, (Heard{{s, ReasonSliderMoved}}));
    EXPECT_EQ(hsliderState.grabOffset, -5);
    EXPECT_EQ(slider(s)->thumbPos, 315);

    drag(205, 110);
    EXPECT_EQ(slider(s)->thumbPos, 200);
    EXPECT_EQ(slider(s)->savedPos, 315);
    drag(205, 900);  // off the slider: the drag object follows x only
    EXPECT_EQ(slider(s)->thumbPos, 200);

    release(205, 900);
    EXPECT_EQ(slider(s)->savedPos, 200);
    EXPECT_EQ(heard, (Heard{{s, 5}, {s, 5}, {s, 5}, {s, 2}}));
}

TEST_F(Sliders, DragsAreClampedToTheTravel) {
    muiWidget* s = longSlider();
    press(315, 110);
    drag(-500, 110);
    EXPECT_EQ(slider(s)->thumbPos, 51);
    drag(5000, 110);
    EXPECT_EQ(slider(s)->thumbPos, 579);
}

TEST_F(Sliders, PressOnTrackLeavesThumbThenFirstDragCentresIt) {
    muiWidget* s = recorded(longSlider());
    press(100, 110);
    EXPECT_EQ(heard, (Heard{{s, ReasonSliderMoved}}));
    EXPECT_EQ(slider(s)->thumbPos, 315);
    EXPECT_EQ(hsliderState.grabOffset, 0);
    drag(400, 110);
    EXPECT_EQ(slider(s)->thumbPos, 400);
}

TEST_F(Sliders, HeldArrowStepsOncePerMotion) {
    muiWidget* s = recorded(longSlider());
    muiSetHSArrowDelta(s, 28);
    press(15, 110);  // left box
    EXPECT_EQ(slider(s)->thumbPos, 315 - 28);
    EXPECT_EQ(slider(s)->savedPos, 315);  // arrows do not save the position
    drag(300, 500);  // wherever the pointer goes
    drag(15, 110);
    EXPECT_EQ(slider(s)->thumbPos, 315 - 3 * 28);
    release(15, 110);
    EXPECT_EQ(slider(s)->savedPos, 315 - 3 * 28);
    EXPECT_EQ(heard, (Heard{{s, 3}, {s, 3}, {s, 3}, {s, 2}}));

    heard.clear();
    press(610, 110);  // right box
    drag(610, 110);
    EXPECT_EQ(slider(s)->thumbPos, 315 - 28);
    EXPECT_EQ(heard, (Heard{{s, 4}, {s, 4}}));
}

TEST_F(Sliders, ArrowStepsStopAtTheEndsOfTheTravel) {
    muiWidget* s = longSlider();
    muiSetHSArrowDelta(s, 28);
    muiSetHSValue(s, 0.02f);  // 10 pixels in
    press(15, 110);
    EXPECT_EQ(slider(s)->thumbPos, 51);
    drag(15, 110);
    EXPECT_EQ(slider(s)->thumbPos, 51);
    release(15, 110);
    muiSetHSValue(s, 0.98f);
    press(615, 110);
    drag(615, 110);
    EXPECT_EQ(slider(s)->thumbPos, 579);
}

TEST_F(Sliders, PressBesideTheSliderKeepsTheLastReason) {
    muiWidget* s = longSlider();
    press(15, 110);  // left arrow: reason 3
    release(15, 110);
    // Handed straight to the handler, a press left or right of the bounds is no arrow press and
    // leaves the reason as it was, but still takes the position and the grab.
    EXPECT_EQ(muiHSliderHandler(s, EventPress, 0, 5, 110), ReasonSliderBack);
    EXPECT_EQ(hsliderState.grabOffset, 0);
    EXPECT_EQ(muiHSliderHandler(s, EventPress, 0, 625, 110), ReasonSliderBack);
    EXPECT_EQ(muiHSliderHandler(s, EventPress, 0, 620, 110), ReasonSliderForward);
}

TEST_F(Sliders, ClickOnArrowStepsAndReportsRelease) {
    muiWidget* s = longSlider();
    muiSetHSArrowDelta(s, 10);
    s->pressed = 1;
    EXPECT_EQ(muiHSliderHandler(s, EventClick, 0, 615, 110), ReasonSliderReleased);
    EXPECT_EQ(slider(s)->thumbPos, 325);
    EXPECT_EQ(s->pressed, 0);
    // A release that carries a value acts as a press.
    EXPECT_EQ(muiHSliderHandler(s, EventRelease, 1, 15, 110), ReasonSliderBack);
    EXPECT_EQ(slider(s)->thumbPos, 315);
}

TEST_F(Sliders, OtherEventsRepeatTheLastReason) {
    muiWidget* s = recorded(longSlider());
    EXPECT_EQ(muiHSliderHandler(s, EventHover, 0, 315, 110), 0);  // before any press
    press(315, 110);
    drag(330, 110);
    release(330, 110);
    heard.clear();
    hover(330, 110);
    hover(331, 110);
    muiHandleEvent(EventMiddlePress, 0, 330, 110);
    EXPECT_EQ(heard, (Heard{{s, 5}, {s, 5}, {s, 5}}));
    EXPECT_EQ(slider(s)->thumbPos, 330);
}

TEST_F(Sliders, DragFromElsewhereUsesTheSharedGrab) {
    muiWidget* first = longSlider(100);
    muiWidget* second = recorded(longSlider(200));
    muiWidget* button = muiNewButton(10, 70, 300, 330);
    muiSetHSArrowDelta(second, 7);

    press(15, 110);  // left arrow of the first slider
    release(15, 110);
    EXPECT_EQ(slider(first)->thumbPos, 314);

    press(20, 310);  // a button
    drag(300, 210);  // over the second slider: it steps as if its own arrow were held
    drag(300, 211);
    EXPECT_EQ(slider(second)->thumbPos, 315 - 14);
    release(300, 210);
    EXPECT_EQ(heard, (Heard{{second, 3}, {second, 3}, {second, 2}}));
    EXPECT_EQ(button->pressed, 1);  // the release went to the slider, not to the button

    heard.clear();
    press(330, 110);  // the first slider's thumb, 15 right of its centre at 314
    release(330, 110);
    press(20, 310);
    drag(100, 210);  // the second slider takes the first one's grab offset
    EXPECT_EQ(slider(second)->thumbPos, 100 - 16);
    EXPECT_EQ(heard, (Heard{{second, 5}}));
}

TEST_F(Sliders, DisabledOrHiddenSlidersIgnoreEverything) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        muiResetForTests();
        heard.clear();
        muiNewUIList(1);
        muiWidget* s = recorded(longSlider());
        muiSetHSArrowDelta(s, 5);
        (hide ? s->shown : s->enable) = 0;
        press(15, 110);
        drag(200, 110);
        release(200, 110);
        press(320, 110);
        drag(200, 110);
        EXPECT_EQ(muiHSliderHandler(s, EventClick, 0, 15, 110), 0);
        EXPECT_EQ(slider(s)->thumbPos, 315);
        EXPECT_EQ(slider(s)->savedPos, 315);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(hsliderState.sliderMode, 0);
        EXPECT_EQ(muiState.dragObject, s);  // still taken as the drag object
    }
}

TEST_F(Sliders, ShortSliderWorksWithoutShowingItsThumb) {
    muiWidget* s = recorded(muiNewHSlider(0, 10, 60, 0, 0));
    EXPECT_EQ(slider(s)->thumbShown, 0);
    muiSetHSArrowDelta(s, 1);
    press(55, 15);
    EXPECT_EQ(heard, (Heard{{s, ReasonSliderForward}}));
}

// The vertical slider is the horizontal one stood upright: the same rules along y.
TEST_F(Sliders, VerticalSliderFollowsTheSameRulesAlongY) {
    muiWidget* v = recorded(muiNewVSlider(100, 10, 620, 0, 20));
    EXPECT_EQ(v->kind, KindVerticalSlider);
    EXPECT_EQ(v->xmax, 119);
    EXPECT_EQ(slider(v)->thumbPos, 315);
    muiSetVSValue(v, 1.0f);
    EXPECT_EQ(slider(v)->thumbPos, 579);
    EXPECT_DOUBLE_EQ(muiGetVSVal(v), 1.0);

    muiSetVSArrowDelta(v, 9);
    press(110, 15);  // bottom box
    EXPECT_EQ(slider(v)->thumbPos, 570);
    release(110, 15);
    press(110, 575);  // thumb, 5 above its centre
    drag(110, 300);
    EXPECT_EQ(slider(v)->thumbPos, 295);
    release(110, 300);
    EXPECT_EQ(heard, (Heard{{v, 3}, {v, 2}, {v, 5}, {v, 5}, {v, 2}}));

    muiSetVSThumbSize(v, 300);
    EXPECT_EQ(v->enable, 0);
    EXPECT_EQ(slider(v)->thumbHalf, 285);
}

TEST_F(Sliders, OrientationsKeepTheirOwnGrab) {
    longSlider(100);
    muiNewVSlider(700, 10, 620, 0, 20);
    press(15, 110);  // horizontal arrow
    release(15, 110);
    press(710, 320);  // vertical thumb, 5 above its centre
    release(710, 320);
    EXPECT_EQ(hsliderState.grabOffset, muiArrowGrab);
    EXPECT_EQ(hsliderState.sliderMode, ReasonSliderBack);
    EXPECT_EQ(vsliderState.grabOffset, -5);
    EXPECT_EQ(vsliderState.sliderMode, ReasonSliderMoved);
}

}  // namespace
}  // namespace muitest
