/*
 * Slides in a description of one town object and, in the player's own town, buttons that start an
 * upgrade or a demolition. Opening settles which object is meant and copies its texts, level and
 * paint into fields, and drawing reads those alone. The buttons are added once the slide has
 * arrived. Pressing one selects the object, runs the action and then sends the slide its closing
 * event. The town view is locked from creation to destruction, and a frame after creation the
 * player's cache entry is looked up.
 */
#include "town/tools/panels/gui_info_slide_new.hpp"

#include "art/kit.hpp"
#include "art/town_tools.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/player_cache.hpp"
#include "runtime/input.hpp"
#include "server/replies/player_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/images.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/objects/p_building.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <algorithm>
#include <optional>

namespace wb {
namespace {

// At this x the right edge of the 720 wide panel is at -512 + 360 = -152, out of sight.
constexpr Vec2 off_screen{-512, screen_centre.y};

// Round the slide's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 720, 575);
constexpr Rect picture_area = Rect::centred(0, -60, 380, 270);
constexpr Rect description_area = Rect::centred(0, 126, 640, 80);
constexpr double level_row = -222;
constexpr double button_row = 216;
constexpr double button_spread = 140;
constexpr Vec2 close_offset{340, -270};

} // namespace

void gui_info_slide_new::on_create()
{
    Super::on_create();
    set_transition({.closed_at = off_screen});
    perform_event<_room_view_controller>(_room_view_controller::lock);
    // The lookup runs apart from opening, and nothing that is drawn depends on its result.
    event_after(Frames{1}, look_up_owner);
}

void gui_info_slide_new::on_destroy()
{
    Super::on_destroy();
    // Another modal window may still cover the town, and the view has to stay locked for it.
    if (!modal_is_showing()) perform_event<_room_view_controller>(_room_view_controller::unlock);
}

void gui_info_slide_new::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case look_up_owner: return check_owner(true);
    }
}

// Looks up the player's own entry, and reports an error with the user id if the lookup yields
// nothing. The answer to a request calls this again with ask false, so one slide sends at most one
// request and the chain ends there.
void gui_info_slide_new::check_owner(bool ask) const
{
    const UserId owner = the<_player>().iUID;
    // Whether the learner's entry came or not, the slide looks in the cache once more, without asking again.
    const auto look_again = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { check_owner(false); };
    if (ask ? scp_get_player_cache(owner, on_answer<PlayerCacheAnswer>(self(), look_again))
            : scp_get_player_cache_nr(owner))
        return;
    firebase_analytics_event("error_gui_info_slide_new", static_cast<double>(owner));
}

void gui_info_slide_new::on_opening()
{
    const Ref<p_building> selected = context_selection();
    // The creator's target comes first and the current selection second. Id 0 means there is
    // neither, and the slide closes before any text is looked up.
    t_id = target_object ? target_object->object_id : selected ? selected->object_id : 0;
    if (t_id == 0) return close_window();
    name = get_name_for_id(t_id);
    description = get_desc_for_id(t_id);
    if (is_plot_id(t_id)) Analytics_SendEvent("MetaExpansionDetail");
    // With just a selection, the level stays 1, the paint white and the level text empty, and
    // on_opened() adds no actions.
    if (!target_object) return;

    // A building still at level 0 is shown as level 1.
    level = std::max(target_object->building_level, 1);
    paint = target_object->paint;
    // These show no level, so level_text stays empty.
    if (is_plot_id(t_id) || is_road_id(t_id) || is_greenery_id(t_id)) return;
    level_text = localizedString("level") + " " + std::to_string(level);
}

void gui_info_slide_new::on_opened()
{
    // The buttons are placed from x and y, so the slide has to stand exactly at the centre first.
    move_to(screen_centre);
    widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    // Visitors get no actions, and neither do plots.
    if (target_object && !global().is_visitor && !is_plot_id(t_id)) add_actions(*target_object);
}

void gui_info_slide_new::add_actions(const p_building& object)
{
    // A building at its top level or with a job under way cannot be upgraded now.
    const bool can_upgrade = object.building_level < object.building_level_max && !object.has_running_job();
    const bool can_demolish = t_id != town_hall_id;
    // Two buttons 250 wide stand at -140 and 140, which leaves a gap of 30 between them. A single
    // one gets offset 0 and stands in the middle.
    const double spread = can_upgrade && can_demolish ? button_spread : 0;
    const auto add = [&](double offset, ContextAction<> action, std::string_view label, int colour,
                         const Sprite& icon) {
        // The button carries the context action's number as its action_id, and open_or_close is
        // what it sends this slide afterwards.
        const auto button =
            createButtonParented<p_btn_i>(x + offset, y + button_row, elements_layer(), {this, open_or_close},
                                          {.action = action.number,
                                           .text = localizedString(label),
                                           .frame = colour,
                                           .size = {250, 80},
                                           .icon = icon});
        widgets.add(button)->calling_object = target_object;
    };
    if (can_upgrade) add(-spread, context_action::upgrade_mode, "detail_upgrade", tone::green, spr::glyph_up);
    if (can_demolish) add(spread, context_action::demolish_mode, "detail_demolish", tone::red, spr::tools_erase);
}

void gui_info_slide_new::on_key_release(Key key)
{
    if (key == Key::back && !dialog_is_open()) close_window();
}

void gui_info_slide_new::on_closing()
{
    // Plots report their own event on opening and none on leaving.
    if (!is_plot_id(t_id)) Analytics_SendEvent("MetaBuildingDetailExit");
    restore_context_row();
}

void gui_info_slide_new::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_titled_panel(panel_area, name);
    draw_sunray(picture_area.centre(), 0.8);
    draw_town_picture(t_id, level, picture_area, paint);
    draw_text(0, level_row, level_text, {.size = 28, .colour = colour::faded_ink});
    draw_paragraph(description_area, description, {.size = 28});
}

void p_btn_i::on_create()
{
    Super::on_create();
    ui_time = 0.15s;
}

// The order matters: the request names the action by number alone, so the context box has to hold
// the object before it runs. The parent is told last, which closes the slide once the action has
// been started.
void p_btn_i::on_dispatch()
{
    if (!may_dispatch()) return;
    speak_label();
    if (const auto box = first<gui_context_box>()) box->selection = calling_object;
    run_context_action(ActionRequest::by_number(action_id));
    tell_parent();
}

} // namespace wb
