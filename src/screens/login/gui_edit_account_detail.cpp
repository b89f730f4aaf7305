/*
 * Walks the player through changing an email or password, or linking a phone number, one step at a
 * time in a single window. The step decides the title, the hint, the boxes and the event behind
 * the confirm button; go_to clears the widgets and has build make the next set. Current
 * credentials are compared with the device's record first, and the new value then goes to the
 * server. The reply handlers store it on the device after a success. The phone steps hand their
 * input to a separate gui_new_phonenum_account object, which on_step follows.
 */
#include "screens/login/gui_edit_account_detail.hpp"

#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/values.hpp"
#include "screens/login/account_editor.hpp"
#include "screens/login/gui_new_phonenum_account.hpp"
#include "screens/settings/settings.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/text_boxes.hpp"
#include "ui/text_input/ui_country_drop_list.hpp"

namespace wb {
namespace {

constexpr Vec2 panel_size{760, 520};
constexpr double title_y = -215;
constexpr double hint_y = -140;
constexpr double first_box_y = -55;
constexpr double box_spacing = 90;
constexpr double lone_box_y = 5; ///< A step of one box stands it midway between its line and the buttons.
constexpr double buttons_y = 175;
constexpr Vec2 button_size{260, 70};
constexpr double phone_boxes_y = -100;  ///< The country box's centre.
constexpr double phone_row_height = 42; ///< The number's row lies three of these below the country box.

bool has_phone_number()
{
    return !current_account().identity.phone_number.empty();
}

std::string_view title_of(gui_edit_account_detail::Step step)
{
    switch (step) {
    case gui_edit_account_detail::current_password:
    case gui_edit_account_detail::new_password: return "change_password";
    case gui_edit_account_detail::phone_number:
    case gui_edit_account_detail::phone_code: return has_phone_number() ? "phone_number" : "add_phone_number";
    default: return "change_email";
    }
}

std::string_view hint_of(gui_edit_account_detail::Step step)
{
    switch (step) {
    case gui_edit_account_detail::current_password: return "old_pass";
    case gui_edit_account_detail::current_email: return "current_email_password";
    case gui_edit_account_detail::new_email: return "new_email";
    case gui_edit_account_detail::new_password: return "new_password";
    case gui_edit_account_detail::phone_number:
    case gui_edit_account_detail::phone_code: return ""; // The boxes say it.
    }
    return "";
}

bool is_short(const Ref<p_btn_text_box>& box)
{
    // A missing box counts as short, so callers that get past this check may read the box's text.
    return !box || !password_long_enough(box->text);
}

void open_at(gui_edit_account_detail::Step opening_step)
{
    // An editor that is already open keeps its step; the new request is dropped.
    if (exists<gui_edit_account_detail>()) return;
    // In front of the settings window and its widgets.
    const auto editor = create<gui_edit_account_detail>(screen_centre, layer_reward_gui_elements);
    // Set only after create has returned, which is why on_create waits a frame before it reads the
    // value.
    editor->action_id = opening_step;
}

} // namespace

void open_email_editor()
{
    // An unverified account skips the proof of its current email and password and starts at the
    // new address.
    open_at(the<_player>().b_is_verified ? gui_edit_account_detail::current_email : gui_edit_account_detail::new_email);
}

void open_password_editor()
{
    open_at(gui_edit_account_detail::current_password);
}

void open_phone_link_editor()
{
    open_at(gui_edit_account_detail::phone_number);
}

void gui_edit_account_detail::on_create()
{
    Super::on_create();
    if (singleton()) return;
    set_transition({.closed_at = Vec2{x, -400}, .ease = Ease::out_back});
    Analytics_SendEvent("ShowEditAccount", as_screen_view);
    // By the next frame the opener has put the first step into action_id; read any earlier, it
    // would not be there yet.
    after(Frames{1}, [this] {
        step = static_cast<Step>(action_id);
        open_window();
    });
}

void gui_edit_account_detail::on_destroy()
{
    Super::on_destroy();
    // Covers an editor destroyed without closing; after on_closing the reference is already empty.
    destroy_instance(phone_boxes);
    scp_destroy_loading_gui();
    end_settings_overlay();
}

void gui_edit_account_detail::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_step: return build();
    case confirm_password: return check_password();
    case confirm_email: return check_email();
    case send_phone_number: return ask_phone_boxes(gui_new_phonenum_account::send_number);
    case check_phone_code: return ask_phone_boxes(gui_new_phonenum_account::check_code);
    // The settings tab is refreshed before closing, so it can show the newly linked number.
    case phone_linked: refresh_settings_tab(); return close_window();
    case cancel: return close_window();
    }
}

