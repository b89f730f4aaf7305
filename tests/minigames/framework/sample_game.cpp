/*
 * Takes the game's number from the request that opened it and passes it to the shared set-up with
 * the two event numbers.
 */
#include "minigames/framework/sample_game.hpp"

#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "runtime/state.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"

namespace wb {

SampleGame::SampleGame()
{
    // Minigame actions are numbered consecutively from game 0, so the difference is the game's
    // number: 3 for minigame(3).
    mg_index = the<gui_context_box>().request.number() - context_action::minigame(0).number;
}

void SampleGame::on_create()
{
    Super::on_create();
    set_up_game({.mg_index = mg_index, .restart_event = restart, .finish_event = finish});
}

void SampleGame::on_user_event(int event)
{
    switch (event) {
    case toggle_review: return scp_mg_review_show_hide();
    case practise_word: return practised.push_back(word_to_review);
    default: return Super::on_user_event(event);
    }
}

SampleGames::SampleGames()
{
    state<MinigameStandIn>().window = SampleGame::registered_type();
}

SampleGames::~SampleGames()
{
    state<MinigameStandIn>().window = nullptr;
}

} // namespace wb
