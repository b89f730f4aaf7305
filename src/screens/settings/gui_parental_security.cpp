/*
 * Shows a modal form with two PIN boxes and a birth date in three parts, and stores the PIN only
 * when everything passes. The boxes exist only while the window is open: on_opened makes them and
 * on_closing drops them and brings the parental settings back. A box can have its entry checked by
 * an event, and save runs both checks again before it stores anything. The checks share the error
 * flag with save, which must clear it before it calls them.
 */
#include "screens/settings/gui_parental_security.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/time.hpp"
#include "screens/settings/parental_panels.hpp"
#include "screens/settings/parental_store.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

// Round the panel's centre: the PIN on the left, the parent's birth date on the right.
constexpr Rect panel_area = Rect::centred(0, 0, 900, 550);
constexpr Vec2 close_offset{420, -245};
constexpr double pin_column = -220;
constexpr double date_column = 220;
constexpr Rect pin_heading = Rect::centred(pin_column, -170, 380, 50);
constexpr double new_pin_row = -90;
constexpr double confirmation_row = 10;
constexpr Rect date_heading = Rect::centred(date_column, -170, 380, 60);
constexpr double date_row = -90;
// The three date boxes stand round date_column, with their centres at 80, 220 and 360.
constexpr double date_pitch = 140;
constexpr Rect adult_note = Rect::centred(date_column, 40, 380, 110);
constexpr Rect divider = Rect::centred(0, -40, 4, 300);
constexpr Vec2 confirm_place{0, 190};

constexpr TextStyle heading_style{.size = 28, .colour = colour::blue};
constexpr TextStyle note_style{.size = 22, .colour = colour::faded_ink};

} // namespace

void gui_parental_security::on_create()
{
    Super::on_create();
    set_transition({.closed_at = Vec2{x, y}, .open_at = screen_centre});
    Analytics_SendEvent("ShowParentalSecurity", true);
    event_after(Frames{3}, open_or_close);
}

void gui_parental_security::on_destroy()
{
    // After a normal close these refs are already empty; this is for a window destroyed while
    // still open.
    for (auto* box : {&new_pin, &confirmation, &tb_days, &tb_months, &tb_years}) destroy_instance(*box);
    Super::on_destroy();
}

void gui_parental_security::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case check_date: return check_birthday();
    case confirm: return save();
    case check_pin: return check_new_pin();
    }
}

void gui_parental_security::on_opened()
{
    perform_event<gui_context_box>(context_box_event::remove_row);
    widgets.add(createButtonParented<btn_settings_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    add_confirm_button(*this, widgets, {x + confirm_place.x, y + confirm_place.y}, confirm);
    new_pin = make_pin_box(*this, {x + pin_column, y + new_pin_row}, localizedString("new_pin"));
    confirmation = make_pin_box(*this, {x + pin_column, y + confirmation_row}, localizedString("confirm_pin"));
    // One event serves all three boxes, because the date is judged as a whole.
    const Callback date_check{this, check_date};
    tb_days = make_date_box(*this, {x + date_column - date_pitch, y + date_row}, "date_day", 2, date_check);
    tb_months = make_date_box(*this, {x + date_column, y + date_row}, "date_month", 2, date_check);
    tb_years = make_date_box(*this, {x + date_column + date_pitch, y + date_row}, "date_year", 4, date_check);
}

void gui_parental_security::on_closing()
{
    // Each ref is emptied as its box goes, so a check or a save that comes late finds no box and
    // returns.
    for (auto* box : {&new_pin, &confirmation, &tb_days, &tb_months, &tb_years})
        destroy_instance(std::exchange(*box, {}));
    reopen_parental_settings();
}

void gui_parental_security::on_step()
{
    Super::on_step();
    // The back key that dismisses a dialog must not close this window too, so on_key_release wants
    // more than one frame since the last dialog. Starting at -2 lets the key work from frame 0.
    if (dialog_is_open()) dialog_seen = frame_count();
}

void gui_parental_security::on_key_release(Key key)
{
    if (key == Key::back && !closed && frame_count() - dialog_seen > 1 && !keyboard().is_visible()) close_window();
}

void gui_parental_security::tell(std::string_view body) const
{
    scpGetUserConfirm({.title = "error_short", .body = std::string(body), .isAcknowledge = true});
}

void gui_parental_security::check_new_pin()
{
    if (!new_pin || !confirmation) return;
    // The problem is a text key, empty when the PINs are good. For a wrong length the first box is
    // tried again with an empty confirmation: the same problem means that the first box is at
    // fault, otherwise the confirmation is. Other problems leave both boxes filled.
    const std::string problem = new_pin_problem(new_pin->text, confirmation->text);
    if (problem.empty()) return;
    error = true;
    if (problem == "pin_error_length") {
        // Only the box that is wrong is emptied.
        if (new_pin_problem(new_pin->text, "") == problem)
            new_pin->text.clear();
        else
            confirmation->text.clear();
    }
    tell(problem);
}

void gui_parental_security::check_birthday()
{
    if (!tb_days) return;
    // The result names the message and the parts to empty, so the parent keeps the parts that were
    // right.
    const DateProblem problem = parent_birthday_problem({tb_days->text, tb_months->text, tb_years->text}, today());
    if (!problem) return;
    error = true;
    if (problem.clear_day) tb_days->text.clear();
    if (problem.clear_month) tb_months->text.clear();
    if (problem.clear_year) tb_years->text.clear();
    tell(problem.message);
}

void gui_parental_security::save()
{
    // The boxes are made and dropped together, so tb_days answers for all five. The saved flag
    // stops a second confirm from storing twice.
    if (closed || saved || !tb_days) return;
    error = false;
    check_new_pin();
    check_birthday();
    // Read after the checks, so a part that check_birthday has just emptied counts as missing
    // here.
    const DateBoxes date{tb_days->text, tb_months->text, tb_years->text};
    if (date.any_empty()) return tell("full_birthday_error");
    if (new_pin->text.empty() || confirmation->text.empty()) return tell("pin_error_empty");
    // Catches the problems that leave the boxes filled, which the tests for empty text above
    // cannot see.
    if (error) return;
    // After a failed write the window stays open and saved stays false, so the parent can confirm
    // again.
    if (!store_parental_pin(new_pin->text, date.joined())) return report_not_saved(this);
    saved = true;
    Analytics_SendEvent("ParentalControlsPinSet");
    close_window();
}

void gui_parental_security::on_draw_interface()
{
    draw_backdrop();
    // From here on drawing is relative to the panel's centre; on_opened has to add x and y to its
    // offsets itself.
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("set_pin"), tone::purple);
    draw_label(pin_heading, localizedString("pin_choose"), heading_style);
    draw_label(date_heading, localizedString("pin_reset_question"), heading_style);
    draw_paragraph(adult_note, localizedString("parental_security_question"), note_style);
    draw_rounded_rectangle(divider, 2, colour::faded_ink, 0.3);
}

} // namespace wb
