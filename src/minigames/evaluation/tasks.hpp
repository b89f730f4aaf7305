#pragma once

#include "minigames/evaluation/content.hpp"

#include <map>

namespace wb {

/// What one round shows and expects.
struct PlacementTask {
    std::string text;
    Words marshmen_values; ///< Shuffled.
    Words marshmen_answers;
    bool marshmen_order = true; ///< The answers must be tapped in their order.

    bool is_answered_by(const Words& taps) const;
};

/// Deals the rounds of one test. No item comes twice while its stage has one that was not asked yet.
class TaskDealer {
public:
    PlacementContent content;

    PlacementTask deal(int stage, int mode);

private:
    PlacementItem choose_item(int stage, int mode);
    PlacementItem next_of(const std::vector<PlacementItem>& items, int deck);

    std::map<int, std::vector<PlacementItem>> decks;
};

} // namespace wb
