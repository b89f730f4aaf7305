/*
 * Reads what a card's object costs and keeps track of which card is selected. The catalogue is
 * read by an alarm after creation, and the refresh event turns its sums into texts, so later
 * refreshes need no new reading. Selecting a card replaces the active ghost with one that carries
 * the card's offer.
 */
#include "town/tools/p_store_card.hpp"

#include "art/kit.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/gui_context_box.hpp"

namespace wb {

void p_store_card::on_create()
{
    Super::on_create();
    // The creator sets the item after the card exists, so the catalogue has to wait for the next
    // step.
    alarm[set_up] = 1;
    p_xscale_dest = p_yscale_dest = 0.92;
    ui_time = 0.25s;
}

void p_store_card::on_user_event(int event)
{
    switch (event) {
    case refresh_price:
        t_cost_cash = string_thousands(scp_builder_calculate_new_price(base_cash));
        t_cost_time = scp_format_time(Seconds(scp_builder_calculate_new_price(base_build_time)));
        return;
    case deselect: selected = false; return;
    // Unlike deselect, this goes on to the base button. Clearing the flag first keeps
    // arm_selected_card from picking a card that is leaving.
    case dismiss: selected = false; [[fallthrough]];
    default: return Super::on_user_event(event);
    }
}

void p_store_card::on_alarm(int number)
{
    if (number != set_up) return Super::on_alarm(number);
    read_catalogue();
    user_event(refresh_price);
}

// A card for a higher level costs everything from bare ground up to there.
void p_store_card::read_catalogue()
{
    building_size = object_record(item_id).size;
    // Cleared first, so that a second reading does not add to the old sums. With level costs of
    // 100, 200 and 300, a card for level 2 comes to 600.
    base_cash = cost_star = base_build_time = 0;
    for (int level = 0; level <= my_level; ++level) {
        const JobRecord job = job_record(item_id, level);
        base_cash += job.cost_cash;
        cost_star += job.cost_star;
        base_build_time += job.cost_time;
    }
    // Only the job of the card's own level decides the lock, not the levels below it.
    lock_by(job_record(item_id, my_level));
}

void p_store_card::lock_by(const JobRecord& job)
{
    t_lock_text = job_lock_text(job);
    i_locked = !t_lock_text.empty();
}

void p_store_card::select()
{
    // This reaches this card as well, so it has to come before the flag is set.
    deselect_store_cards();
    selected = true;
    if (const auto box = first<gui_context_box>()) box->carried_id = item_id;
    arm_ghost();
}

void p_store_card::arm_ghost() const
{
    destroy_active_ghost();
    scp_create_new_ghost(ghost_type(), *this);
}

void p_store_card::track_selection() const
{
    scp_tracking_building_info_select({get_name_for_id(item_id, true), my_category, my_level});
}

void p_store_card::draw_card_face() const
{
    const Rect area = Rect::centred(0, 0, width, height);
    if (selected) draw_rounded_rectangle({area.x - 4, area.y - 4, width + 8, height + 4}, 24, colour::yellow);
    draw_nine_slice(spr::card, area, {.frame = i_locked ? tone::grey : selected ? tone::yellow : to_int(image_index)});
}

void deselect_store_cards()
{
    perform_event<p_store_card>(p_store_card::deselect);
}

void arm_selected_card()
{
    for (const p_store_card* card : all<p_store_card>()) {
        if (card->selected) return card->arm_ghost();
    }
}

} // namespace wb
