/*
 * Shows the child's gender, birth date, chat and lock settings for editing and stores them on
 * confirm. The values travel in a ParentalSettings: on_create() picks one, on_opened() builds the
 * controls and fills them from it, and saving reads the controls back into a new one. A trip to
 * the PIN screens closes this window, so the unsaved values are parked in the player's
 * ParentalState, where the next window picks them up. Saving and the PIN button both first need a
 * full birth date that passes birthday_is_good().
 */
#include "screens/settings/gui_parental_control_settings.hpp"

#include "art/kit.hpp"
#include "art/settings.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "runtime/time.hpp"
#include "screens/settings/gui_parental_control_ask_for_pin.hpp"
#include "screens/settings/parental_panels.hpp"
#include "screens/settings/parental_store.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/links.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <array>

namespace wb {
namespace {

constexpr int gender_group = 22;

// Round the panel's centre: what parental control is on the left, its settings on the right.
constexpr Rect panel_area = Rect::centred(0, 0, 1160, 620);
constexpr Vec2 close_offset{550, -280};
constexpr Rect info_frame = Rect::centred(-300, -10, 460, 440);
constexpr Vec2 bulb_place{-300, -130};
constexpr Rect info_text = Rect::centred(-300, 40, 400, 220);
constexpr double label_x = 10;
constexpr double label_width = 180;
// Centred on the row: the birth date's label, at row -70, runs from -110 to -30.
constexpr double label_height = 80;
constexpr double gender_row = -190;
// Far enough apart for the longer words under the circles, as the Indonesian "Perempuan".
constexpr std::array gender_columns{230.0, 370.0, 510.0};
constexpr double gender_label_width = 140;
constexpr double date_row = -70;
constexpr std::array date_columns{255.0, 375.0, 495.0};
constexpr double chat_row = 30;
constexpr double chat_x = 275;
constexpr double lock_row = 110;
constexpr double lock_x = 235;
constexpr double button_row = 180;
// As wide as the panel leaves them, the PIN's shorter words leaving more to "Condiciones de uso" and "Ketentuan
// penggunaan", which stand clear of their button's ends.
constexpr Vec2 pin_place{125, button_row};
constexpr Vec2 pin_size{230, 70};
constexpr Vec2 terms_place{409, button_row};
constexpr Vec2 terms_size{310, 70};
constexpr double button_text_size = 24;
constexpr Vec2 confirm_place{0, 270};

constexpr TextStyle label_style{.size = 26, .halign = HAlign::left};
constexpr TextStyle info_style{.size = 24, .colour = colour::ink};

// In the order of the circles built in on_opened(): the same index picks the code here and the
// label and column there. A change of order in one place alone would store the wrong gender.
constexpr std::array<std::string_view, 3> genders{"m", "f", "o"};

} // namespace

void gui_parental_control_settings::on_create()
{
    // A second window removes itself before any set-up, so it does not take the parked values.
    if (count<gui_parental_control_settings>() > 1) return destroy();
    Super::on_create();
    set_transition({.closed_at = Vec2{x, y}, .open_at = screen_centre});
    Analytics_SendEvent("ShowParental", true);
    ParentalState& kept = the<_player>().feature_state<ParentalState>();
    // Values parked by open_pin_screen() win over the stored ones, so edits survive the trip. They
    // are dropped once taken; otherwise a later, ordinary opening would show old edits in place of
    // what is stored.
    shown = kept.parental_settings_temp.value_or(stored_parental_settings());
    kept.parental_settings_temp.reset();
    event_after(Frames{3}, open_or_close);
}

void gui_parental_control_settings::on_destroy()
{
    for (auto* box : {&tb_days, &tb_months, &tb_years}) destroy_instance(*box);
    Super::on_destroy();
}

void gui_parental_control_settings::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case open_terms: return void(open_web_address(trimmed(localizedString("view_tos_link")), "https://"));
    case confirm: return save();
    case pin_button: return open_pin_screen();
    // The result is dropped because birthday_is_good() shows the message and clears the boxes
    // itself.
    case check_date: return void(birthday_is_good());
    }
}

