// UI lists: creation and activation, newest-first order, shared identifiers, the 50-slot limit,
// and every fatal message of the toolkit, each ending the process with status 0.
#include <functional>
#include <string>

#include "mui_fixture.h"

namespace muitest {
namespace {

using UIList = Toolkit;

// Walks a list's cells from muiGetListCons and so collects the objects newest first. An unknown
// identifier ends the process, as the Fatal cases show.
std::vector<muiWidget*> objectsOf(int list) {
    std::vector<muiWidget*> objects;
    for (muiListCons* c = muiGetListCons(list); c != nullptr; c = c->next) {
        objects.push_back(c->object);
    }
    return objects;
}

TEST_F(UIList, ObjectsJoinTheActiveListNewestFirst) {
    muiWidget* a = muiNewButton(0, 10, 0, 10);
    muiWidget* b = muiNewHSlider(0, 20, 100, 0, 0);
    // Until this call, list 1 from the fixture is active, which is why a and b carry uiList 1.
    muiNewUIList(7);
    EXPECT_EQ(muiState.activeList, 7);
    EXPECT_EQ(muiGetListCons(7), nullptr);
    muiWidget* c = muiNewRadioButton(0, 0);
    EXPECT_EQ(objectsOf(1), (std::vector<muiWidget*>{b, a}));
    EXPECT_EQ(objectsOf(7), (std::vector<muiWidget*>{c}));
    EXPECT_EQ(a->uiList, 1);
    EXPECT_EQ(c->uiList, 7);

    // c is put at the front of list 1 while it also stays in list 7.
    muiAddToUIList(1, c);  // an object may sit in more than one list
    EXPECT_EQ(objectsOf(1), (std::vector<muiWidget*>{c, b, a}));
}

// A second list with identifier 5 becomes active, but adding looks the list up by identifier. Both
// buttons therefore land in the first list 5.
TEST_F(UIList, SharedIdentifierFindsTheFirstList) {
    muiNewUIList(5);
    muiWidget* first = muiNewButton(0, 10, 0, 10);
    muiNewUIList(5);
    muiWidget* second = muiNewButton(0, 10, 0, 10);
    EXPECT_EQ(objectsOf(5), (std::vector<muiWidget*>{second, first}));
}

TEST_F(UIList, FiftyListsFit) {
    // Together with the fixture's list 1, lists 2..50 make fifty, the limit. A fifty-first list is
    // fatal, as fiftyOneLists shows.
    for (int id = 2; id <= 50; ++id) muiNewUIList(id);
    EXPECT_EQ(muiState.activeList, 50);
    EXPECT_EQ(muiGetListCons(50), nullptr);
}

TEST_F(UIList, DrawingAnUnknownListIsFatalEvenWithoutAWindow) {
    // Drawing looks the list up through muiGetListCons, so that is the message expected. The
    // anchors require the message and one line feed to be the whole output.
    EXPECT_EXIT(muiDrawUIList(3), testing::ExitedWithCode(0),
                "^muiGetListCons: illegal UI list identifier\n$");
}

// One expected message and the call that should end the process with it.
struct FatalCase {
    const char* message;
    std::function<void()> cause;
};

// Fatal is not based on Toolkit. It only resets, so each case starts with no UI list and must make
// list 1 itself where it needs one.
class Fatal : public testing::TestWithParam<FatalCase> {
protected:
    void SetUp() override {
        // The child re-runs the test alone, so no other test's GLUT or X state is shared.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        muiResetForTests();
    }
};

TEST_P(Fatal, PrintsTheMessageAndEndsWithStatusZero) {
    const FatalCase& c = GetParam();
    // ExitedWithCode(0) checks that the toolkit ends the process with status zero, not with a
    // failure status.
    EXPECT_EXIT(c.cause(), testing::ExitedWithCode(0), std::string("^") + c.message + "\n$");
}

// Counting starts at 1 because the reset leaves no list. The fifty-first call exceeds the limit.
void fiftyOneLists() {
    for (int id = 1; id <= 51; ++id) muiNewUIList(id);
}

// Only list 1 exists, so identifier 2 is illegal even though a list is active.
void addToUnknownList() {
    muiNewUIList(1);
    muiWidget* button = muiNewButton(0, 10, 0, 10);
    muiAddToUIList(2, button);
}

void labelChangeOnButton() {
    muiNewUIList(1);
    muiChangeLabel(muiNewButton(0, 10, 0, 10), "x");
}

// A radio button and a small radio button cannot be linked to each other, just as push buttons or
// a slider cannot be linked.
void linkRadioWithSmallRadio() {
    muiNewUIList(1);
    muiLinkButtons(muiNewRadioButton(0, 0), muiNewSmallRadioButton(40, 0));
}

void linkPushButtons() {
    muiNewUIList(1);
    muiLinkButtons(muiNewButton(0, 10, 0, 10), muiNewButton(20, 30, 0, 10));
}

void linkSliderWithRadio() {
    muiNewUIList(1);
    muiWidget* radio = muiNewRadioButton(0, 0);
    muiWidget* slider = muiNewHSlider(0, 40, 100, 0, 0);
    muiLinkButtons(slider, radio);
}

// Calls the button handler directly with a raw event number. Both values used, 0 and 8, are
// rejected as wacko.
void wackoEvent(int event) {
    muiNewUIList(1);
    buttonhandler(muiNewButton(0, 10, 0, 10), event, 0, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Fatal,
    testing::Values(
        FatalCase{"muiNewUIList: No more UI lists available", fiftyOneLists},
        FatalCase{"muiAddToUIList: no active UI list", [] { muiNewButton(0, 10, 0, 10); }},
        FatalCase{"muiAddToUIList: no active UI list", [] { muiNewHSlider(0, 0, 100, 0, 0); }},
        FatalCase{"muiAddToUIList: illegal UI list identifier", addToUnknownList},
        FatalCase{"muiGetListCons: illegal UI list identifier", [] { muiGetListCons(1); }},
        FatalCase{"muiGetListCons: illegal UI list identifier",
                  [] {
                      // Even with list 1 made, identifier 4 is still illegal.
                      muiNewUIList(1);
                      muiGetListCons(4);
                  }},
        FatalCase{"muiHandleEvent: no active UI list",
                  [] { muiHandleEvent(EventPress, 0, 0, 0); }},
        FatalCase{"muiChangeLabel: not a label", labelChangeOnButton},
        FatalCase{"buttonhandler: wacko event", [] { wackoEvent(0); }},
        FatalCase{"buttonhandler: wacko event", [] { wackoEvent(8); }},
        FatalCase{"muiLinkButtons: attempt to link non radio buttons", linkRadioWithSmallRadio},
        FatalCase{"muiLinkButtons: attempt to link non radio buttons", linkPushButtons},
        FatalCase{"muiLinkButtons: attempt to link non radio buttons", linkSliderWithRadio}));

}  // namespace
}  // namespace muitest
