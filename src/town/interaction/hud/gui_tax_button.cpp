#include "town/interaction/hud/gui_tax_button.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "core/diagnostics.hpp"
#include "core/first_hour.hpp"
#include "data/localisation/localisation.hpp"
#include "player/tax_clock.hpp"
#include "rewards/rewards.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/input.hpp"
#include "runtime/role.hpp"
#include "runtime/view.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/p_building.hpp"
#include "town/objects/town_taps.hpp"
#include "town/town.hpp"
#include "ui/fwd.hpp"

#include <algorithm>

namespace wb {

namespace {
const plays<gui_tax_button> plays_tax_ribbon{tax_ribbon};
} // namespace
namespace {

constexpr Seconds i_emote_effect_time = 0.35s;
constexpr Seconds slide_time = 0.5s;
constexpr Seconds live_interval = 4s;
constexpr Seconds leave_time = 0.4s;

// In the town's coordinates. The picture is drawn above the ribbon's own place, to clear the hall's roof.
constexpr double height_over_hall = 80;
constexpr double leave_height = 256;
constexpr double highest_lift = 30;
constexpr double screen_top_margin = 6; // In the interface's pixels.
constexpr Vec2 hall_stand_in{1280, 706};
constexpr double picture_height = 84;
constexpr double picture_scale = 0.7;
constexpr Rect banner_area = Rect::centred(0, 24, 230, 84);
constexpr Rect tap_area{-84, -206, 168, 180};
constexpr TextStyle banner_style{.size = 46, .colour = colour::white, .max_width = 200, .outline = 5};

Vec2 town_hall_position()
{
    for (const p_building* building : all<p_building>())
        if (building->object_id == town_hall_id) return building->position();
    return hall_stand_in;
}

bool is_tap_for_the_interface()
{
    return is_context_box_busy() || is_pointer_over_widget() || is_town_menu_open() ||
           exists<p_modal_gui, obj_kb_disp>();
}

} // namespace

void show_tax_ribbon(int layer)
{
    // A window destroys the ribbon as it opens, and one that is up keeps it away: it stood dimmed over the window.
    if (!exists<gui_tax_button>() && !modal_is_showing()) create<gui_tax_button>(town_hall_position(), layer);
}

void gui_tax_button::on_create()
{
    view = View::town;
    text = localizedString("text_collect");
    end_y = y - height_over_hall;
    image_alpha = 0;
    set_scale(0);
    after(Frames{1}, [this] { rise(); });
}

// A language picked while the ribbon waits must not leave its word in the last one.
void gui_tax_button::on_language_changed()
{
    text = localizedString("text_collect");
}

// The ribbon comes and bobs mostly while nobody plays, as taxes fall due: it moves on the ambient steps, as the
// townspeople's bubbles do, so that a town at rest with taxes waiting stays at rest. Each bob had the town drawn
// thirty times a second for two of every four seconds.
void gui_tax_button::rise()
{
    tween(image_alpha).to(1).over(i_emote_effect_time).ease(Ease::in_quad).ambient();
    tween_scale().to(1).over(i_emote_effect_time).ease(Ease::in_quad).ambient();
    tween(y).to(end_y).over(slide_time).ease(Ease::in_quad).ambient().then([this] { is_resting = true; });
    after(live_interval, [this] { bob(); });
}

void gui_tax_button::bob()
{
    tween(lift).to(highest_lift).over(0.67s).ease(Ease::in_sine).ambient();
    after(0.68s, [this] { tween(lift).to(-10).over(1s).ease(Ease::out_bounce).ambient(); });
    after(live_interval, [this] { bob(); });
}

void gui_tax_button::anchor_to_town_hall()
{
    if (!is_resting) return;
    move_to(town_hall_position() - Vec2{0, height_over_hall});
    end_y = y;
}

// Over a hall that stands high on the screen, as in a new town or under the build menu, the ribbon comes down so
// that its bag keeps whole under the screen's top edge at the top of its bob, though never lower than the hall.
double gui_tax_button::drop() const
{
    const Rect& camera = town_camera();
    const double margin = screen_top_margin * camera.height / screen_height;
    const double highest_top = end_y - highest_lift + tap_area.y;
    return std::clamp(camera.y + margin - highest_top, 0.0, height_over_hall);
}

Rect gui_tax_button::bounds() const
{
    return {x + tap_area.x, y + drop() - lift + tap_area.y, tap_area.width, tap_area.height};
}

void gui_tax_button::on_global_release()
{
    if (!is_resting || waits_for_tutorial() || !is_under_pointer()) return;
    if (is_tap_for_the_interface()) return show_debug("Tax button caught clickthrough");
    leave();
}

void gui_tax_button::leave()
{
    is_resting = false;
    cancel_calls();
    stop_tweens();
    tween(image_alpha).to(0).over(i_emote_effect_time).ease(Ease::in_quad);
    tween(y).to(y - leave_height).over(i_emote_effect_time).ease(Ease::in_quad);
    destroy_after(leave_time);
    if (const auto town = first<_town>()) town->after(leave_time, [] { scp_delayed_context(context_action::taxes); });
}

// The tutorial's last step dims the town to point at one button, and the tour dims it under its title and cards; the
// ribbon comes out once they have gone.
bool gui_tax_button::waits_for_tutorial() const
{
    return tutorial_state().has_value() || intro_tour_shows();
}

void gui_tax_button::on_draw_town()
{
    if (waits_for_tutorial()) return;
    Placement where = placement();
    where.y += drop();
    const Placed local(where);
    const Placed bobbing({.y = -picture_height - lift, .xscale = picture_scale, .yscale = picture_scale});
    draw_sprite(spr::tax_bubble, 0, 0);
    draw_nine_slice(spr::ribbon, banner_area, {.frame = tone::green});
    draw_text(0, banner_area.centre().y - 6, text, banner_style);
}

} // namespace wb
