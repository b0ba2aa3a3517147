// The monkey's inputs: every input it draws can be written down and read back the same, so a
// failure's printed batch replays exactly, and the same seed draws the same inputs.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "monkey_input.h"

namespace {

using monkey::Input;

TEST(MonkeyInput, EveryDrawnInputReadsBackFromItsText) {
    std::mt19937 random(11);
    std::set<int> kinds;
    for (int i = 0; i < 5000; ++i) {
        const Input input = monkey::randomInput(random);
        kinds.insert(input.kind);
        const auto back = Input::parse(input.text());
        ASSERT_TRUE(back.has_value()) << input.text();
        EXPECT_EQ(back->text(), input.text());
    }
    EXPECT_EQ(kinds.size(), 6u);  // keys, special keys, clicks, drags, menu picks, resizes
    EXPECT_EQ(Input::parse("type objects Down")->target, monkey::Target::Objects);
    EXPECT_EQ(Input::parse("click objects 4 10 20")->text(), "click objects 4 10 20");
}

TEST(MonkeyInput, TheSameSeedDrawsTheSameInputs) {
    std::mt19937 a(5), b(5);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(monkey::randomInput(a).text(), monkey::randomInput(b).text());
}

TEST(MonkeyInput, ExitEscAndF12EndTheViewerAndNothingElseDoes) {
    EXPECT_TRUE(monkey::endsTheViewer(*Input::parse("key Escape")));
    EXPECT_TRUE(monkey::endsTheViewer(*Input::parse("special F12")));
    EXPECT_TRUE(monkey::endsTheViewer(*Input::parse("menu " + std::to_string(monkey::kMenuEntries))));
    EXPECT_FALSE(monkey::endsTheViewer(*Input::parse("menu 1")));
    EXPECT_FALSE(monkey::endsTheViewer(*Input::parse("key plus")));
    EXPECT_FALSE(monkey::endsTheViewer(*Input::parse("type objects Escape")));  // clears its filter
    EXPECT_FALSE(Input::parse("wiggle main 1 2").has_value());
    EXPECT_FALSE(Input::parse("click nowhere 1 2 3").has_value());
}

}  // namespace
