/*
 * Draws the cash and star counters at the left edge and a drawer that slides out behind them. A
 * toggle event tweens `x` between two places fixed at creation; the handle, a separate button,
 * follows `x` each step, and drawing compares `x` with the closed place to tell whether the drawer
 * needs painting. `closing` carries the state from one toggle to the next. On a visit the handle
 * is hidden and a single counter of likes is drawn.
 */
#include "town/interaction/hud/gui_quick_profile_data.hpp"

#include "accounts/logout.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/hud/hud.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {
namespace {

constexpr Seconds slide_time = 0.3s;
constexpr double row_height = 50;
constexpr Vec2 pill_size{160, 52};

// Round the drawer's position.
constexpr Rect drawer{-205, -140, 300, 296};
constexpr Vec2 handle_offset{109, -77};
constexpr Vec2 handle_size{44, 76};
constexpr double row_left = -48;
constexpr Vec2 boost_foot{-98, 124};
constexpr Vec2 boost_bar{200, 24};

void draw_figure(Vec2 at, const Sprite& icon, std::string_view text)
{
    draw_sprite_fitted(icon, Rect::centred(at.x, at.y, 36, 36));
    draw_text(at.x + 26, at.y, text, {.size = 26, .halign = HAlign::left, .max_width = 96});
}

void draw_counter(int row, const Sprite& icon, double value)
{
    // Rows stand 53 apart: row 0 is centred at y 195 - 6 = 189, row 1 at 242. The place does not
    // depend on `x`, so the counters stay put while the drawer slides.
    const Vec2 at = cash_icon_position + Vec2{0, row * (row_height + 3) - 6};
    draw_nine_slice(spr::pill, {at.x - 25, at.y - 22, pill_size.x, pill_size.y + 2}, {.scale = 0.9});
    draw_figure(at, icon, string_thousands(std::floor(value)));
}

} // namespace

// Repeats the offsets of draw_counter for two rows, so the two must change together: from (50,
// 167), 160 wide and 107 high, down to y 274, where the second pill ends.
Rect counters_area()
{
    const Vec2 first = cash_icon_position + Vec2{0, -6};
    return {first.x - 25, first.y - 22, pill_size.x, row_height + 3 + pill_size.y + 2};
}

void gui_quick_profile_data::on_create()
{
    // A second panel leaves before it makes a handle of its own.
    if (count<gui_quick_profile_data>() > 1) return destroy();
    open_x = x + 220;
    x = closed_x = x + 8;
    btn_open_close = createButtonParented<btn_expand_contract>(x + handle_offset.x, y + handle_offset.y,
                                                               elements_layer(), {this, open_or_close});
}

void gui_quick_profile_data::on_destroy()
{
    destroy_instance(btn_open_close);
}

void gui_quick_profile_data::on_user_event(int event)
{
    if (event != open_or_close) return;
    // `closing` still holds the state before this toggle, so it flips last. Opening hides the
    // mission buttons, closing brings them back.
    show_mission_buttons(closing);
    Analytics_SendEvent(closing ? "QuickProfileClose" : "QuickProfileOpen");
    tween(x).to(closing ? closed_x : open_x).over(slide_time);
    closing = !closing;
}

void gui_quick_profile_data::on_step()
{
    visible = the<gui_playername>().visible;
    btn_open_close->x = x + handle_offset.x;
    btn_open_close->visible = visible && !global().is_visitor;
    btn_open_close->icon = closing ? spr::glyph_left : spr::glyph_right;
}

void gui_quick_profile_data::on_draw_interface()
{
    if (global().is_visitor) return draw_counter(0, spr::icon_heart, the<gui_playername>().iVisitingTotalLike);
    // True from the first movement of the slide until `x` is back at its closed place, so the
    // drawer is painted all the way in and out.
    if (x > closed_x) draw_drawer();
    const _player& player = the<_player>();
    draw_counter(0, spr::icon_cash, player.iCash);
    draw_counter(1, spr::icon_star, player.iSpecial1);
}

void gui_quick_profile_data::draw_drawer() const
{
    const _player& player = the<_player>();
    const Placed local(placement());
    draw_nine_slice(spr::panel, drawer);
    draw_figure({row_left, 8}, spr::icon_people, string_thousands(global().g_population));
    draw_figure({row_left, 8 + row_height}, spr::icon_happy, string_thousands(player.iHappy) + "%");
    draw_figure({row_left, 8 + 2 * row_height}, spr::icon_heart, string_thousands(player.iTotalLike));
    draw_sprite_fitted(spr::icon_boost, Rect::centred(boost_foot.x, boost_foot.y - boost_bar.x - 26, 38, 38));

    // Turned by 90 degrees, the bar's length runs up from its foot: from y 124 to 124 - 200 = -76,
    // with the icon 26 above that.
    const Placed upright({.x = boost_foot.x, .y = boost_foot.y, .angle = 90});
    draw_bar({0, -boost_bar.y / 2, boost_bar.x, boost_bar.y},
             scp_safe_divide(player.iSpecial2, the<_meta>().max_special2), tone::yellow);
}

void btn_expand_contract::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::blue, handle_size);
    icon_scale = 0.7;
    do_pulse = false;
    p_xscale_dest = p_yscale_dest = 0.9;
}

void btn_expand_contract::on_press()
{
    if (!disable_click && !modal_is_showing()) Super::on_press();
}

namespace {

const LogoutSteps profile_panel_goes{{LogoutStep::profile_panel, [] { destroy_all<gui_quick_profile_data>(); }}};

} // namespace

} // namespace wb
