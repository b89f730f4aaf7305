#include "screens/login/gui_link_facebook.hpp"

#include "accounts/_facebook.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/sign_up_parts.hpp"
#include "screens/login/welcome_style.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {
namespace {

// Round the panel's centre. It stands where the e-mail account panels do, so that the guide who greets it, beside it
// and speaking over its title, leaves its face free.
constexpr Vec2 close_offset{account_panel_area.right() - 40, account_panel_area.y + 34};
constexpr double connect_y = 234;
constexpr Vec2 connect_size{360, 80};
constexpr double body_y = 124;
constexpr double star_arc_y = 12;
constexpr double star_spread = 120;
constexpr double star_lift = 30; ///< The middle star stands higher.
constexpr double star_scale = 0.7;
constexpr double middle_star_scale = 0.9;
constexpr double star_half_size = 64; ///< Of the picture.
constexpr Seconds guide_delay = 1s;
constexpr Seconds sign_up_after = 1s;

constexpr TextStyle body_style{.size = 34, .wrap_width = 500, .max_height = 120};

} // namespace

void gui_link_facebook::on_create()
{
    if (count<gui_link_facebook>() > 1) return destroy();
    Super::on_create();
    move_to(account_panel_place);
    set_transition({.closed_at = Vec2{x, -y}, .open_at = Vec2{x, y}, .ease = Ease::out_back});
    event_after(0.3s, open_or_close);
    after(guide_delay, [] { dialog_zavu_or_dove_play(dialog_login_link); });
}

void gui_link_facebook::on_back()
{
    user_event(skip);
}

void gui_link_facebook::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case connect: return link_now();
    case sign_up: return sign_up_by_email();
    case skip: return leave("NotifLinkFBSkip");
    case close: return close_window();
    }
}

void gui_link_facebook::on_opened()
{
    widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, skip}));
    widgets.add(createButtonTargeted<btn_login_rect>(x, y + connect_y, elements_layer(), {this, connect},
                                                     {.text = localizedString("connect"),
                                                      .frame = tone::blue,
                                                      .size = connect_size,
                                                      .icon = spr::welcome_facebook,
                                                      .text_size = 40}));
}

void gui_link_facebook::on_closing()
{
    perform_event<gui_context_box>(context_box_event::default_row);
}

/// The link is the Facebook controller's; the prompt goes as if it had been skipped. The end of the login is not run
/// again from here, for the learner is in her town already and its bookkeeping, rewards and requests were done.
void gui_link_facebook::link_now()
{
    if (closed) return;
    Analytics_SendEvent("NotifLinkFBConnect");
    perform_event<_facebook>(facebook_event::link);
    leave("NotifLinkFBSkip");
}

/// The misc controller outlives the prompt, which is gone by the time the panel comes.
void gui_link_facebook::sign_up_by_email()
{
    if (closed) return;
    leave("NotifLinkFBSignUp");
    the<_mgc>().after(sign_up_after,
                      [layer = elements_layer()] { create<gui_new_account_back>(screen_centre, layer); });
}

void gui_link_facebook::leave(std::string_view analytics_event)
{
    if (closed) return;
    Analytics_SendEvent(analytics_event);
    send_guides_away();
    close_window();
}

Rect gui_link_facebook::stars_area() const
{
    const Placement at = placement();
    const double side = star_half_size * star_scale;
    const double top = star_arc_y - star_lift - star_half_size * middle_star_scale;
    const Rect stars{-star_spread - side, top, 2 * (star_spread + side), star_arc_y + side - top};
    return {at.x + stars.x * at.xscale, at.y + stars.y * at.yscale, stars.width * at.xscale, stars.height * at.yscale};
}

void gui_link_facebook::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_titled_panel(account_panel_area, localizedString("account_settings"));
    for (int star = -1; star <= 1; ++star)
        draw_sprite(spr::icon_star, star * star_spread, star_arc_y - (star == 0 ? star_lift : 0),
                    {.scale = star == 0 ? middle_star_scale : star_scale});
    draw_text(0, body_y, localizedString("link_facebook_2"), body_style);
}

} // namespace wb