void gui_edit_account_detail::on_key_release(Key key)
{
    // The back key is ignored while a reply is awaited, while a dialog is up, or while the country
    // list has the pointer, since it would otherwise close the editor beneath them.
    if (key == Key::back && !closed && !is_waiting && !dialog_is_open() && !country_list_has_pointer()) close_window();
}

void gui_edit_account_detail::on_opened()
{
    build();
}

void gui_edit_account_detail::on_closing()
{
    widgets.dismiss();
    // The phone boxes are not among the widgets, so dismissing those does not remove them.
    destroy_instance(std::exchange(phone_boxes, {}));
}

/// The phone boxes go on to the code by themselves, and back to the number when a code is lost; the buttons follow.
void gui_edit_account_detail::on_step()
{
    Super::on_step();
    if (closed || !phone_boxes) return;
    // The two tests need opposite values of input_mode, so a move to the code step here is not
    // undone by the next line in the same frame.
    if (step == phone_number && phone_boxes->waiting_otp && !phone_boxes->input_mode) go_to(phone_code);
    if (step == phone_code && phone_boxes->input_mode) go_to(phone_number);
}

void gui_edit_account_detail::go_to(Step next)
{
    // The step changes at once, and with it the title and hint, while the boxes and buttons follow
    // 0.3 s later, once the old ones have had time to leave.
    step = next;
    widgets.dismiss();
    after(0.3s, [this] { build(); });
}

void gui_edit_account_detail::build()
{
    widgets.destroy();
    // Emptied so that a box of the previous step is not mistaken for one of this step; the checks
    // take an empty reference as "no such box".
    t_email = t_ppass = t_pass2 = {};
    const Vec2 centre = position();
    // Two boxes stand at -55 and -55 + 90 = 35 from the centre; a lone one stands at 5. The phone
    // steps place their own boxes and do not use this.
    const double top = step == current_email || step == new_password ? first_box_y : lone_box_y;
    const auto add_box = [&](const Type& type, int row, std::string_view placeholder) {
        // Created by a type chosen at run time, the object is turned into a text box reference
        // through its id.
        const auto box = widgets.add(
            Ref<p_btn_text_box>(create(type, centre.x, centre.y + top + row * box_spacing, depth - 4).id()));
        box->placeholder = localizedString(placeholder);
        return box;
    };
    switch (step) {
    case current_password: t_ppass = add_box(type_of<tb_password>(), 0, "current_pass"); break;
    case current_email:
        t_email = add_box(type_of<tb_player_name>(), 0, "enter_email");
        t_ppass = add_box(type_of<tb_password>(), 1, "current_pass");
        break;
    case new_email: t_email = add_box(type_of<tb_player_name>(), 0, "enter_email"); break;
    case new_password:
        t_ppass = add_box(type_of<tb_password>(), 0, "enter_password");
        t_pass2 = add_box(type_of<tb_password_2>(), 1, "repeat_pass");
        break;
    case phone_number:
    case phone_code: open_phone_boxes(); break;
    }
    const bool is_password_step = step == current_password || step == new_password;
    // Both email steps share one event, as do both password steps; the check functions look at the
    // step to tell proof of the old value from entry of the new one.
    const int confirm_event = step == phone_number ? send_phone_number
                              : step == phone_code ? check_phone_code
                              : is_password_step   ? confirm_password
                                                   : confirm_email;
    widgets.add(createButtonTargeted(
        centre.x + 150, centre.y + buttons_y, depth - 4, {this, confirm_event},
        {.text = localizedString(step == current_password || step == phone_number ? "next" : "confirm"),
         .frame = tone::green,
         .size = button_size}));
    widgets.add(createButtonTargeted(centre.x - 150, centre.y + buttons_y, depth - 4, {this, cancel},
                                     {.text = localizedString("cancel"), .frame = tone::red, .size = button_size}));
}

