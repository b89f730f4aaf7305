#include "minigames/framework/sample_game.hpp"

#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"

namespace wb {

namespace {

template <class... Window>
std::array<Type*, last_minigame> records_of()
{
    return {&detail::type_record<Window>...};
}

std::array<Type*, last_minigame> window_records()
{
    return records_of<gui_mg_1, gui_mg_2, gui_mg_3, gui_mg_4, gui_mg_5, gui_mg_6, gui_mg_7, gui_mg_8, gui_mg_9,
                      gui_mg_10, gui_mg_11, gui_mg_12, gui_mg_13, gui_mg_14>();
}

} // namespace

SampleGame::SampleGame()
{
    mg_index = the<gui_context_box>().action_id - context_action::minigame(0);
}

const Type& SampleGame::type() const
{
    return *window_records().at(mg_index - 1);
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
    for (std::size_t game = 0; game < real.size(); ++game) {
        Type& record = *window_records()[game];
        real[game] = record;
        record.parent = SampleGame::registered_type();
        record.construct = record.parent->construct;
    }
}

SampleGames::~SampleGames()
{
    for (std::size_t game = 0; game < real.size(); ++game) *window_records()[game] = real[game];
}

} // namespace wb
