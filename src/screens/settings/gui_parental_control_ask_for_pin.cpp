/*
 * Takes the window from the PIN box to the recovery date when the tries run out, and chooses what
 * opens next. The confirm button and the PIN box both send one event, which check() passes to
 * check_pin() or check_answer() according to resetting_pin. try_parental_pin() and
 * try_recovery_answer() judge the entry, and this window acts on the outcome they return.
 * clickable drops while a refusal is on show and comes back a second after it is answered. pin_ok
 * and resetting_pin together decide, at closing and at destruction, which screen follows.
 */
#include "screens/settings/gui_parental_control_ask_for_pin.hpp"

#include "art/kit.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/settings/parental_panels.hpp"
#include "screens/settings/parental_rules.hpp"
#include "screens/settings/parental_store.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr Seconds accept_again_after = 1s;

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 560, 360);
constexpr Vec2 close_offset{250, -150};
constexpr Rect prompt_area = Rect::centred(0, -82, 460, 64);
constexpr double box_row = 0;
constexpr double date_pitch = 150;
constexpr Vec2 confirm_place{0, 110};

constexpr TextStyle prompt_style{.size = 28};

} // namespace

void gui_parental_control_ask_for_pin::on_create()
{
    Super::on_create();
    set_transition({.closed_at = Vec2{x, y}, .open_at = screen_centre});
    Analytics_SendEvent("ShowParentalAskPIN", true);
    tries = parental_pin_tries_left();
    event_after(Frames{3}, open_or_close);
}

void gui_parental_control_ask_for_pin::on_destroy()
{
    // The boxes are not in widgets, so they are destroyed by hand. After an ordinary close
    // on_closing() has already emptied the references; this covers a window destroyed while still
    // open.
    for (auto* box : {&pww, &tb_days, &tb_months, &tb_years}) destroy_instance(*box);
    // Without a right answer the user goes back one screen: to the parental settings when the PIN
    // setup was wanted, otherwise to the settings window.
    if (!pin_ok) go_to_security ? reopen_parental_settings() : reopen_settings();
    Super::on_destroy();
}

void gui_parental_control_ask_for_pin::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case accept_again: return void(after(accept_again_after, [this] { clickable = true; }));
    case confirm: return check();
    }
}

