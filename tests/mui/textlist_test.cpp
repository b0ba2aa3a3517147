// Text lists: line geometry, selection by the pointer and the reasons for a left release and a
// middle press.
#include "mui_fixture.h"

namespace muitest {
namespace {

// The list sits at x 10..200 from y 10 and shows 4 lines of the six strings. It is recorded so
// that its reasons land in heard.
class TextLists : public Toolkit {
protected:
    void SetUp() override {
        Toolkit::SetUp();
        list = recorded(muiNewTextList(10, 10, 200, 4));  // y 10..85; lines from 81 down
        muiSetTLStrings(list, strings, 6);
    }
    static constexpr const char* strings[] = {"zero", "one", "two", "three", "four", "five"};
    muiWidget* list = nullptr;
};

TEST_F(TextLists, HeightFollowsTheLineCount) {
    EXPECT_EQ(list->kind, KindTextList);
    EXPECT_EQ(list->ymax, 10 + 4 * 17 + 7);
    EXPECT_EQ(muiGetTLSelectedItem(list), -1);
}

TEST_F(TextLists, ReleaseSelectsTheLineUnderThePointer) {
    struct Case {
        int y;
        int top;
        int item;
    };
    // The item is (81 - y) / 17 plus the top line. For example, top 2 with y 14 gives 3 + 2 = 5.
    // The values y 13 and y 84 fall outside every line. Top 5 with y 64 points at item 6, past the
    // six strings. All three give -1, yet each release still reports ReasonListReleased.
    for (Case c : {Case{81, 0, 0}, Case{65, 0, 0}, Case{64, 0, 1}, Case{14, 0, 3}, Case{13, 0, -1},
                   Case{84, 0, -1}, Case{81, 2, 2}, Case{14, 2, 5}, Case{64, 5, -1}}) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " top " << c.top);
        heard.clear();
        muiSetTLTop(list, c.top);
        release(50, c.y);
        EXPECT_EQ(muiGetTLSelectedItem(list), c.item);
        EXPECT_EQ(heard, (Heard{{list, ReasonListReleased}}));
    }
}

// A left press selects without reporting. The middle press at y 47 gives (81 - 47) / 17 = 2 and
// reports ReasonListMiddle.
TEST_F(TextLists, PressSelectsQuietlyAndMiddlePressReports) {
    press(50, 64);
    EXPECT_EQ(muiGetTLSelectedItem(list), 1);
    EXPECT_TRUE(heard.empty());
    muiHandleEvent(EventMiddlePress, 0, 50, 47);
    EXPECT_EQ(muiGetTLSelectedItem(list), 2);
    EXPECT_EQ(heard, (Heard{{list, ReasonListMiddle}}));
}

TEST_F(TextLists, LineCountChangesTheHeightAndTheLinesThatTakeThePointer) {
    muiSetTLLines(list, 2);  // y 10..51; lines from 47 down
    EXPECT_EQ(muiGetTLLines(list), 2);
    EXPECT_EQ(list->ymax, 10 + 2 * 17 + 7);
    release(50, 30);
    EXPECT_EQ(muiGetTLSelectedItem(list), 1);
    release(50, 12);  // below the second line
    EXPECT_EQ(muiGetTLSelectedItem(list), -1);
    // A negative count becomes 0, and the height shrinks to 10 + 7 = 17.
    muiSetTLLines(list, -4);
    EXPECT_EQ(muiGetTLLines(list), 0);
    EXPECT_EQ(list->ymax, 17);
}

TEST_F(TextLists, TopAndSelectionStayWithinTheStrings) {
    // The top line is clamped to 0..5, the last string's index. A selection past the strings
    // becomes -1. A null string array clears the selection, and releases then select nothing.
    muiSetTLTop(list, 40);
    EXPECT_EQ(muiGetTLTop(list), 5);
    muiSetTLTop(list, -3);
    EXPECT_EQ(muiGetTLTop(list), 0);
    muiSetTLSelectedItem(list, 6);
    EXPECT_EQ(muiGetTLSelectedItem(list), -1);
    muiSetTLSelectedItem(list, 5);
    EXPECT_EQ(muiGetTLSelectedItem(list), 5);
    muiSetTLStrings(list, nullptr, 3);
    EXPECT_EQ(muiGetTLSelectedItem(list), -1);
    release(50, 81);
    EXPECT_EQ(muiGetTLSelectedItem(list), -1);
}

}  // namespace
}  // namespace muitest
