/*
 * Carries out the opening and closing that the town's menus share. take_over_town hides the HUD,
 * brings up the controls and slides the panels in, and give_town_back reverses this and resets the
 * flags for the next opening. While a menu is open, its finish buttons and the back key lead to
 * the events that end it, and placed ghosts bring up a question first. Leaving the room or the
 * game skips the question and discards the ghosts.
 */
#include "town/tools/p_town_menu.hpp"

#include "art/kit.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "runtime/input.hpp"
#include "town/grid.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/interaction/hud/virtual_controls.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/town_taps.hpp"
#include "town/tools/p_ghost.hpp"
#include "town/town.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/text.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {
namespace {

constexpr double ribbon_hidden_y = -200;
constexpr double ribbon_shown_y = 63;
constexpr double ribbon_left = 900;
constexpr Vec2 ribbon_size{420, 104};
constexpr Vec2 last_button{1226, ribbon_shown_y - 5};
constexpr Vec2 button_size{80, 80};
constexpr double button_pitch = 88;

constexpr double zoom_slider_y = 284; ///< Between the ribbon and the cards.
constexpr Vec2 hand_offset{28, 25};

void show_hud(bool shown)
{
    hide_buff_indicators(!shown);
    show_mission_buttons(shown);
    scp_show_HUD(shown);
    if (const auto town = first<_town>()) town->disable_open_setting = !shown;
}

void clear_context_box()
{
    const auto box = first<gui_context_box>();
    if (!box) return;
    // Noted before the row is hidden, because the choice of action below depends on it. A move in
    // progress takes precedence over an open row.
    const bool had_row = box->context_spawned;
    hide_context_row();
    if (box->is_moving())
        run_context_action(context_action::cancel_mode);
    else if (had_row)
        run_context_action(context_action::close_menu);
}

void show_hand(bool shown)
{
    if (const auto hand = first<hand_pointer>()) hand->show = shown;
}

} // namespace

void p_town_menu::on_create()
{
    singleton();
}

void p_town_menu::on_step()
{
    // The hand is shared between the menus. A closed one must leave it alone, or it would bring
    // the hand up during ordinary play.
    if (!closed) show_hand(pointer().down);
}

void p_town_menu::on_key_release(Key key)
{
    // The back key leaves as the finish buttons do: with ghosts placed it gives their money back, else it closes.
    // A window or dialog over the menu takes the key itself, and the guided tutorial waits for its own taps.
    if (key != Key::back || closed || the<_mgc>().tutorial_mode || dialog_is_open() || modal_is_showing()) return;
    if (const auto button = cancel_build_button ? cancel_build_button : confirm_build_button) button->tap();
}

void p_town_menu::on_room_end()
{
    abandon();
}

void p_town_menu::on_game_end()
{
    abandon();
}

// Ghosts are not saved, so what was paid for them has to come back before the game goes.
void p_town_menu::abandon()
{
    // The end of the room and the end of the game can both lead here. The first call closes the
    // menu, so a second one gives nothing back twice.
    if (closed) return;
    discard_changes();
    put_panels_away();
    give_town_back();
    // Saving comes last, so that the save holds the money given back above.
    scp_player_save();
}

void p_town_menu::take_over_town()
{
    closed = false;
    finish_building_string = localizedString("finish_building");
    // Remembered so that closing removes the controls only if this menu brought them up.
    created_v_controls = show_virtual_controls();
    if (created_v_controls) the<obj_zoom_slide>().y = zoom_slider_y;
    show_hud(false);
    clear_context_box();
    close_info_bubbles();
    slide_to(1);
}

void p_town_menu::give_town_back()
{
    closed = true;
    // Back to building, so that a choice to discard does not carry over to the next opening.
    do_build = true;
    ignore_dialog_box_block = dismiss_exists = false;
    if (const auto box = first<gui_context_box>()) box->carried_id = 0;
    // The reference is emptied before the button is dismissed, so the back key cannot find a
    // button that is on its way out.
    perform_event(std::exchange(confirm_build_button, {}), btn_parent::dismiss);
    perform_event(std::exchange(cancel_build_button, {}), btn_parent::dismiss);
    if (std::exchange(created_v_controls, false)) remove_virtual_controls();
    perform_event<_room_view_controller>(_room_view_controller::unlock);
    perform_event<_grid>(_grid::hide_lines);
    show_hud(true);
    show_hand(false);
    slide_to(0);
}

