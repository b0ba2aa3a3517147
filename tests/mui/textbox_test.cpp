// Text boxes: who gets the keyboard, editing keys, the 200-character line, selections and the
// reason for Return. Cursor placement uses GLUT's font widths, so these need a display.
#include <string>

#include "mui_fixture.h"
#include "support/gl_window.h"

namespace muitest {
namespace {

// Each test starts with one box at x 10..300 from y 10, recorded so that its reasons land in
// heard. It is not active until a click or muiSetActive makes it so.
class TextBoxes : public Toolkit {
protected:
    void SetUp() override {
        Toolkit::SetUp();
        // The box is created only once a display is known to be there, because placing the cursor
        // needs GLUT's font widths.
        VELKORIN_REQUIRE_DISPLAY();
        box = recorded(muiNewTextBox(10, 300, 10));
    }
    static void type(const std::string& keys) {
        // Each byte is sent as a key event with the pointer at 0,0. Reading through unsigned char
        // keeps bytes above 127 from becoming negative values. Keys reach only an active box, so
        // tests click the box first.
        for (unsigned char key : keys) muiHandleEvent(EventKey, key, 0, 0);
    }
    static std::string text(muiWidget* object) { return muiGetTBString(object); }
    muiWidget* box = nullptr;
};

TEST_F(TextBoxes, HeightIsFixed) {
    EXPECT_EQ(box->kind, KindTextBox);
    // Made from y 10, the box ends at 37: its height is set by the toolkit, and the caller passes
    // no height.
    EXPECT_EQ(box->ymax, 37);
    EXPECT_EQ(box->xmax, 300);
}

TEST_F(TextBoxes, KeysReachOnlyTheActiveBox) {
    // No click has happened yet, so the box is inactive and these keys are dropped.
    type("lost");
    EXPECT_EQ(text(box), "");
    click(20, 20);
    EXPECT_EQ(box->active, 1);
    type("abc");
    EXPECT_EQ(text(box), "abc");
    // Typing ordinary characters reports no reason. Only Return and line feed do.
    EXPECT_TRUE(heard.empty());
}

TEST_F(TextBoxes, KeysGoToTheNewestActiveBoxOnly) {
    muiWidget* newer = muiNewTextBox(10, 300, 100);
    muiSetActive(box, 1);
    // A click would leave only one active box in the list, so two active boxes come only from
    // muiSetActive. Keys then go to the newer box alone.
    muiSetActive(newer, 1);  // two active boxes only through the program
    type("k");
    EXPECT_EQ(text(newer), "k");
    EXPECT_EQ(text(box), "");
}

TEST_F(TextBoxes, PressMakesTheOnlyActiveBoxOfItsList) {
    muiWidget* other = muiNewTextBox(10, 300, 100);
    click(20, 20);
    click(20, 110);
    EXPECT_EQ(box->active, 0);
    EXPECT_EQ(other->active, 1);

    // List 2 becomes the active list. A click there changes which box is active only within list
    // 2.
    muiNewUIList(2);
    muiWidget* elsewhere = muiNewTextBox(10, 300, 10);
    click(20, 20);
    EXPECT_EQ(elsewhere->active, 1);
    EXPECT_EQ(other->active, 1);  // another list keeps its own
}

TEST_F(TextBoxes, EditingKeys) {
    click(20, 20);
    struct Case {
        std::string keys;
        std::string text;
    };
    // Traced in order: each backspace removes the last character (hello becomes hel), byte 21
    // empties the line, a backspace on an empty line does nothing, 0x7f is kept as an ordinary
    // character, and a zero byte changes nothing.
    for (const Case& c : {Case{"hello", "hello"}, Case{"\b\b", "hel"}, Case{"p!", "help!"},
                          Case{std::string(1, 21), ""}, Case{"\b", ""}, Case{"x\x7fy", "x\x7fy"},
                          Case{std::string(1, '\0'), "x\x7fy"}}) {
        SCOPED_TRACE(c.text);
        type(c.keys);
        EXPECT_EQ(text(box), c.text);
    }
}

TEST_F(TextBoxes, ReturnAndLineFeedReportTheText) {
    click(20, 20);
    type("42");
    type("\r");
    type("\n");
    // Carriage return and line feed each report ReasonTextEntered, and neither is added to the
    // text.
    EXPECT_EQ(heard, (Heard{{box, ReasonTextEntered}, {box, ReasonTextEntered}}));
    EXPECT_EQ(text(box), "42");
}

TEST_F(TextBoxes, LineHoldsAtMost200Characters) {
    click(20, 20);
    // Of 210 typed characters only 200 are kept. muiSetTBString cuts a 250-character string to the
    // same length.
    type(std::string(210, 'm'));
    EXPECT_EQ(text(box), std::string(200, 'm'));
    muiSetTBString(box, std::string(250, 'q').c_str());
    EXPECT_EQ(text(box), std::string(200, 'q'));
    auto* d = static_cast<muiTextBoxData*>(box->kindData);
    EXPECT_EQ(d->cursor, 200);
    EXPECT_GT(d->firstShown, 0);  // scrolled so that the cursor shows
}

TEST_F(TextBoxes, PressPlacesTheCursorAndDragSelects) {
    muiSetTBString(box, "abcdef");
    auto* d = static_cast<muiTextBoxData*>(box->kindData);
    // x 11 lies just inside the box, before the middle of the first character, so the cursor goes
    // to 0.
    click(11, 20);  // left of the first character
    EXPECT_EQ(d->cursor, 0);
    type("<");
    EXPECT_EQ(text(box), "<abcdef");
    press(299, 20);  // past the end
    EXPECT_EQ(d->cursor, 7);
    // Dragging leaves selectionStart where the press put the cursor and moves only the cursor, so
    // all seven characters become selected. The typed Z then replaces them.
    drag(11, 20);
    EXPECT_EQ(d->selectionStart, 7);
    EXPECT_EQ(d->cursor, 0);
    release(11, 20);
    type("Z");  // replaces the selection
    EXPECT_EQ(text(box), "Z");
}

TEST_F(TextBoxes, BackspaceDeletesTheSelection) {
    muiSetTBString(box, "abcdef");
    press(299, 20);
    drag(11, 20);
    release(11, 20);
    type("\b");
    EXPECT_EQ(text(box), "");
}

}  // namespace
}  // namespace muitest