void gui_parental_control_ask_for_pin::on_opened()
{
    perform_event<gui_context_box>(context_box_event::remove_row);
    Analytics_SendEvent("SettingAccountsParentSetPINOpen");
    widgets.add(createButtonParented<btn_settings_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    confirm_btn = add_confirm_button(*this, widgets, {x + confirm_place.x, y + confirm_place.y}, confirm);
    // The count is kept outside the window, so tries can be 0 at opening; the recovery question
    // then comes at once.
    if (tries > 0 && !resetting_pin) {
        pww = make_pin_box(*this, {x, y + box_row}, "_ _ _ _");
        pww->_parent = this;
        static_cast<p_digit_box&>(*pww).parent_ = this;
        static_cast<p_digit_box&>(*pww).parent_user_event = confirm;
    } else {
        show_recovery();
    }
}

void gui_parental_control_ask_for_pin::on_closing()
{
    Analytics_SendEvent("SettingAccountsParentSetPINExit");
    for (auto* box : {&pww, &tb_days, &tb_months, &tb_years}) destroy_instance(std::exchange(*box, {}));
    // In recovery check_answer() has opened the PIN setup itself, so handing over here as well
    // would open a second screen.
    if (pin_ok && !resetting_pin) hand_over();
}

void gui_parental_control_ask_for_pin::hand_over() const
{
    go_to_security ? open_pin_setup_later() : reopen_parental_settings();
}

void gui_parental_control_ask_for_pin::check()
{
    if (!clickable || closed) return;
    if (resetting_pin) return check_answer();
    check_pin();
}

void gui_parental_control_ask_for_pin::check_pin()
{
    if (!pww) return;
    // The entry is read before the box is cleared, and it is cleared whatever the outcome, so the
    // next try starts empty.
    const SecretAttempt attempt = try_parental_pin(pww->text);
    pww->text.clear();
    switch (attempt.outcome) {
    case SecretAttempt::right: pin_ok = true; return close_window();
    case SecretAttempt::waiting: return tell_wait(attempt.wait);
    case SecretAttempt::wrong: break;
    }
    tries = attempt.tries_left;
    clickable = false;
    if (tries == 0) {
        scpGetUserConfirm({.owner = this,
                           .title = "alert",
                           .body = "pin_reset",
                           .on_yes = [this] { show_recovery(); },
                           .on_no = [this] { close_window(); }});
        return;
    }
    // With tries at 2 the body ends in 2 and the more_tries words; at 1 it takes more_try.
    refuse(localizedString("error_short"), fmt::format("{}#{} {}", localizedString("incorrect_pin"), tries,
                                                       localizedString(tries > 1 ? "more_tries" : "more_try")));
}

void gui_parental_control_ask_for_pin::check_answer()
{
    const DateBoxes date{tb_days->text, tb_months->text, tb_years->text};
    const SecretAttempt attempt = try_recovery_answer(date.joined());
    if (attempt.outcome == SecretAttempt::right) {
        open_pin_setup_now();
        Analytics_SendEvent("ParentalControlsPinRecoverySuccessful");
        // Keeps on_destroy() from reopening a settings screen over the new PIN setup.
        pin_ok = true;
        return close_window();
    }
    for (auto* box : {&tb_days, &tb_months, &tb_years}) (*box)->text.clear();
    if (attempt.outcome == SecretAttempt::waiting) return tell_wait(attempt.wait);
    clickable = false;
    // The answer that uses up the round comes back as wrong, not waiting, so the new wait is asked
    // for separately.
    if (attempt.tries_left == 0) return tell_wait(recovery_answer_wait());
    refuse(localizedString("error"), localizedString("pin_reset_wrong_answer"));
}

void gui_parental_control_ask_for_pin::show_recovery()
{
    resetting_pin = true;
    tries = 0;
    destroy_instance(std::exchange(pww, {}));
    if (!tb_days) {
        tb_days = make_date_box(*this, {x - date_pitch, y + box_row}, "date_day", 2);
        tb_months = make_date_box(*this, {x, y + box_row}, "date_month", 2);
        tb_years = make_date_box(*this, {x + date_pitch, y + box_row}, "date_year", 4);
    }
    // The last wrong PIN left clickable false, so confirm has to be freed again here.
    user_event(accept_again);
}

void gui_parental_control_ask_for_pin::refuse(std::string_view title, std::string body)
{
    scpGetUserConfirm({.owner = this,
                       .title = std::string(title),
                       .body = std::move(body),
                       .on_yes = [this] { user_event(accept_again); },
                       .isAcknowledge = true});
}

void gui_parental_control_ask_for_pin::tell_wait(std::int64_t seconds)
{
    // Set here because the waiting outcome gets to this method before the callers reach their own
    // line that blocks confirm.
    clickable = false;
    refuse(localizedString("error_short"), wait_message(seconds));
}

void gui_parental_control_ask_for_pin::on_draw_interface()
{
    draw_backdrop();
    // A wrong PIN's dialog and the recovery's offer stand where the panel does, and the panel gives way to them.
    const double cover = dialog_cover(*this);
    // The controls switch off outright while the panel fades: with cover at 0.3 the panel is drawn
    // at 0.7 and the controls stay, and from 0.5 up they are hidden.
    widgets.set_visible(cover < 0.5);
    for (const auto& box : {pww, tb_days, tb_months, tb_years})
        if (box) box->visible = cover < 0.5;
    const Placed local(placement());
    const Placed faded({.alpha = 1 - cover});
    draw_titled_panel(panel_area, localizedString("parental_control"), tone::purple);
    draw_label(prompt_area, localizedString(resetting_pin ? "pin_reset_question" : "enter_pin"), prompt_style);
}

} // namespace wb
