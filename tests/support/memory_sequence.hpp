#pragma once

#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/sequence/gui_mg_4.hpp"
#include "support/word_game.hpp"

#include <algorithm>

namespace wb {

/// The memory sequence, alone or as a duel: the steps of its rounds.
class MemorySequenceTest : public WordGameTest {
protected:
    /// Waits until the round's playback is over and the cards take taps.
    void reach_taps(int round)
    {
        const gui_mg_4& game = the<gui_mg_4>();
        drive.until(
            [&] {
                if (game.iRound != round || !game.elapse_time) return false;
                return std::ranges::all_of(game.image_objects_list,
                                           [](const auto& card) { return card->can_click && !card->sequence_playing; });
            },
            "the taps of the round", 30s);
    }

    /// The card that the round shows at that place of its sequence.
    Ref<btn_image_object> card_at(int place) const
    {
        const gui_mg_4& game = the<gui_mg_4>();
        return game.image_objects_list[game.d_sequence_list[place]];
    }

    /// Taps the first cards of the sequence in their order.
    void tap_sequence(int cards)
    {
        for (int place = 0; place < cards; ++place) drive.tap(card_at(place));
    }
};

} // namespace wb