void p_town_menu::slide_to(double share)
{
    // A menu can be closed while it is still sliding in, and two tweens would then pull the same
    // value in opposite directions.
    stop_tweens(slid_in);
    tween(slid_in).to(share).over(animation_speed);
}

bool p_town_menu::may_close() const
{
    // A confirm dialog holds the menu open, except when it is the menu's own question, whose
    // answer has to be able to close it.
    return ignore_dialog_box_block || !exists<p_gui_user_confirm>();
}

void p_town_menu::close_after_asking()
{
    if (placed_ghosts().empty()) return user_event(open_or_close);
    // Set before asking, so that may_close already lets the answer through. give_town_back clears
    // it again.
    ignore_dialog_box_block = true;
    scpGetUserConfirm({.owner = this,
                       .title = "save_changes",
                       .body = "decorator_build",
                       .on_yes = [this] { user_event(open_or_close); },
                       .on_no = [this] { user_event(cancel); }});
}

void p_town_menu::settle_ghosts()
{
    if (!do_build) return discard_changes();
    for (p_ghost* ghost : placed_ghosts()) ghost->build();
    // Ghosts that were built are not refunded as they go, while one whose object could not be
    // created is. The active ghost goes too.
    destroy_all<p_ghost>();
}

void p_town_menu::open_other_menu(p_town_menu& other)
{
    other.user_event(open_or_close);
    // The flag moves instead of being copied, so the missions are refreshed once, by the menu that
    // finally returns to the town.
    other.tax_button_trigger_context = std::exchange(tax_button_trigger_context, false);
}

void p_town_menu::return_to_town()
{
    if (const auto box = first<gui_context_box>(); box && box->is_moving()) box->mode = ContextMode::none;
    restore_context_row();
    if (std::exchange(tax_button_trigger_context, false)) perform_event<_player>(_player::refresh_missions);
}

void p_town_menu::create_finish_buttons(bool both, int confirm_event, int cancel_event)
{
    const auto add = [this](double at, int event, Finish action, int colour, const Sprite& glyph) {
        return createButtonTargeted(
            at, last_button.y, ui_layer(), {this, event},
            {.action = action, .sprite = spr::button_round, .frame = colour, .size = button_size, .icon = glyph});
    };
    dismiss_exists = both;
    // This reference is not emptied because a new button is stored in it below. The cancel button
    // may have no successor, so its reference must be.
    perform_event(confirm_build_button, btn_parent::dismiss);
    perform_event(std::exchange(cancel_build_button, {}), btn_parent::dismiss);
    if (both) cancel_build_button = add(last_button.x, cancel_event, cancelled, tone::red, spr::glyph_cross);
    // With both buttons, cancel takes the last place at 1226 and confirm stands at 1226 - 88 =
    // 1138. Alone, confirm takes the last place.
    confirm_build_button =
        add(last_button.x - (both ? button_pitch : 0), confirm_event, confirmed, tone::green, spr::glyph_check);
}

bool p_town_menu::has_pointer() const
{
    // A dialog or window claims the finger wherever it is, so its position is not looked at.
    if (dialog_is_open() || modal_is_showing()) return true;
    const Vec2 finger = pointer().position;
    return panels_contain(finger) || ribbon_area().contains(finger) || is_pointer_over_widget() || is_stick_in_use();
}

Rect p_town_menu::ribbon_area() const
{
    // Halfway through the slide the middle is at (-200 + 63) / 2 = -68.5. Fully hidden, the lower
    // edge is at -200 + 52 = -148, above the screen.
    const double middle = std::lerp(ribbon_hidden_y, ribbon_shown_y, slid_in);
    return {ribbon_left, middle - ribbon_size.y / 2, ribbon_size.x, ribbon_size.y};
}

void p_town_menu::draw_finish_ribbon() const
{
    const Rect area = ribbon_area();
    // What is left beside the buttons: 1226 - 900 - 68 = 258 with confirm alone, and 88 less, 170,
    // when cancel stands there too.
    const double room = last_button.x - area.x - (dismiss_exists ? button_pitch : 0) - 68;
    draw_nine_slice(spr::panel, area);
    draw_label({area.x + 20, area.y + 8, room, area.height - 29}, finish_building_string, {.size = 30});
}

void hand_pointer::on_create()
{
    singleton();
}

void hand_pointer::on_draw_interface()
{
    // The place is read from the pointer at each drawing, so the menus need only switch the hand
    // on and off.
    const Vec2 place = pointer().position + hand_offset;
    if (show) draw_sprite(spr::icon_hand, place.x, place.y, {.scale = 0.5, .angle = 35});
}

} // namespace wb
