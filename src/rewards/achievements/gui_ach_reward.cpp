/*
 * Runs the popup from its delayed opening to the payment of its cards. The icon and texts come in
 * first, and the OK button follows later. Confirming closes the window, and the cards are ordered
 * only once the closing time has passed. Until then the achievement counts as unpaid, and
 * destroying the popup or ending the game marks it in the save as still to be collected.
 */
#include "rewards/achievements/gui_ach_reward.hpp"

#include "art/kit.hpp"
#include "art/rewards.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "rewards/achievements/_achController.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 720, 340);
constexpr Vec2 icon_centre{-220, 0};
constexpr Rect title_area{-90, -104, 420, 60};
constexpr Rect text_area{-90, -42, 420, 80};
// The cards the achievement pays stand in a row after the words that say they are hers.
constexpr Rect reward_label_area{-90, 58, 200, 40};
constexpr double card_step = 54;

} // namespace

void gui_ach_reward::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back});
    // The window opens after a pause, which leaves time for show to fill in the achievement first.
    after(0.35s, [this] { open_window(); });
}

void gui_ach_reward::on_back()
{
    // As OK, once it is there: the cards are paid either way.
    if (b_yes) user_event(collect);
}

void gui_ach_reward::on_destroy()
{
    keep_if_unpaid();
    Super::on_destroy();
}

void gui_ach_reward::on_game_end()
{
    keep_if_unpaid();
}

// Both ways of losing the popup early come through here. The player or the loaded save may be
// absent by then, so both are checked before the mark is written.
void gui_ach_reward::keep_if_unpaid() const
{
    if (!is_paid && exists<_player>() && the<_player>().player_data_xml)
        scp_set_save_ach_unlock(achievement.number, true);
}

void gui_ach_reward::on_user_event(int event)
{
    // Either event pays, so the popup cannot be dismissed through them without its reward.
    if (event == collect || event == open_or_close) close_and_pay();
}

void gui_ach_reward::show(int number)
{
    achievement = scp_get_ach_data(number);
    ach_icon = load_achievement_icon(number);
}

void gui_ach_reward::on_opened()
{
    fxPlay(snd::fanfare);
    tween(icon_in).to(1).over(0.4s).ease(Ease::out_quad);
    tween(texts_in).to(1).delay(0.2s).over(0.5s).ease(Ease::out_cubic);
    after(1.4s, [this] {
        // An event can close the popup before this delay ends, and then no button may appear.
        if (closed) return;
        b_yes = widgets.add(createButtonTargeted<btn_gui_yes>(x, y + panel_area.bottom(), elements_layer(),
                                                              {this, collect}, {.scale = 1.2}));
        // Where Facebook sharing is allowed a brag button stands beside it; a desktop has no Facebook sharing.
    });
}

void gui_ach_reward::close_and_pay()
{
    // Stops a second tap or event from ordering the cards twice.
    if (closed) return;
    perform_event<_girls>(guides_event::dismiss_all);
    Analytics_SendEvent("NotifAchievementExit");
    close_window();
    restore_context_row();
    after(open_time, [this] {
        // Set together with the order for the cards. Setting it earlier would lose the reward if
        // the popup were destroyed while closing.
        is_paid = true;
        // The source is built from the title, so a title "Big City" gives "ach_unlock_Big_City".
        scp_delayed_context(context_action::reward_cards,
                            {.round = {.flips = achievement.flips()},
                             .source = "ach_unlock_" + replace_all(achievement.title(), " ", "_")});
    });
}

void gui_ach_reward::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_sunray({}, 2.4, 0.7);
    draw_titled_panel(panel_area, localizedString("ach_unlocked"), tone::yellow);
    draw_sunray(icon_centre, 0.55, icon_in);
    // As icon_in goes from 0 to 1 the icon shrinks from a scale of 2.15 to 1.35 while it fades in.
    draw_sprite(ach_icon, icon_centre.x, icon_centre.y, {.scale = 1.35 + 0.8 * (1 - icon_in), .alpha = icon_in});

    // The texts start 40 to the left and slide into place as they appear.
    const Placed sliding({.x = -40 * (1 - texts_in), .alpha = texts_in});
    draw_label(title_area, achievement.title(), {.size = 42, .halign = HAlign::left});
    draw_paragraph(text_area, achievement.text(),
                   {.size = 28, .colour = colour::faded_ink, .halign = HAlign::left, .valign = VAlign::top});
    const Rect said = draw_label(reward_label_area, localizedString("total_reward"),
                                 {.size = 26, .colour = colour::faded_ink, .halign = HAlign::left});
    // The row starts from the measured end of the label, because its width changes with the
    // language. The first centre lies 12 + 27 = 39 beyond it.
    const double first_card = said.right() + 12 + card_step / 2;
    for (int card = 0; card < achievement.flips(); ++card)
        draw_sprite(spr::reward_icons, first_card + card_step * card,
                    reward_label_area.y + reward_label_area.height / 2, {.frame = reward_icon::card, .scale = 0.36});
}

void open_achievement_reward(int number)
{
    create_instance_only_one<gui_ach_reward>(screen_centre.x, screen_centre.y, layer_reward_gui_elements)->show(number);
}

} // namespace wb
