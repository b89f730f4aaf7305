/*
 * Keeps the traits of the games in one list sorted by number and answers questions about them. The
 * registrations fill the list before main starts, and look-ups then search it by halves, so the
 * order by number has to hold. The score helpers below turn a game's result into the figures for
 * its result screen.
 */
#include "minigames/framework/traits.hpp"

#include "core/numbers.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/fwd.hpp"
#include "runtime/start_up_registry.hpp"
#include "runtime/values.hpp"
#include "ui/buttons/result_buttons.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace wb {

namespace {

/// In the order of their numbers; fixed from the first look-up on.
StartUpRegistry<MinigameTraits>& registry()
{
    // Created on first use, so registrations in other source files can rely on it in whatever
    // order their static objects are built.
    static StartUpRegistry<MinigameTraits> games;
    return games;
}

} // namespace

MinigameRegistration::MinigameRegistration(const MinigameTraits& traits)
{
    // A game's number also determines its context action, so it must lie within the range kept for
    // games. The placement game is exempt, as it gets no such action.
    if (traits.number != placement_game && (traits.number < 1 || traits.number > context_action::most_minigames))
        throw std::logic_error("minigame " + std::to_string(traits.number) + " would take action " +
                               std::to_string(context_action::minigame(traits.number).number) +
                               ", which is past the games' own actions");
    std::vector<MinigameTraits>& games = registry().to_fill("a minigame registered after the program started");
    // Finds both a duplicate and the place to insert: with 1, 3 and 7 registered, 5 goes in before
    // 7.
    const auto place = std::ranges::lower_bound(games, traits.number, {}, &MinigameTraits::number);
    if (place != games.end() && place->number == traits.number)
        throw std::logic_error("two minigames registered with one number");
    games.insert(place, traits);
    if (traits.number == placement_game) return;
    enrol_minigame_number(traits.number);
    // Its context action opens it, so that the learner can be sent to it from anywhere.
    const ActionFamily opener{
        ActionEntry{.number = context_action::minigame(traits.number).number,
                    .open = [mg = traits.number](gui_context_box&, const std::any&) { return open_minigame(mg); },
                    .from_text = [](std::string_view) { return std::any(NoArguments{}); }}};
}

// Gives a reference that stays valid, either into the fixed list or to the shared default, so
// callers need not check for an unknown number.
const MinigameTraits& minigame_traits(int mg)
{
    static const MinigameTraits usual;
    const auto& games = registry().fixed();
    const auto found = std::ranges::lower_bound(games, mg, {}, &MinigameTraits::number);
    return found != games.end() && found->number == mg ? *found : usual;
}

std::span<const MinigameTraits> registered_minigames()
{
    return registry().fixed();
}

std::vector<int> default_selection_order()
{
    std::vector<const MinigameTraits*> games;
    for (const MinigameTraits& game : registered_minigames()) games.push_back(&game);
    // Sorts by place, then number, with 0 turned into the largest int so that it comes last. If
    // games 1, 2 and 3 have places 2, 0 and 1, the order is 3, 1, 2.
    const auto place = [](const MinigameTraits* game) {
        return std::pair{game->selection_place == 0 ? std::numeric_limits<int>::max() : game->selection_place,
                         game->number};
    };
    std::ranges::sort(games, {}, place);
    std::vector<int> order;
    for (const MinigameTraits* game : games) order.push_back(game->number);
    return order;
}

bool minigame_counts_people(int mg)
{
    return minigame_traits(mg).counts_people;
}

ResultScore usual_score(const MinigameResult& result)
{
    return {.cards = std::max(result.stars_won, 1), .points = result.p_score};
}

// With 7 right of 10 rounds, `total_score` is 70.
ResultScore rounds_score(const MinigameResult& result)
{
    ResultScore score = usual_score(result);
    score.total_score = percent(result.iCorrect, result.iRounds);
    return score;
}

ResultScore percentage_score(const MinigameResult& result)
{
    ResultScore score = usual_score(result);
    score.total_score = result.total_score;
    return score;
}

double percent(double part, double whole)
{
    return scp_safe_divide(part * 100, whole);
}

double points_out_of(double points, double best)
{
    return round_even(percent(points, best));
}

} // namespace wb
