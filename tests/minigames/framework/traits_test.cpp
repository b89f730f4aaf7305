#include "learning/module_file.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/traits.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace wb {

namespace {

TEST(MinigameTraits, EachGameRegistersOnceWithItsWindowAndTitle)
{
    std::vector<int> numbers;
    for (const MinigameTraits& game : registered_minigames()) {
        numbers.push_back(game.number);
        EXPECT_NE(game.window, nullptr) << game.number;
        EXPECT_EQ(get_mg_name_from_id(game.number), game.title);
        EXPECT_NE(find_action(context_action::minigame(game.number).number), nullptr) << game.number;
    }
    std::vector<int> every_game;
    for (int mg = 1; mg <= last_minigame(); ++mg) every_game.push_back(mg);
    EXPECT_EQ(numbers, every_game);
    EXPECT_EQ(minigame_traits(99).window, nullptr);
}

TEST(MinigameTraits, WithoutAnOrderFromTheContentTheSelectionTakesThePlacesTheGamesRegistered)
{
    EXPECT_EQ(default_selection_order(), (std::vector<int>{4, 5, 12, 6, 7, 9, 8, 2, 1, 10, 11, 3, 13, 14}));
}

TEST(MinigameTraits, NoGameJoinsOrChangesOnceTheProgramHasStarted)
{
    static_cast<void>(minigame_traits(1));
    EXPECT_THROW(MinigameRegistration({.number = 99, .title = "Late"}), std::logic_error);
    EXPECT_THROW(MinigameRegistration({.number = 1, .title = "Again"}), std::logic_error);
    EXPECT_EQ(minigame_traits(1).title, "Letter Jumble");
    EXPECT_EQ(minigame_traits(99).title, "");
}

} // namespace

} // namespace wb
