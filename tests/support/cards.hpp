#pragma once

#include "drive/driver.hpp"
#include "rewards/cards/gui_card_reward.hpp"

namespace wb {

/// Waits until the card screen takes a tap: for its next card, or to close.
inline Ref<gui_card_reward> await_card(Driver& drive)
{
    const auto screen = drive.until<gui_card_reward>();
    drive.until([screen] { return !screen->is_loading || screen->closing; }, "the next card");
    return screen;
}

/// Turns every card by tapping, and closes the screen. Returns the prizes in the order they were shown.
inline std::vector<Prize> play_cards(Driver& drive)
{
    std::vector<Prize> prizes;
    const auto screen = await_card(drive);
    for (; !screen->closing; await_card(drive)) {
        const auto card = screen->card_list[screen->count_rewards];
        drive.tap(card->position());
        drive.until([card] { return card->did_award; }, "the card's face");
        prizes.push_back(card->prize);
    }
    drive.tap(screen_centre);
    drive.until([screen] { return !screen; }, "the end of the cards");
    return prizes;
}

} // namespace wb