/// The boxes stay from the number to its code; they are made once, when the phone steps are first built.
void gui_edit_account_detail::open_phone_boxes()
{
    // build runs again for the code step and must keep the same object, which holds the number
    // entered and the wait for its code.
    if (phone_boxes) return;
    phone_boxes = create<gui_new_phonenum_account>(x, y, depth - 2);
    if (!phone_boxes) return;
    const bool has_number = has_phone_number();
    // Exactly one of the two flags is set: adding when the record has no number, changing when it
    // has one.
    phone_boxes->add_phonenum = !has_number;
    phone_boxes->change_phonenum = has_number;
    phone_boxes->tbx = x;
    // With y as the panel's centre, the country box lies at -100 and the number's row at -100 + 3
    // * 42 = 26.
    phone_boxes->tby = y + phone_boxes_y;
    phone_boxes->tbh = phone_row_height;
    phone_boxes->on_linked = {this, phone_linked};
    // Opened last, when the flags, the position and the on_linked target are all in place.
    phone_boxes->user_event(gui_new_phonenum_account::open_or_close);
}

void gui_edit_account_detail::ask_phone_boxes(int action)
{
    if (!phone_boxes || dialog_is_open()) return;
    // Both the connection and the account's own online flag must hold before the phone boxes are
    // asked to do anything.
    if (!is_online() || !the<_player>().i_curent_acc_online) return show_error("no_net");
    // The action goes in before the event, because the event carries no argument of its own.
    phone_boxes->action_id = action;
    phone_boxes->user_event(action == gui_new_phonenum_account::send_number ? gui_new_phonenum_account::ask_for_sms
                                                                            : gui_new_phonenum_account::act);
}

void gui_edit_account_detail::show_error(std::string_view body)
{
    scpGetUserConfirm({.title = "error", .body = std::string(body), .isAcknowledge = true});
}

void gui_edit_account_detail::check_password()
{
    // A second tap does nothing while a request is under way or a message still waits to be
    // acknowledged.
    if (is_waiting || exists<p_gui_user_confirm>()) return;
    const std::string digest = current_account().identity.pass;
    if (step == current_password) {
        // A record may hold the word "empty" in place of a digest; there is then nothing to
        // compare with, so the step cannot be passed.
        if (!t_ppass || t_ppass->text.empty() || digest.empty() || digest == "empty")
            return show_error("password_wrong");
        // The typed password is hashed and the digests compared on the device, so this step needs
        // no connection.
        if (scp_hash_password(t_ppass->text) != digest) return show_error("password_mismatch");
        return go_to(new_password);
    }
    // Length comes before equality: two matching but short entries give "password_wrong", and two
    // long but different ones "password_mismatch".
    if (is_short(t_ppass) || is_short(t_pass2)) return show_error("password_wrong");
    if (t_ppass->text != t_pass2->text) return show_error("password_mismatch");
    if (!is_online() || !the<_player>().i_curent_acc_online) return show_error("no_net");
    // Kept in a member because the reply handler stores this same digest, whatever the box holds
    // by then.
    hash_pass = scp_hash_password(t_ppass->text);
    // Raised before the request goes out, and lowered again by the reply handler.
    is_waiting = true;
    scp_create_loading_gui();
    const auto take_answer = [this](const std::optional<Acknowledgement>& answer) { take_password_reply(answer); };
    // The server gets the old digest beside the new one, and the typed text of neither.
    scp_http_request(on_answer<Acknowledgement>(self(), take_answer), "setReplacePassword.php",
                     {{"id", std::to_string(the<_player>().iUID)}, {"o_pwd", digest}, {"n_pwd", hash_pass}});
}

