/*
 * Runs the lighter dialog from its creation to its close, with one button, two buttons or three
 * gifts. The creator fills the fields right after creation, the window opens a frame later, and
 * on_opened sends the event that builds the widgets. Their presses come back as events to
 * on_user_event, which tells the targets or hands over the gift and then closes the window.
 * Closing gives the town and settings back, or starts a follow-up dialog after a refusal.
 */
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "art/ui.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/listeners.hpp"
#include "screens/settings/settings.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/btn_gift_big.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/context_row.hpp"

#include <algorithm>

namespace wb {
namespace {

// Round the dialog's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 700, 400);
constexpr Rect text_area{-300, -146, 600, 206};
constexpr Vec2 badge_at{-230, -44};
constexpr double badge_room = 170;
constexpr Vec2 button_offset{140, 120};
constexpr Vec2 button_size{250, 80};
constexpr Vec2 box_offset{-190, 152};
constexpr double box_room = 40; ///< The buttons move up by this much to make room for the tick box.
constexpr Vec2 gift_offset{205, 130};
constexpr double text_size = 32;

constexpr std::array button_tones{tone::purple, tone::grey, tone::blue, tone::green};
constexpr Seconds button_rest = 2s;

// Compared with _parent_event in confirm, to report only that answer to analytics.
constexpr int leave_alliance_event = 1;

} // namespace

Ref<gui_alliance_info_dialog> show_info_dialog(std::string title, std::string text, int layer)
{
    const auto dialog = create<gui_alliance_info_dialog>(screen_centre, layer);
    dialog->title = std::move(title);
    dialog->text = std::move(text);
    return dialog;
}

void gui_alliance_info_dialog::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back, .linger = 0.05s});
    hit_size = {panel_area.width, panel_area.height};
    btn_text = localizedString("back");
    btn_text_2 = localizedString("yes");
    _alliance_icon = spr::alliance_badge;
    // The wait lets the creator set is_gift_dialog, the labels and the other fields before
    // anything is built from them.
    after(Frames{1}, [this] { open_window(); });
}

void gui_alliance_info_dialog::on_destroy()
{
    Super::on_destroy();
    // With a host screen open nothing below runs, so a follow-up dialog does not open either.
    if (first_inheriting<InfoDialogHost>()) return;
    for (ContextRow* row : listeners<ContextRow>()) row->bring_default_row_in(0.3s);
    end_settings_overlay();
    if (no_pressed && create_new_dialog_on_destroy) open_follow_up();
}

void gui_alliance_info_dialog::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_buttons: return is_gift_dialog ? add_gifts() : add_buttons();
    case confirmed: return confirm();
    case declined: return decline();
    case gift_chosen: return hand_over_gift();
    case box_toggled: return store_box_choice();
    }
}

void gui_alliance_info_dialog::on_opened()
{
    user_event(build_buttons);
}

// The widgets are empty until build_buttons has run, so the back key does nothing while the dialog
// is still coming in.
void gui_alliance_info_dialog::on_key_release(Key key)
{
    // The dialog is itself one that holds the windows behind it back, so it takes the key without asking whether it
    // stands in front: the key answers as the right-hand button, the only one, or the gifts' close button would.
    if (key != Key::back || closed || widgets.empty() || exists<p_gui_user_confirm>() || exists<p_loading_gui>())
        return;
    if (is_gift_dialog) return close_window();
    user_event(is_inform_dialog ? confirmed : declined);
}

void gui_alliance_info_dialog::add_buttons()
{
    // The tick box belongs to the two-button form; an inform dialog leaves it out even when
    // create_checkbox_btn is set.
    const bool with_box = create_checkbox_btn && !is_inform_dialog;
    const auto add = [&](double offset, const std::string& label, int look, int event) {
        // With the box the buttons stand at 120 - 40 = 80 below the centre instead of 120. The
        // clamp keeps a look outside 0 to 3 within button_tones, so 7 gives green.
        const auto button = createButtonParented(
            x + offset, y + button_offset.y - (with_box ? box_room : 0), elements_layer(), {this, event},
            {.text = label, .frame = button_tones[std::clamp(look, 0, 3)], .size = button_size});
        button->p_lock_delay = button_rest;
        widgets.add(button);
    };
    // The single button takes the label and look of the declining one but sends confirmed, so
    // _parent hears it.
    if (is_inform_dialog) return add(0, btn_text, index_2, confirmed);
    add(-button_offset.x, btn_text_2, index_3, confirmed);
    add(button_offset.x, btn_text, index_2, declined);
    if (!with_box) return;

    checkbox_btn = widgets.add(
        scp_create_checkbox_circle(x + box_offset.x + checkbox_x_mod, y + box_offset.y, elements_layer(),
                                   {.label = localizedString("no_reminder_again"), .max_width = 520, .parent = this}));
    scp_change_button_parent_scale(*checkbox_btn, 0.8, 0.8);
    checkbox_btn->parent_user_event = box_toggled;
    checkbox_btn->call_parent_event_without_group = true;
}

