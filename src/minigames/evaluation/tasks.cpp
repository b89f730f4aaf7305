/*
 * Draws the material for each round and checks the taps against it. deal() has choose_item() pick
 * answers and wrong choices, then mixes them into one list; content must be filled before the
 * first call.
 */
#include "minigames/evaluation/tasks.hpp"

#include "minigames/evaluation/rules.hpp"
#include "runtime/random.hpp"

#include <algorithm>

namespace wb {
namespace {

Words some_of(Words words, std::size_t count)
{
    // The list is a copy, so the content stays whole. It must hold at least count words, as
    // resize() would pad a shorter one with empty strings.
    shuffle(words);
    words.resize(count);
    return words;
}

} // namespace

bool PlacementTask::is_answered_by(const Words& taps) const
{
    return marshmen_order ? taps == marshmen_answers : std::ranges::is_permutation(taps, marshmen_answers);
}

PlacementTask TaskDealer::deal(int stage, int mode)
{
    const PlacementItem item = choose_item(stage, mode);
    Words values = item.answers;
    values.insert(values.end(), item.others.begin(), item.others.end());
    shuffle(values);
    return {item.text, values, item.answers, stage != stage::categories};
}

PlacementItem TaskDealer::choose_item(int stage, int mode)
{
    switch (stage) {
    case stage::listening: {
        // Listening keeps no deck; each call shuffles the mode's full list.
        const Words values = some_of(content.game1.at(mode - 1), listening_choices);
        return {.answers = {values.front()}, .others = {values.begin() + 1, values.end()}};
    }
    case stage::categories: {
        // Categories use their modes 1 and 2 as deck numbers, the later stages 3 to 5. A third
        // category mode would share the deck of stage 3.
        PlacementItem item = next_of(content.game2.at(mode - 1), mode);
        item.others = some_of(item.others, category_others);
        return item;
    }
    case stage::gap: return next_of(content.game3, stage);
    case stage::sentence: return next_of(content.game4, stage);
    default: return next_of(content.game5, stage);
    }
}

PlacementItem TaskDealer::next_of(const std::vector<PlacementItem>& items, int deck)
{
    auto& left = decks[deck];
    // A used-up deck is refilled from items, which must not be empty.
    if (left.empty()) {
        left = items;
        shuffle(left);
    }
    PlacementItem item = std::move(left.back());
    left.pop_back();
    return item;
}

} // namespace wb