void gui_parental_control_settings::on_opened()
{
    Analytics_SendEvent("SettingAccountsParentOpen");
    perform_event<gui_context_box>(context_box_event::remove_row);
    // Read once for each opening; the button's label, the lock check in save() and the choice in
    // open_pin_screen() all rest on it.
    pin_set = has_parental_pin();
    const int layer = elements_layer();
    widgets.add(
        createButtonParented<btn_settings_close>(x + close_offset.x, y + close_offset.y, layer, {this, open_or_close}));
    const std::array<std::string_view, 3> labels{"male", "female", "others"};
    std::array<Ref<btn_checkbox>*, 3> boxes{&cb_male, &cb_female, &cb_others};
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        *boxes[index] = widgets.add(scp_create_checkbox_circle(x + gender_columns[index], y + gender_row, layer,
                                                               {.group = gender_group,
                                                                .label = localizedString(labels[index]),
                                                                .side = LabelSide::bot,
                                                                .max_width = gender_label_width}));
    }
    const Callback date_check{this, check_date};
    // The three boxes are made together here and destroyed together in on_closing(), so other
    // methods test tb_days alone for all three.
    tb_days = make_date_box(*this, {x + date_columns[0], y + date_row}, "date_day", 2, date_check);
    tb_months = make_date_box(*this, {x + date_columns[1], y + date_row}, "date_month", 2, date_check);
    tb_years = make_date_box(*this, {x + date_columns[2], y + date_row}, "date_year", 4, date_check);
    for (auto* box : {&tb_days, &tb_months, &tb_years}) (*box)->inset_w = 110;
    cb_chat_on = widgets.add(scp_create_checkbox_switch(x + chat_x, y + chat_row, layer));
    cb_lock_account = widgets.add(scp_create_checkbox(x + lock_x, y + lock_row, layer,
                                                      {.label = localizedString("lock_parental"), .max_width = 270}));
    pin_btn =
        widgets.add(createButtonTargeted<btn_simple_rect>(x + pin_place.x, y + pin_place.y, layer, {this, pin_button},
                                                          {.text = localizedString(pin_set ? "update_pin" : "set_pin"),
                                                           .frame = tone::purple,
                                                           .size = pin_size,
                                                           .text_size = button_text_size}));
    widgets.add(createButtonTargeted<btn_simple_rect>(x + terms_place.x, y + terms_place.y, layer, {this, open_terms},
                                                      {.text = localizedString("term_of_service"),
                                                       .frame = tone::blue,
                                                       .size = terms_size,
                                                       .text_size = button_text_size}));
    add_confirm_button(*this, widgets, {x + confirm_place.x, y + confirm_place.y}, confirm);
    // Has to come after the controls are made, since it skips missing ones and their values would
    // not be shown.
    scp_load_parental_settings(shown);
}

void gui_parental_control_settings::on_closing()
{
    // Emptying the references also makes save(), open_pin_screen() and the date check return early
    // if an event still arrives after this.
    for (auto* box : {&tb_days, &tb_months, &tb_years}) destroy_instance(std::exchange(*box, {}));
    perform_event<gui_context_box>(context_box_event::default_row);
}

void gui_parental_control_settings::on_step()
{
    Super::on_step();
    if (dialog_is_open()) dialog_seen = frame_count();
}

void gui_parental_control_settings::on_key_release(Key key)
{
    // The back key that shuts a dialog must not shut this window too: with a dialog last seen in
    // frame 100, a release in frame 101 is ignored and one in 102 counts. While the keyboard
    // shows, back does not close the window either.
    if (key == Key::back && !closed && frame_count() - dialog_seen > 1 && !keyboard().is_visible()) close_window();
}

void gui_parental_control_settings::scp_load_parental_settings(const ParentalSettings& settings)
{
    const std::array<Ref<btn_checkbox>, 3> boxes{cb_male, cb_female, cb_others};
    for (std::size_t index = 0; index < boxes.size(); ++index)
        if (boxes[index]) boxes[index]->checked = settings.gender == genders[index];
    if (cb_chat_on) cb_chat_on->checked = settings.chat_enabled;
    if (cb_lock_account) cb_lock_account->checked = settings.locked;
    if (!tb_days) return;
    // A stored "7/4/2015" fills the boxes with 7, 4 and 2015. The text "0" is taken as no date: it
    // gives no pieces, leaves the boxes alone and is logged, while an empty text passes silently.
    const std::vector<std::string> parts =
        settings.child_birthday == "0" ? std::vector<std::string>{} : split_pieces(settings.child_birthday, "/");
    if (parts.size() == 3) {
        tb_days->text = parts[0];
        tb_months->text = parts[1];
        tb_years->text = parts[2];
    } else if (!settings.child_birthday.empty()) {
        log_info("The child's stored birth date has no day, month and year, so its boxes stay empty");
    }
}

