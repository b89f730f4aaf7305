#pragma once

#include "data/xml/xml.hpp"
#include "runtime/delayed_call.hpp"

#include <array>

namespace wb {

using Words = std::vector<std::string>;

/// One task of the placement game, as the content file gives it or as a round asks it.
struct PlacementItem {
    std::string text; ///< The category's name, the sentence with its gap, or the passage.
    Words answers;    ///< For a sentence to build, its words in order.
    Words others;     ///< The wrong choices.
};

/// Everything in DB_MG0.xml that can be played. Records that cannot be answered are left out.
struct PlacementContent {
    std::array<Words, 3> game1; ///< Numbers, letters and words.
    std::array<std::vector<PlacementItem>, 2> game2;
    std::vector<PlacementItem> game3;
    std::vector<PlacementItem> game4;
    std::vector<PlacementItem> game5;

    /// Replaces the items of a stage, 1 to 5.
    void load_stage(const Xml& file, int stage);
    /// Whether every stage has enough for a whole test.
    bool is_playable() const;
};

/// The content between its preload and the end of the test; a `state<>`.
struct PlacementPreload {
    PlacementContent content;
    bool eval_data_preloaded = false;
    int failed_loads = 0;
    std::vector<DelayedCall> pending;
};

} // namespace wb