void gui_edit_account_detail::check_email()
{
    if (is_waiting || exists<p_gui_user_confirm>()) return;
    // Kept in a member for the reply handler. In the current_email step it holds the address being
    // proved; the new_email step overwrites it with the new one.
    e_email = t_email ? t_email->text : "";
    // A named copy, so the two references below stay valid until the function ends.
    const AccountIdentity stored = current_account().identity;
    const std::string& email = stored.email;
    const std::string& digest = stored.pass;
    // Without a stored email and digest there is nothing to prove or replace, so both email steps
    // stop here, even for an account that started at new_email.
    if (email == "Empty" || digest == "Empty" || email.empty() || digest.empty()) return show_error("bad_credentials");
    if (e_email.empty() || !scr_string_is_email(e_email)) return show_error("bad_email");
    if (step == current_email) {
        if (is_short(t_ppass)) return show_error("password_wrong");
        // One message serves for a wrong address and a wrong password, so it does not tell which
        // of them failed.
        if (e_email != email || scp_hash_password(t_ppass->text) != digest) return show_error("password_mismatch");
        return go_to(new_email);
    }
    if (!is_online() || !the<_player>().i_curent_acc_online) return show_error("no_net");
    is_waiting = true;
    scp_create_loading_gui();
    const auto take_answer = [this](const std::optional<Acknowledgement>& answer) { take_email_reply(answer); };
    scp_http_request(on_answer<Acknowledgement>(self(), take_answer), "setReplaceEmail.php",
                     {{"id", std::to_string(the<_player>().iUID)}, {"o_email", email}, {"n_email", e_email}});
}

/// The device takes the new value only once the server has, and only then says it is done. An answer that did not
/// come, or a failure that the server owns to, is the server's error.
void gui_edit_account_detail::take_password_reply(const std::optional<Acknowledgement>& answer)
{
    // Lowered before any return, so that after an error the player can confirm again from the same
    // step.
    is_waiting = false;
    scp_destroy_loading_gui();
    if (!answer) return show_error("server_error");
    // A bDone of 1 goes on, -1 gives "server_error", and any other number, such as 0, gives
    // "password_change_error".
    if (answer->bDone != 1) return show_error(answer->bDone == -1 ? "server_error" : "password_change_error");
    change_current_account([this](AccountRecord& record) { record.identity.pass = hash_pass; });
    // The running player keeps its own copy of the digest, which must change together with the
    // record.
    the<_player>().s_curent_acc_pass = hash_pass;
    scpGetUserConfirm({.body = "success", .isAcknowledge = true});
    close_window();
}

void gui_edit_account_detail::take_email_reply(const std::optional<Acknowledgement>& answer)
{
    // As with the password, the wait ends first, so a failed change leaves the form usable.
    is_waiting = false;
    scp_destroy_loading_gui();
    if (!answer) return show_error("server_error");
    if (answer->bDone != 1) return show_error(answer->bDone == -1 ? "server_error" : "email_change_error");
    change_current_account([this](AccountRecord& record) { record.identity.email = e_email; });
    // Record and running player are updated together, or the old address would live on in one of
    // them.
    the<_player>().s_curent_acc_email = e_email;
    scpGetUserConfirm({.body = "success", .isAcknowledge = true});
    close_window();
}

void gui_edit_account_detail::on_draw_interface()
{
    draw_backdrop();
    // Panel and texts share the window's openness, so they fade together as it opens and closes.
    const double alpha = openness;
    nine_slice_center(spr::panel, x, y, panel_size.x, panel_size.y, {.alpha = alpha});
    draw_text(x, y + title_y, localizedString(title_of(step)), {.size = 40, .alpha = alpha, .max_width = 680});
    // The phone steps have an empty hint, and looking that up as a text key is avoided.
    if (const std::string_view hint = hint_of(step); !hint.empty())
        draw_text(x, y + hint_y, localizedString(hint),
                  {.size = 26, .colour = colour::faded_ink, .alpha = alpha, .wrap_width = 650});
}

} // namespace wb