ParentalSettings gui_parental_control_settings::scp_parental_control_prepare_settings_for_saving() const
{
    const auto checked = [](Ref<btn_checkbox> box) { return box && box->checked; };
    // Male is the fallback, so with no circle checked the result is "m". fb_enabled has no control
    // in this window and is written as true whatever was loaded.
    return {.gender = checked(cb_female)   ? "f"
                      : checked(cb_others) ? "o"
                                           : "m",
            .child_birthday = DateBoxes{tb_days ? tb_days->text : "", tb_months ? tb_months->text : "",
                                        tb_years ? tb_years->text : ""}
                                  .joined(),
            .chat_enabled = checked(cb_chat_on),
            .fb_enabled = true,
            .locked = checked(cb_lock_account)};
}

bool gui_parental_control_settings::birthday_is_good()
{
    if (!tb_days) return false;
    const DateProblem problem = child_birthday_problem({tb_days->text, tb_months->text, tb_years->text}, today());
    if (!problem) return true;
    error = true;
    // Only the boxes that the problem names are cleared, so the good parts need not be typed
    // again.
    if (problem.clear_day) tb_days->text.clear();
    if (problem.clear_month) tb_months->text.clear();
    if (problem.clear_year) tb_years->text.clear();
    scpGetUserConfirm({.title = "error_short", .body = problem.message, .isAcknowledge = true});
    return false;
}

void gui_parental_control_settings::open_pin_screen()
{
    if (closed || !tb_days) return;
    if (DateBoxes{tb_days->text, tb_months->text, tb_years->text}.any_empty()) {
        scpGetUserConfirm({.title = "error_short", .body = "full_birthday_error", .isAcknowledge = true});
        return;
    }
    error = false;
    if (!birthday_is_good()) return;
    // An existing PIN has to be entered before it can be changed; without one the setup comes
    // straight away.
    if (pin_set)
        open_pin_check_later(true);
    else
        open_pin_setup_later();
    // Must come before close_window(): closing destroys the date boxes, and the birth date would
    // then be read as three empty texts.
    the<_player>().feature_state<ParentalState>().parental_settings_temp =
        scp_parental_control_prepare_settings_for_saving();
    close_window();
}

void gui_parental_control_settings::save()
{
    if (closed || !tb_days) return;
    if (DateBoxes{tb_days->text, tb_months->text, tb_years->text}.any_empty()) {
        scpGetUserConfirm({.title = "error_short", .body = "full_birthday_error", .isAcknowledge = true});
        return;
    }
    error = false;
    if (!birthday_is_good()) return;
    const ParentalSettings settings = scp_parental_control_prepare_settings_for_saving();
    // A lock needs a PIN, so this pair is turned down before anything is stored, and the window
    // stays open for the choice to be changed.
    if (settings.locked && !pin_set) {
        scpGetUserConfirm({.title = "error_short", .body = "lock_error_no_pin", .isAcknowledge = true});
        return;
    }
    // A failed store returns before the analytics events, so they report only saved settings, and
    // it leaves the window open with the entries in place.
    if (!store_parental_lock(settings)) return report_not_saved(this);
    Analytics_SendEvent(settings.chat_enabled ? "SettingAccountsParentChatEn" : "SettingAccountsParentChatDis");
    Analytics_SendEvent(settings.locked ? "SettingAccountsParentLockEn" : "SettingAccountsParentLockDis");
    Analytics_SendEvent("SettingAccountsParentConfirm");
    close_window();
}

void gui_parental_control_settings::on_draw_interface()
{
    draw_backdrop();
    // From here to the end of the method coordinates count from the panel's own place, which is
    // why the layout constants are centred on 0, 0.
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("parental_control"), tone::purple);
    draw_nine_slice(spr::inset, info_frame);
    draw_sprite(spr::settings_bulb, bulb_place.x, bulb_place.y, {.alpha = openness});
    draw_paragraph(info_text, localizedString("parental_control_details"), info_style);
    const auto label = [](double row, std::string_view key) {
        // Two lines' height, so that a long label wraps rather than shrinking out of sight.
        draw_paragraph(Rect{label_x, row - label_height / 2, label_width, label_height}, localizedString(key),
                       label_style);
    };
    label(gender_row, "gender");
    label(date_row, "childs_birth_date");
    label(chat_row, "chat");
}

} // namespace wb
