/*
 * Lights the pressed tab blue among all the tabs that exist, then locks every one of them for two
 * seconds.
 */
#include "screens/alliances/missions/btn_tab_missions.hpp"

#include "art/kit.hpp"

namespace wb {

void btn_tab_missions::select(int action)
{
    for (btn_tab_missions* tab : all<btn_tab_missions>())
        tab->image_index = tab->action_id == action ? tone::blue : tone::grey;
}

void btn_tab_missions::on_create()
{
    Super::on_create();
    image_index = tone::grey;
    do_pulse = false; // A tab keeps still.
}

void btn_tab_missions::on_tapped()
{
    // The base class handles the press first, before the tabs are locked below.
    Super::on_tapped();
    select(action_id);
    for (btn_tab_missions* tab : all<btn_tab_missions>()) {
        tab->lock();
        tab->after(click_cooldown, [tab] { tab->can_click = true; });
    }
}

} // namespace wb