void gui_alliance_info_dialog::add_gifts()
{
    widgets.add(createButtonTargeted<btn_icon_center>(x + panel_area.right(), y + panel_area.y, elements_layer(),
                                                      {this, open_or_close}, {.sprite = spr::button_close}));
    for (int index = 0; index < std::ssize(gift_kinds); ++index) {
        // The index less one spreads the three gifts round the centre, at -205, 0 and 205. Actions
        // start at 1, which hand_over_gift undoes.
        const auto button =
            createButtonTargeted<btn_gift_big>(x + (index - 1) * gift_offset.x, y + gift_offset.y, elements_layer(),
                                               {this, gift_chosen}, {.action = index + 1});
        button->offer(gift_kinds[index], gift_time_left(json_gift_timeleft, gift_kinds[index].type));
        widgets.add(button);
    }
}

void gui_alliance_info_dialog::confirm()
{
    if (_parent_event == leave_alliance_event) Analytics_SendEvent("AllianceScreenAllainceLeaveYes");
    perform_event(_parent, _parent_event);
    // The target's handler may already have destroyed this dialog, so it is asked whether it is
    // alive before it closes.
    if (destroy_self_on_click && alive()) close_window();
}

void gui_alliance_info_dialog::decline()
{
    if (_parent_event_2 == no_event) Analytics_SendEvent("AllianceScreenAllianceLeaveNo");
    // Only the target falls back to _parent; the event stays _parent_event_2, whichever of the two
    // hears it.
    perform_event(_parent_2.is_set() ? _parent_2 : _parent, _parent_event_2);
    // on_destroy reads this to decide on the follow-up, so it has to be set before the window
    // closes.
    no_pressed = true;
    if (destroy_self_on_click && alive()) close_window();
}

void gui_alliance_info_dialog::hand_over_gift()
{
    // Valid actions run from 1 to 3, one above the index into gift_kinds. Any other leaves the
    // dialog open and sends nothing.
    if (action_id < 1 || action_id > std::ssize(gift_kinds)) return;
    const GiftKind& kind = gift_kinds[action_id - 1];
    Analytics_SendEvent("AllianceScreenMemberInvite");
    if (on_gift_chosen) on_gift_chosen({std::string(kind.type), kind.amount});
    close_window();
}

void gui_alliance_info_dialog::store_box_choice() const
{
    // A box that has no purpose set stores nothing, and neither does one toggled without a player.
    if (!checkbox_btn || checkbox_action_id != registration_reminder || !exists<_player>()) return;
    // The choice goes to both the live player and the account record, so that the two agree.
    the<_player>().skip_register_popup = checkbox_btn->checked;
    change_current_account(
        [this](AccountRecord& record) { record.prompts.skip_register_popup = checkbox_btn->checked; });
}

void gui_alliance_info_dialog::open_follow_up() const
{
    // The follow-up takes over this dialog's depth and position, so it appears in the same place.
    // Its fields are set here before its own one-frame wait ends.
    const auto next = show_info_dialog(new_title.empty() ? localizedString("exit") : new_title,
                                       new_text.empty() ? localizedString("quit_game") : new_text, depth);
    next->move_to(position());
    next->_parent = new_parent.is_set() ? new_parent : _parent;
    next->_parent_event = new_parent_event;
    next->_parent_event_2 = new_parent_event_2;
    next->is_inform_dialog = new_is_inform_dialog;
}

void gui_alliance_info_dialog::on_draw_interface()
{
    draw_backdrop();
    // From here on coordinates count from the dialog's centre, as the constants at the top do.
    const Placed local(placement());
    draw_titled_panel(panel_area, title, tone::blue);

    Rect area = text_area;
    // With the box the text keeps 206 - 40 = 166 of its height. The gift form then overrides that
    // with 44, since the cards need the room below.
    if (create_checkbox_btn) area.height -= box_room;
    if (is_gift_dialog) area.height = 44;
    if (_draw_icon) {
        draw_sprite(_alliance_icon, badge_at.x, badge_at.y, {.frame = _alliance_image_index});
        // The text moves right and narrows by the same 170, from x -300 and width 600 to -130 and
        // 430, so its right edge stays put.
        area.x += badge_room;
        area.width -= badge_room;
    }
    // A modifier of 0.25 gives size 32 * 0.75 = 24. The scale stops at one half, so 0.8 gives 16,
    // not 6.4.
    draw_paragraph(area, text, {.size = text_size * std::max(0.5, 1 - text_scale_modifier)});
}

} // namespace wb
