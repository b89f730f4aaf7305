/*
 * Checks the table that the minigames' registrations fill. Its numbers must run from 1 to
 * last_minigame() without a gap or repeat, and each entry needs a window, a title and an action
 * that opens it. The other tests pin down the default order of the selection and the refusal of
 * registrations that come too late.
 */
#include "learning/module_file.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/traits.hpp"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string_view>

namespace wb {

namespace {

TEST(MinigameTraits, EachGameRegistersOnceWithItsWindowAndTitle)
{
    // The fixed English titles, which the analytics and the favourite games of a profile show.
    const std::map<int, std::string_view> titles{
        {1, "Letter Jumble"}, {2, "Zizav Edozo"},   {3, "Topic Talk"},   {4, "Picture Trail"}, {5, "Vida Diruru"},
        {6, "Spell It"},      {7, "Grammar Match"}, {8, "Picture Belt"}, {9, "Pair Finder"},   {10, "Three Gaps"},
        {11, "Pick a Reply"}, {12, "Say and Soar"}, {13, "Say a Reply"}, {14, "Build a Reply"}};
    std::vector<int> numbers;
    for (const MinigameTraits& game : registered_minigames()) {
        numbers.push_back(game.number);
        EXPECT_NE(game.window, nullptr) << game.number;
        EXPECT_FALSE(game.title.empty()) << game.number;
        // A game missing from the map passes with any title that is not empty.
        if (const auto title = titles.find(game.number); title != titles.end()) {
            EXPECT_EQ(get_mg_name_from_id(game.number), title->second) << game.number;
        }
        EXPECT_NE(find_action(context_action::minigame(game.number).number), nullptr) << game.number;
    }
    std::vector<int> every_game;
    for (int mg = 1; mg <= last_minigame(); ++mg) every_game.push_back(mg);
    // Comparing whole lists catches a gap, a repeat and a wrong order at once.
    EXPECT_EQ(numbers, every_game);
    EXPECT_EQ(minigame_traits(99).window, nullptr);
}

TEST(MinigameTraits, WithoutAnOrderFromTheContentTheSelectionTakesThePlacesTheGamesRegistered)
{
    // A game that names no place follows these, so a new one leaves their order as it is.
    const std::vector<int> placed{4, 5, 12, 6, 7, 9, 8, 2, 1, 10, 11, 3, 13, 14};
    const std::vector<int> order = default_selection_order();
    // Stops the test here if the order is shorter than the 14 places, as the iterator arithmetic
    // below would run past its end.
    ASSERT_GE(order.size(), placed.size());
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + std::ssize(placed)), placed);
}

TEST(MinigameTraits, NoGameJoinsOrChangesOnceTheProgramHasStarted)
{
    // Reads the table before the late registrations arrive, even when this test runs alone.
    static_cast<void>(minigame_traits(1));
    EXPECT_THROW(MinigameRegistration({.number = 99, .title = "Late"}), std::logic_error);
    // 99 is a free number and 1 a taken one: both are refused, and the lookups below show that
    // neither attempt left a trace.
    EXPECT_THROW(MinigameRegistration({.number = 1, .title = "Again"}), std::logic_error);
    EXPECT_EQ(minigame_traits(1).title, "Letter Jumble");
    EXPECT_EQ(minigame_traits(99).title, "");
}

} // namespace

} // namespace wb
