/*
 * Gives the cheat buttons their looks and labels and passes their presses on as numbered context
 * actions. A grid button's number picks its text and, for the four toggles, the global flag whose
 * state it shows. The level box hands its text over through the context box's `debug_input`, and
 * the wipe keeper turns the answer of the confirm dialog into a call of `wipe_town`.
 */
#include "screens/debug/cheat_buttons.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/debug/cheat_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr Vec2 grid_face{150, 60};
constexpr double grid_label_size = 18;

/// The switch that a toggle of the grid turns, if the action is one.
bool* toggled_by(int action)
{
    namespace act = context_action;
    if (action == act::toggle_mg_lock.number) return &global().mg_lock;
    if (action == act::toggle_tracking.number) return &global().send_tracking;
    if (action == act::toggle_awards.number) return &global().award_cards;
    if (action == act::toggle_new_sign_in.number) return &global().simplify_login;
    // Null marks a plain action, whose label has no state to show.
    return nullptr;
}

} // namespace

p_context_box_button::Design obj_context_debug::design() const
{
    return {context_action::cheat_grid, "cheat_open", spr::icon_settings, tone::red};
}

p_context_box_button::Design obj_context_super_code::design() const
{
    return {context_action::super_code, "cheat_super_code", spr::icon_star, tone::red};
}

void btn_super_code::on_dispatch()
{
    if (may_dispatch()) run_context_action(ActionRequest::by_number(action_id));
}

p_context_box_button::Design obj_context_debug_action::design() const
{
    return {context_action::cheat_grid, "cheat_open", {}, tone::blue};
}

void obj_context_debug_action::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::blue, grid_face);
    text_size = grid_label_size;
}

void obj_context_debug_action::label()
{
    // With action 133 and `award_cards` on, the label joins the texts "cheat_disable" and
    // "cheat_133" and the face is yellow; the word names what a press will do, the colour the
    // present state.
    if (const bool* flag = toggled_by(action_id)) {
        text = fmt::format("{} {}", localizedString(*flag ? "cheat_disable" : "cheat_enable"),
                           localizedString(fmt::format("cheat_{}", action_id)));
        image_index = *flag ? tone::yellow : tone::blue;
        return;
    }
    text = localizedString(fmt::format("cheat_{}", action_id));
}

void obj_context_debug_action::draw_content() const
{
    draw_face();
    draw_label(Rect::centred(0, -2, grid_face.x - 14, grid_face.y - 12), text, label_style());
}

void obj_cheat_level_box::on_create()
{
    Super::on_create();
    inset_w = grid_face.x;
    inset_h = grid_face.y;
    limit = 4;
    text_size = grid_label_size * 1.4;
    // The key ends in 124, the number of `custom_level`, the action this box runs.
    placeholder = localizedString("cheat_124");
    can_click = true;
}

void obj_cheat_level_box::on_step()
{
    Super::on_step();
    // The box belongs to the grid, so it goes once the last grid button has gone.
    if (!exists<obj_context_debug_action>()) destroy();
}

void obj_cheat_level_box::on_return()
{
    if (text.empty() || !exists<gui_context_box>()) return;
    // Stored before the action runs, because the handler takes the level from the context box and
    // does nothing if it finds it empty.
    the<gui_context_box>().debug_input = text;
    run_context_action(context_action::custom_level);
}

void obj_cheat_wipe::on_user_event(int event)
{
    if (event == wipe) wipe_town(with_player);
    // Either answer ends the keeper, after the wipe has read `with_player`.
    if (event == wipe || event == keep) destroy();
}

} // namespace wb
