// The looks, read back from a real window: push button faces and rings per look, radio buttons
// (raised, sunken, mark, disabled, hidden), slider thumbs where their values put them, the
// saved-position mark, arrow glyphs, hidden sliders, labels, and the list drawing order.
#include <string>

#include "gl_fixture.h"

namespace muitest {
namespace {

using Looks = Drawn;

TEST_F(Looks, PushButtonFaceAndRingsPerLook) {
    struct Case {
        const char* look;
        int hovered, pressed;
        int face;
        bool sunk;  // the outer ring's left edge is near-black instead of dark grey
    };
    for (Case c : {Case{"normal", 0, 0, muiLightGrey, false},
                   Case{"normal while pressed", 0, 1, muiLightGrey, false},
                   Case{"hover", 1, 0, muiBackground, false},
                   Case{"pressed", 1, 1, muiBackground, true}}) {
        SCOPED_TRACE(c.look);
        clear(clearRed);
        muiWidget* b = muiNewButton(100, 200, 100, 140);
        b->hovered = static_cast<int16_t>(c.hovered);
        b->pressed = static_cast<int16_t>(c.pressed);
        muiDrawObject(b);
        EXPECT_EQ(pixel(106, 106), rgbOf(c.face));
        EXPECT_EQ(pixel(194, 134), rgbOf(c.face));
        EXPECT_EQ(near(100, 120, rgbOf(muiNearBlack)), c.sunk);
        EXPECT_TRUE(near(101, 120, rgbOf(c.sunk ? muiDarkGrey : muiWhite)));
        EXPECT_EQ(pixel(97, 120), clearRed);  // nothing outside the bounds
        EXPECT_EQ(pixel(150, 143), clearRed);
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
        EXPECT_EQ(near(112, 112, rgbOf(muiBlue)), c.mark);
        EXPECT_EQ(pixel(108, 112), rgbOf(c.face));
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

TEST_F(SliderLooks, ThumbStandsWhereItsValuePutsIt) {
    for (float value : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(value);
        clear(clearRed);
        muiSetHSValue(s, value);
        muiDrawObject(s);
        int p = slider(s)->thumbPos;
        EXPECT_EQ(p, 51 + static_cast<int>(value * 238));
        std::vector<int> grips = gripColumns();
        ASSERT_EQ(grips.size(), 3u);
        EXPECT_EQ(grips[1] - grips[0], 4);
        EXPECT_EQ(grips[2] - grips[1], 4);
        EXPECT_GE(grips[1], p - 1);
        EXPECT_LE(grips[1], p);
        EXPECT_TRUE(near(p - 18, 110, rgbOf(muiBackground)));  // the thumb's inner bevel
        EXPECT_TRUE(near(p - 20, 110, rgbOf(muiWhite)));       // and its highlight
    }
}

TEST_F(SliderLooks, SavedPositionShowsWhileDragging) {
    press(170, 110);
    drag(250, 110);
    muiDrawObject(s);
    EXPECT_EQ(pixel(170, 110), rgbOf(muiMidGrey));  // the slot where the thumb started
    EXPECT_EQ(pixel(160, 105), rgbOf(muiMidGrey));
    release(250, 110);
    muiDrawObject(s);
    EXPECT_EQ(pixel(170, 110), rgbOf(muiLightGrey));
}

TEST_F(SliderLooks, ArrowGlyphsAndThumbByEnable) {
    press(170, 110);
    drag(250, 110);  // a saved-position mark that the disabled look must hide
    for (int enable : {1, 0}) {
        SCOPED_TRACE(enable);
        clear(clearRed);
        s->enable = static_cast<int16_t>(enable);
        muiDrawObject(s);
        int glyph = enable ? muiDarkGrey : muiMidGrey;
        EXPECT_EQ(pixel(10 + 8, 100 + 9), rgbOf(glyph));
        EXPECT_EQ(pixel(330 - 9, 100 + 9), rgbOf(glyph));
        EXPECT_EQ(pixel(10 + 16, 100 + 10), rgbOf(muiLightGrey));  // box face
        EXPECT_EQ(gripColumns().size(), enable ? 3u : 0u);
        EXPECT_EQ(pixel(170, 110), rgbOf(enable ? muiMidGrey : muiLightGrey));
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
    EXPECT_TRUE(near(207, 17, rgbOf(muiTurquoise)));

    small->shown = 0;
    muiDrawObject(small);
    EXPECT_EQ(count(200, 10, 215, 25, rgbOf(muiBackground)), 16 * 16);
}

}  // namespace
}  // namespace muitest
