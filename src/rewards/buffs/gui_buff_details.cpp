/*
 * Shows the card behind a buff together with its remaining batches. The opener sets both values on
 * the new panel, and each refresh event then reads the count again from the buff bar. The close
 * button, going back and the opening of another buff all send the same toggle event, so closing
 * takes one path.
 */
#include "rewards/buffs/gui_buff_details.hpp"

#include "art/kit.hpp"
#include "art/rewards.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/buffs.hpp"
#include "player/gui_buff.hpp"
#include "rewards/rewards.hpp"
#include "runtime/role.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {
const plays<gui_buff_details> plays_buff_details{buff_details_screen};
} // namespace
namespace {

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 450, 450);
constexpr Vec2 icon_centre{0, -76};
constexpr Rect effect_area = Rect::centred(0, 64, 400, 90);
constexpr Rect duration_area = Rect::centred(0, 158, 380, 60);

// Maps a card's type to the key under which the buff bar keeps its count. Types that start no buff
// give null, which callers must check.
const char* buff_of(int type)
{
    switch (type) {
    case card_type::population: return "population";
    case card_type::happiness: return "happiness";
    case card_type::reward_buff: return "reward_multi";
    case card_type::cash_buff: return "cash_multi";
    case card_type::tax_buff: return "tax_multi";
    case card_type::xp_buff: return "xp_multi";
    case card_type::star_buff: return "star_multi";
    default: return nullptr;
    }
}

} // namespace

void gui_buff_details::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back});
    open_window();
}

void gui_buff_details::on_back()
{
    // Goes through the event so that going back behaves just like the close button.
    user_event(open_or_close);
}

void gui_buff_details::on_destroy()
{
    Super::on_destroy();
    // The context row is restored on destruction, so it returns however the panel ends.
    restore_context_row();
}

void gui_buff_details::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case refresh: return follow_countdown();
    }
}

void gui_buff_details::on_opened()
{
    // The button is made once the panel has opened and is placed from its corner, 8 in from the
    // right edge and 12 below the top. It closes without asking for confirmation.
    widgets
        .add(createButtonTargeted<btn_gui_confirm_no>(x + panel_area.right() - 8, y + panel_area.y + 12,
                                                      elements_layer(), {this, open_or_close}))
        ->skip_confirm = true;
}

void gui_buff_details::follow_countdown()
{
    const auto bar = first<gui_buff>();
    // Without a buff bar, or for a card that gives no buff, the last count stays on show.
    if (const char* buff = buff_of(card.type); bar && buff) dur_text = bar->buff_map[buff];
}

void gui_buff_details::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    // A card without a title key gets the general rewards heading and no effect text.
    const bool is_known = !card.title_key.empty();
    draw_titled_panel(panel_area, localizedString(is_known ? card.title_key : "rewards"));
    draw_sunray(icon_centre, 0.6);
    // The icon fades once no batches are left.
    draw_sprite(spr::reward_icons, icon_centre.x, icon_centre.y,
                {.frame = card.icon_id, .scale = 0.75, .alpha = dur_text > 0 ? 1 : 0.35});
    if (is_known) draw_paragraph(effect_area, localizedString(card.text_key), {.size = 30});
    draw_nine_slice(spr::inset, duration_area);
    draw_label(duration_area.grown(-10), localizedString("cycle") + " : " + std::to_string(dur_text), {.size = 28});
}

void open_buff_details(int card_id, int batches_left)
{
    const auto panel = create<gui_buff_details>(screen_centre + Vec2{0, 50}, layer_reward_gui_elements);
    // The card and count are set on the panel after the call that creates it, so on_create must
    // not rely on them.
    panel->card = loot_card(std::to_string(card_id));
    panel->dur_text = batches_left;
}

} // namespace wb
