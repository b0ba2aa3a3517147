// The looks, read back from a real window: push button faces and rings per look, radio buttons
// (raised, sunken, mark, disabled, hidden), slider thumbs where their values put them, the
// saved-position mark, arrow glyphs, hidden sliders, labels, and the list drawing order.
#include <cstdlib>
#include <string>

#include "gl_fixture.h"

namespace muitest {
namespace {

using Looks = Drawn;

// Cross-sections of a button (x 100..200, y 100..140) from just outside each edge inwards: every
// ring lies on its own pixel inside the bounds, the innermost meets the face, and nothing is drawn
// outside. The left and top edges show each ring's first colour, the right and bottom edges its
// second.
TEST_F(Looks, PushButtonRingsMeetTheFaceInsideTheBounds) {
    enum : int { Dark = muiDarkGrey, Near = muiNearBlack, White = muiWhite, Bg = muiBackground };
    enum : int { Mid = muiMidGrey, Light = muiLightGrey, Black = muiBlack };
    struct Case {
        const char* look;
        int hovered, pressed;
        std::vector<int> lit;     // from outside the left (or top) edge inwards
        std::vector<int> shaded;  // from outside the right (or bottom) edge inwards
        int face;
        int inset;
    };
    for (const Case& c : {
             Case{"normal", 0, 0, {cleared, Dark, White, Bg, Bg, Light, Light},
                  {cleared, Near, Dark, Mid, Mid, Light, Light}, Light, 4},
             Case{"normal while pressed", 0, 1, {cleared, Dark, White, Bg, Bg, Light, Light},
                  {cleared, Near, Dark, Mid, Mid, Light, Light}, Light, 4},
             Case{"hover", 1, 0, {cleared, Dark, White, White, White, Bg, Bg},
                  {cleared, Near, Dark, Light, Light, Bg, Bg}, Bg, 4},
             Case{"pressed", 1, 1, {cleared, Near, Dark, Light, White, White, Bg},
                  {cleared, White, White, Black, Light, Bg, Bg}, Bg, 5},
         }) {
        SCOPED_TRACE(c.look);
        clear(clearRed);
        muiWidget* b = muiNewButton(100, 200, 100, 140);
        b->hovered = static_cast<int16_t>(c.hovered);
        b->pressed = static_cast<int16_t>(c.pressed);
        muiDrawObject(b);
        EXPECT_EQ(seen(99, 120, 1, 0, c.lit), names(c.lit)) << "left edge";
        EXPECT_EQ(seen(150, 141, 0, -1, c.lit), names(c.lit)) << "top edge";
        EXPECT_EQ(seen(201, 120, -1, 0, c.shaded), names(c.shaded)) << "right edge";
        EXPECT_EQ(seen(150, 99, 0, 1, c.shaded), names(c.shaded)) << "bottom edge";
        int k = c.inset;
        EXPECT_EQ(count(100 + k, 100 + k, 200 - k, 140 - k, rgbOf(c.face)),
                  (101 - 2 * k) * (41 - 2 * k));
        EXPECT_EQ(count(95, 95, 205, 145, clearRed) - count(100, 100, 200, 140, clearRed),
                  111 * 51 - 101 * 41)
            << "drawn outside the bounds";
    }
}

TEST_F(Looks, ButtonTextIsCentredAndNotClipped) {
    muiWidget* b = muiNewButton(100, 200, 100, 140);
    muiLoadButton(b, "Play");
    muiDrawObject(b);
    int w = muiTextWidth("Play");
    int left = 100 + (100 - w) / 2 + 1;
    EXPECT_GT(count(left, 109, left + w, 120, rgbOf(muiBlack)), 10);
    EXPECT_EQ(count(104, 105, left - 2, 135, rgbOf(muiBlack)), 0);

    muiWidget* narrow = muiNewButton(100, 140, 20, 50);
    muiLoadButton(narrow, "A caption far wider than its button");
    muiDrawObject(narrow);
    EXPECT_GT(count(0, 25, 99, 45, rgbOf(muiBlack)), 0);    // starts left of the button
    EXPECT_GT(count(141, 25, 399, 45, rgbOf(muiBlack)), 0);  // and runs past its right edge
}

TEST_F(Looks, RadioButtonRaisedSunkenAndMark) {
    // (x + 5, y + 5) lies under the dark outer octagon when raised and in the white lower bevel
    // when sunken; (x + 12, y + 12) is the blue part of the mark.
    struct Case {
        const char* look;
        int active, hovered, pressed;
        int lowerBevel;
        bool mark;
        int face;
    };
    for (Case c : {Case{"off", 0, 0, 0, muiDarkGrey, false, muiLightGrey},
                   Case{"off, hovered", 0, 1, 0, muiDarkGrey, false, muiBackground},
                   Case{"off, being pressed", 0, 1, 1, muiWhite, false, muiBackground},
                   Case{"on", 1, 0, 0, muiWhite, true, muiLightGrey},
                   Case{"on, being pressed", 1, 1, 1, muiDarkGrey, true, muiBackground}}) {
        SCOPED_TRACE(c.look);
        clear(clearRed);
        muiWidget* r = muiNewRadioButton(100, 100);
        r->active = static_cast<int16_t>(c.active);
        r->hovered = static_cast<int16_t>(c.hovered);
        r->pressed = static_cast<int16_t>(c.pressed);
        muiDrawObject(r);
        EXPECT_EQ(pixel(105, 105), rgbOf(c.lowerBevel));
        EXPECT_EQ(pixel(112, 112) == rgbOf(muiBlue), c.mark);
        EXPECT_EQ(pixel(108, 112), rgbOf(c.face));
        if (c.lowerBevel == muiDarkGrey && !c.hovered) {  // raised: highlight inside the outline
            EXPECT_EQ(pixel(117, 117), rgbOf(muiWhite));
            EXPECT_EQ(pixel(118, 117), rgbOf(muiDarkGrey));
        }
    }
}

TEST_F(Looks, DisabledRadioButtonIsFlatWithGreyText) {
    for (int active : {0, 1}) {
        SCOPED_TRACE(active);
        clear(clearRed);
        muiWidget* r = muiNewRadioButton(100, 100);
        muiLoadButton(r, "Continuous");
        r->active = static_cast<int16_t>(active);
        r->hovered = 1;
        r->pressed = 1;
        muiSetEnable(r, 0);
        muiDrawObject(r);
        EXPECT_EQ(pixel(108, 108), rgbOf(muiLightGrey));
        EXPECT_EQ(pixel(113, 110), rgbOf(active ? muiSlateBlue : muiLightGrey));
        EXPECT_GT(count(130, 104, 220, 125, rgbOf(muiDarkGrey)), 10);
        EXPECT_EQ(count(130, 104, 220, 125, rgbOf(muiBlack)), 0);
    }
}

TEST_F(Looks, HiddenRadioButtonDrawsNothing) {
    muiWidget* r = muiNewRadioButton(100, 100);
    muiLoadButton(r, "Single Play");
    r->shown = 0;
    muiDrawObject(r);
    EXPECT_EQ(count(95, 95, 200, 130, clearRed), 106 * 36);
}

class SliderLooks : public Drawn {
protected:
    // x 10..330 at y 100, thumb half-length 20: travel 51..289.
    void SetUp() override {
        Drawn::SetUp();
        if (IsSkipped()) return;
        s = muiNewHSlider(10, 100, 330, 0, 20);
    }
    // Columns of the black grip lines along the thumb's middle row.
    std::vector<int> gripColumns() {
        std::vector<int> columns;
        for (int x = 0; x < width; ++x) {
            if (pixel(x, 110) == rgbOf(muiBlack)) columns.push_back(x);
        }
        return columns;
    }
    muiWidget* s = nullptr;
};

// The thumb across its middle row and down its centre column: outline, three bevel rings, face
// and the grips at p - 4, p and p + 4 with their white edges one pixel to the right.
TEST_F(SliderLooks, ThumbStandsWhereItsValuePutsIt) {
    enum : int { Dark = muiDarkGrey, White = muiWhite, Bg = muiBackground, Mid = muiMidGrey };
    enum : int { Light = muiLightGrey, Black = muiBlack };
    std::vector<int> across(41, Light);  // p - 20 .. p + 20 at y + 10
    using Marks = std::initializer_list<std::pair<int, int>>;
    for (auto [offset, colour] : Marks{{0, Dark}, {1, White}, {2, Bg}, {3, Bg}, {16, Black},
                                  {17, White}, {20, Black}, {21, White}, {24, Black}, {25, White},
                                  {37, Mid}, {38, Mid}, {39, Dark}, {40, Dark}}) {
        across[offset] = colour;
    }
    std::vector<int> down(21, Black);  // y .. y + 20 at p
    for (auto [offset, colour] : Marks{{0, Dark}, {1, Dark}, {2, Mid}, {17, Bg}, {18, Bg},
                                  {19, White}, {20, Dark}}) {
        down[offset] = colour;
    }
    for (float value : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(value);
        clear(clearRed);
        muiSetHSValue(s, value);
        muiDrawObject(s);
        int p = slider(s)->thumbPos;
        EXPECT_EQ(p, 51 + static_cast<int>(value * 238));
        EXPECT_EQ(seen(p - 20, 110, 1, 0, across), names(across));
        EXPECT_EQ(seen(p, 100, 0, 1, down), names(down));
    }
}

// The slot left where a dragged thumb started (s = 170), across its middle row: a sunken frame
// around a mid-grey floor.
TEST_F(SliderLooks, SavedPositionShowsWhileDragging) {
    press(170, 110);
    drag(250, 110);
    muiDrawObject(s);
    std::vector<int> slot(41, muiMidGrey);  // s - 20 .. s + 20 at y + 10
    slot[0] = slot[1] = muiBackground;
    slot[2] = muiLightGrey;
    slot[37] = anyColour;  // the floor stops a pixel short of the frame
    slot[38] = muiDarkGrey;
    slot[39] = muiNearBlack;
    slot[40] = muiDarkGrey;
    EXPECT_EQ(seen(150, 110, 1, 0, slot), names(slot));
    EXPECT_EQ(pixel(160, 101), rgbOf(muiMidGrey));   // the slot's lower edge
    EXPECT_EQ(pixel(160, 119), rgbOf(muiLightGrey));  // and its upper one
    release(250, 110);
    muiDrawObject(s);
    EXPECT_EQ(pixel(170, 110), rgbOf(muiLightGrey));
}

// Both arrow boxes across the row that crosses every part of their glyphs: raised boxes with
// dark-grey glyphs while enabled, flat ones with mid-grey glyphs while disabled. The glyphs are
// columns a pixel apart, as their rectangles give them.
TEST_F(SliderLooks, ArrowBoxesAndThumbByEnable) {
    enum : int { Dark = muiDarkGrey, White = muiWhite, Bg = muiBackground, Mid = muiMidGrey };
    enum : int { L = muiLightGrey, Any = anyColour };
    struct Case {
        int enable;
        std::vector<int> left;   // x .. x + 20 at y + 9
        std::vector<int> right;  // X - 20 .. X at y + 9
    };
    for (const Case& c : {
             Case{1,
                  {Dark, White, Bg, L, L, L, Dark, L, Dark, L, Dark, L, Dark, L, Dark, L, L, Any,
                   Mid, Mid, Dark},
                  {Dark, White, Bg, L, L, L, Dark, Dark, L, Dark, L, Dark, L, Dark, L, L, L, Any,
                   Mid, Mid, Dark}},
             Case{0,
                  {Dark, Bg, L, L, L, L, Mid, L, Mid, L, Mid, L, Mid, L, Mid, L, L, L, Any, Mid,
                   Dark},
                  {Dark, Bg, L, L, L, L, Mid, Mid, L, Mid, L, Mid, L, Mid, L, L, L, L, Any, Mid,
                   Dark}},
         }) {
        SCOPED_TRACE(c.enable);
        press(170, 110);
        drag(250, 110);  // a saved-position mark that the disabled look must hide
        clear(clearRed);
        s->enable = static_cast<int16_t>(c.enable);
        muiDrawObject(s);
        EXPECT_EQ(seen(10, 109, 1, 0, c.left), names(c.left));
        EXPECT_EQ(seen(310, 109, 1, 0, c.right), names(c.right));
        EXPECT_EQ(gripColumns(), c.enable ? (std::vector<int>{246, 250, 254}) : std::vector<int>{});
        EXPECT_EQ(pixel(170, 110), rgbOf(c.enable ? muiMidGrey : muiLightGrey));
        release(250, 110);
    }
}

TEST_F(SliderLooks, ShortSliderShowsNoThumb) {
    muiWidget* little = muiNewHSlider(10, 200, 75, 0, 0);
    muiDrawObject(little);
    EXPECT_EQ(slider(little)->thumbShown, 0);
    EXPECT_EQ(count(31, 205, 54, 215, rgbOf(muiBlack)), 0);
}

TEST_F(SliderLooks, HiddenSliderCoversOnlyItsTrack) {
    s->shown = 0;
    muiDrawObject(s);
    EXPECT_EQ(pixel(100, 110), rgbOf(muiBackground));
    EXPECT_EQ(pixel(15, 110), clearRed);  // the arrow boxes are left as they were
    EXPECT_EQ(pixel(325, 110), clearRed);

    muiDrawUIList(1);  // after the display's clear nothing of it shows
    EXPECT_EQ(count(10, 100, 330, 120, rgbOf(muiBackground)), 321 * 21);
}

TEST_F(Looks, LabelTextFromItsOrigin) {
    muiWidget* plain = muiNewLabel(20, 200, "Animation: 3/9");
    muiWidget* bold = muiNewBoldLabel(20, 100, "Animation: 3/9");
    muiDrawObject(plain);
    muiDrawObject(bold);
    int plainInk = count(plain->xmin, plain->ymin, plain->xmax + 1, plain->ymax, rgbOf(muiBlack));
    int boldInk = count(bold->xmin, bold->ymin, bold->xmax + 1, bold->ymax, rgbOf(muiBlack));
    EXPECT_GT(plainInk, 30);
    EXPECT_GT(boldInk, plainInk);
    EXPECT_EQ(count(0, 0, 19, 299, rgbOf(muiBlack)), 0);
}

TEST_F(Looks, ListDrawingClearsAndPutsTheOldestOnTop) {
    muiWidget* older = muiNewButton(100, 200, 100, 140);
    muiNewButton(150, 250, 100, 140);
    older->hovered = 1;
    muiDrawUIList(1);
    EXPECT_EQ(pixel(5, 5), rgbOf(muiBackground));
    EXPECT_EQ(pixel(180, 120), rgbOf(muiBackground));  // the older, hovered face
    EXPECT_EQ(pixel(230, 120), rgbOf(muiLightGrey));
}

TEST_F(Looks, EmptyListsAndUnknownKindsDrawNothing) {
    muiDrawUIList(1);
    EXPECT_EQ(pixel(5, 5), clearRed);
    muiWidget* odd = muiNewButton(0, 100, 0, 100);
    odd->kind = 10;
    muiDrawObject(odd);
    EXPECT_EQ(count(0, 0, 101, 101, clearRed), 102 * 102);
}

// In the 9-by-15 font every letter is 9 pixels wide, so that lines laid out in columns line up;
// Helvetica's narrow and wide letters do not.
TEST_F(Looks, TextListLinesInTheFixedWidthFont) {
    static const char* const lines[] = {"iiii", "MMMM"};
    muiWidget* list = muiNewTextList(10, 10, 300, 2);
    muiSetTLStrings(list, lines, 2);
    const auto inkEnd = [&](int top, int bottom) {
        for (int x = 299; x > 10; --x) {
            if (count(x, bottom, x, top, rgbOf(muiBlack)) > 0) return x;
        }
        return 0;
    };
    muiDrawObject(list);  // lines from y 47 down: 31..47 and 14..30
    const int thinEnd = inkEnd(46, 31), wideEnd = inkEnd(29, 14);
    EXPECT_LT(thinEnd, wideEnd - 15);
    muiSetTLStyle(list, 3);
    muiDrawObject(list);
    const int fixedThinEnd = inkEnd(46, 31), fixedWideEnd = inkEnd(29, 14);
    EXPECT_LE(std::abs(fixedWideEnd - fixedThinEnd), 4);
    EXPECT_GE(fixedThinEnd, 10 + 6 + 3 * 9);  // the fourth letter starts 27 pixels in
}

TEST_F(Looks, OtherKindsDrawInTheirOwnLooks) {
    muiWidget* box = muiNewTextBox(10, 150, 10);
    muiWidget* small = muiNewSmallRadioButton(200, 10);
    muiWidget* vertical = muiNewVSlider(300, 10, 290, 0, 20);
    muiDrawObject(box);
    muiDrawObject(small);
    muiDrawObject(vertical);
    EXPECT_EQ(pixel(80, 24), rgbOf(muiLightGrey));
    EXPECT_EQ(pixel(207, 17), rgbOf(muiLightGrey));
    EXPECT_EQ(pixel(310, 100), rgbOf(muiLightGrey));  // track

    box->active = 1;
    small->active = 1;
    muiDrawObject(box);
    muiDrawObject(small);
    EXPECT_EQ(pixel(80, 24), rgbOf(muiDustyRed));
    EXPECT_EQ(pixel(207, 17), rgbOf(muiTurquoise));

    small->shown = 0;
    muiDrawObject(small);
    EXPECT_EQ(count(200, 10, 215, 25, rgbOf(muiBackground)), 16 * 16);
}

}  // namespace
}  // namespace muitest
