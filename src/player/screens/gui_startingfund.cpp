/*
 * Shows the welcome dialog and pays the starting cash once, on the first release anywhere. That
 * release starts one timeline: the money bag flies to the cash counter, the funds are given, and
 * the dialog closes. The fund_added flag ties the steps together, as it blocks a second payment
 * and lets the destruction ask for the tutorial. The base dialog handles the other events,
 * including the closing one.
 */
#include "player/screens/gui_startingfund.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "art/profile.hpp"
#include "core/first_hour.hpp"
#include "core/numbers.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/currencies.hpp"
#include "player/hud_counters.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

// Round the dialog's centre.
constexpr Rect panel = Rect::centred(0, 0, 600, 440);
constexpr Vec2 avatar_centre{-170, -90};
constexpr Vec2 first_name{-60, -120};
constexpr double name_spacing = 60;
constexpr Rect reward_card = Rect::centred(0, 82, 520, 160);
constexpr Vec2 reward_place{-130, 76};
constexpr Vec2 check_place{0, 222};

constexpr Seconds flight_time = 1s;
constexpr double arrival_scale = 0.25;

void draw_name(int row, const Sprite& icon, std::string_view name)
{
    const double y = first_name.y + row * name_spacing;
    draw_sprite_fitted(icon, Rect::centred(first_name.x, y, 46, 46));
    draw_text(first_name.x + 38, y, name, {.size = 34, .halign = HAlign::left, .max_width = 280, .literal = true});
}

} // namespace

void gui_startingfund::on_create()
{
    Super::on_create();
    // The base may already have destroyed the dialog, and then nothing more should be set up.
    if (!alive()) return;
    const _player& player = the<_player>();
    do_fade = false;
    title_text = localizedString("welcome_cry");
    // This text is only for show: pay() hands no amount to the function that gives the funds.
    reward_amount = cash_text(config_number("root.R1.start_cash"));
    selected_id = player.i_curent_acc_avatar;
    mayor_name = player.s_curent_acc_chat;
    city_name = player.s_curent_acc_city;
}

void gui_startingfund::on_destroy()
{
    Super::on_destroy();
    // A dialog that goes away before it was tapped does not lead to the tutorial.
    if (fund_added) ask_for_tutorial();
}

void gui_startingfund::on_user_event(int event)
{
    if (event == tapped) return pay();
    Super::on_user_event(event);
}

void gui_startingfund::on_global_release()
{
    user_event(tapped);
}

void gui_startingfund::pay()
{
    // Releases keep coming while the bag flies; the exchange lets only the first one through.
    if (std::exchange(fund_added, true)) return;
    perform_event<_girls>(guides_event::dismiss_all);
    tween(flight).to(1).over(flight_time).ease(Ease::in_out_cubic);
    // The bag starts to fade at 0.9 seconds, just before it arrives, and is gone at 1.1, when the
    // funds are given. The dialog stays for another 0.7 seconds before it closes.
    tween(reward_alpha).to(0).delay(flight_time - 0.1s).over(0.2s);
    after(1.1s, scp_give_starting_funds);
    event_after(1.8s, open_or_close);
}

void gui_startingfund::on_draw_interface()
{
    // The order sets the depth: rays behind the dialog, and the reward on top, so that it can fly
    // out over the panel.
    draw_sunray(position(), 2 * image_xscale, image_alpha_2);
    Super::on_draw_interface();
    draw_reward();
}

void gui_startingfund::draw_content() const
{
    draw_titled_panel(panel, title_text);
    // Set after the panel is drawn, so image_alpha_2 fades the content but not the panel itself.
    const Placed faded({.alpha = image_alpha_2});
    draw_avatar(selected_id, avatar_centre, 140);
    draw_name(0, spr::profile_mayor, mayor_name);
    draw_name(1, spr::tax_icon_town, city_name);
    draw_nine_slice(spr::card, reward_card, {.frame = tone::yellow});
    // Only a picture of a button: add_buttons() adds none, and a release anywhere counts.
    draw_sprite(spr::button_round, check_place.x, check_place.y, {.frame = tone::green, .scale = 1.1});
    draw_sprite(spr::glyph_check, check_place.x, check_place.y - 5, {.scale = 0.7});
}

void gui_startingfund::draw_reward() const
{
    // Starts from the dialog's own position because the target is the cash counter, outside the
    // dialog. Halfway, at a flight of 0.5, the scale is 0.625.
    const Vec2 start = position() + reward_place;
    const Vec2 at = start + (hud_cash_position() - start) * flight;
    const double scale = std::lerp(1, arrival_scale, flight);
    const Placed flying(
        {.x = at.x, .y = at.y, .xscale = scale, .yscale = scale, .alpha = image_alpha_2 * reward_alpha});
    draw_sprite(spr::icon_money_bag, 0, 0, {.scale = 0.9});
    draw_text(76, 4, reward_amount, {.size = 72, .halign = HAlign::left, .max_width = 280});
}

} // namespace wb
