/*
 * Carries one exchange about an observer from question to result. start picks the work by
 * ui_state: a code or a message is first sent to the server, while the other states have their
 * text ready and open at once. Until there is something to show the popup stays closed and draws
 * nothing, and a time-out removes it if no usable reply comes. A confirmed code is sent a second
 * time to make the link, and success makes the portal fetch its list again.
 */
#include "screens/settings/gui_veskaro_popup.hpp"

#include "art/kit.hpp"
#include "art/settings.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/json.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/time.hpp"
#include "runtime/values.hpp"
#include "screens/settings/gui_veskaro_portal.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace wb {
namespace {

// Limits the wait for the code check and for the message detail; the link request does not start
// it.
constexpr Seconds reply_time_out = 5s;
constexpr int marked_read = 2;
// Compared as text, because the reply may carry the status as a string or as a number.
constexpr int accepted = 1;
constexpr double dimming = 0.4;

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 610, 340);
constexpr Rect message_area = Rect::centred(0, -30, 455, 170);
constexpr Vec2 name_place{0, -95};
constexpr Vec2 code_place{0, -45};
constexpr Vec2 magnifier_place{0, -60};
constexpr Vec2 confirm_place{-110, 110};
constexpr Vec2 cancel_place{110, 110};
constexpr Vec2 single_place{0, 110};
constexpr Vec2 button_size{200, 70};

constexpr TextStyle name_style{.size = 34, .colour = colour::blue, .max_width = 520};
constexpr TextStyle code_style{.size = 24, .colour = colour::faded_ink, .max_width = 520};
constexpr TextStyle message_style{.size = 26};

std::string uid_text()
{
    return std::to_string(the<_player>().iUID);
}

} // namespace

void gui_veskaro_popup::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .grow = true, .ease = Ease::out_bounce, .linger = 0s});
    open_time = 0.5s;
    // The wait of one frame lets the creator fill in ui_state and the code or message id before
    // start reads them.
    after(Frames{1}, [this] { start(); });
}

void gui_veskaro_popup::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case run_state: return start();
    case confirm_add: return link_observer();
    }
}

void gui_veskaro_popup::start()
{
    // A check whose answer did not come finds nobody.
    const auto take_check_answer = [this](const std::optional<ObserverCodeAnswer>& answer) {
        // Cancelled first, so that give_up cannot close the popup once its result is on show.
        time_out.cancel();
        take_check(answer.value_or(ObserverCodeAnswer{}));
    };
    // A server that knows no such message leaves it to the time-out, as one that does not answer at all; a detail
    // that did not come has nothing to show.
    const auto take_detail = [this](const std::optional<MessageDetailAnswer>& answer) {
        if (answer && !answer->known) return;
        time_out.cancel();
        std::string detail;
        if (answer) detail = answer->s_detail;
        take_answer(detail);
    };
    switch (ui_state) {
    case check_code:
        // The empty code is tested before the connection, so it gets its own message even when
        // offline.
        http_callback = awaits_check;
        // Nobody has an empty code: there is nothing to ask the server.
        if (trimmed(observer_code).empty()) return show_error("veskaro_type_code");
        if (!is_online()) return show_error("device_offline");
        // Set before the request goes out, so that the answer, however quick, finds a time-out to
        // cancel.
        time_out = after(reply_time_out, [this] { give_up(); });
        // Status 0 only asks who owns the code; link_observer sends the same request with status 1
        // to make the link.
        scp_http_request(on_answer<ObserverCodeAnswer>(self(), take_check_answer), "setTeacherCode.php",
                         {{"id", uid_text()}, {"lcode", observer_code}, {"status", "0"}});
        return;
    case answer:
        Analytics_SendEvent("NotifVeskaroActiveOpened");
        http_callback = awaits_answer;
        time_out = after(reply_time_out, [this] { give_up(); });
        scp_http_request(on_answer<MessageDetailAnswer>(self(), take_detail), "getMessageDetail.php",
                         {{"id", uid_text()}, {"message_id", message_id}});
        return;
    case pending:
    case monitoring:
        // The portal already knows these observers from its list, so no request is needed.
        message = localizedString(ui_state == pending ? "observer_exist_pending" : "observer_exist_monitored");
        add_ok_button();
        return open_window();
    case error: add_ok_button(); return open_window();
    case not_found: return; // Only a check comes to it.
    }
}

void gui_veskaro_popup::take_check(const ObserverCodeAnswer& answer)
{
    // Only 1 counts as found. ui_state then stays at check_code, which draws the name and the code
    // above the question.
    if (answer.bdone == 1) {
        observer_name = answer.observer_name;
        btn_confirm = widgets.add(createButtonTargeted<btn_simple_rect>(
            x + confirm_place.x, y + confirm_place.y, elements_layer(), {this, confirm_add},
            {.text = localizedString("yes"), .frame = tone::green, .size = button_size}));
        btn_close = widgets.add(createButtonTargeted<btn_simple_rect>(
            x + cancel_place.x, y + cancel_place.y, elements_layer(), {this, open_or_close},
            {.text = localizedString("cancel"), .frame = tone::red, .size = button_size * 0.9}));
    } else {
        Analytics_SendEvent("SettingAccountsVeskaroAddNotFound");
        // Changes both what is drawn and which event on_closing sends.
        ui_state = not_found;
        btn_close = widgets.add(createButtonTargeted<btn_simple_rect>(
            x + single_place.x, y + single_place.y, elements_layer(), {this, open_or_close},
            {.text = localizedString("close"), .frame = tone::blue, .size = button_size}));
    }
    // Opened last, when the buttons for the result are in place.
    open_window();
}

void gui_veskaro_popup::link_observer()
{
    // http_callback serves as the lock here: a second press while the link is under way sends
    // nothing.
    if (closed || http_callback == awaits_link) return;
    http_callback = awaits_link;
    Analytics_SendEvent("SettingAccountsVeskaroAddConfirm");
    const auto take_answer = [this](const std::optional<ObserverCodeAnswer>& answer) { take_link(answer); };
    scp_http_request(on_answer<ObserverCodeAnswer>(self(), take_answer), "setTeacherCode.php",
                     {{"id", uid_text()}, {"lcode", observer_code}, {"status", "1"}});
}

void gui_veskaro_popup::take_link(const std::optional<ObserverCodeAnswer>& answer)
{
    time_out.cancel();
    // Without an answer the buttons stay, to try again or to cancel.
    if (!answer) {
        // Any value other than awaits_link releases the lock in link_observer, so the confirm
        // button works again.
        http_callback = awaits_check;
        return;
    }
    if (answer->bdone != 1) {
        // The two buttons of the question must go before show_error adds the single OK button.
        widgets.dismiss();
        btn_confirm = btn_close = {};
        return show_error("observer_link_failed");
    }
    // Makes the portal ask for its list again, so that the new observer can appear in it.
    perform_event<gui_veskaro_portal>(gui_veskaro_portal::fetch_list);
    close_window();
}

void gui_veskaro_popup::take_answer(const std::string& s_detail)
{
    // An empty detail skips the parser and stays a null value, which is no object and so ends in
    // give_up, as does an object without a code.
    const Json detail = s_detail.empty() ? Json() : parse_json(s_detail);
    if (!detail.is_object() || !detail.contains("Code")) return give_up();
    // A string is taken as it is and a number as its digits, so a status of 1 and of "1" both read
    // as "1". Other types read as empty text.
    const auto text = [&detail](const char* key) {
        const Json& value = detail[key];
        return value.is_string() ? value.get<std::string>() : value.is_number() ? value.dump() : std::string();
    };
    observer_code = text("Code");
    observer_name = text("Name");
    // Whatever is not the accepted status is shown as a rejection.
    const bool was_accepted = text("Status") == std::to_string(accepted);
    message = localizedString(was_accepted ? "monitor_request_accepted" : "monitor_request_rejected");
    add_ok_button();
    // Sent only once the detail could be read, so a message that failed to load is not marked. The
    // empty callback means that no reply is waited for.
    scp_http_request({}, "setMessageStatus.php",
                     {{"id", uid_text()}, {"message_id", message_id}, {"status", std::to_string(marked_read)}});
    open_window();
}

void gui_veskaro_popup::show_error(std::string_view key)
{
    // Set before start runs again, which then goes straight to the error case, adds the button and
    // opens. That case never calls back here, so the loop ends after one round.
    ui_state = error;
    message = localizedString(key);
    start();
}

void gui_veskaro_popup::add_ok_button()
{
    btn_close = widgets.add(createButtonTargeted<btn_simple_rect>(
        x + single_place.x, y + single_place.y, elements_layer(), {this, open_or_close},
        {.text = localizedString("ok"), .frame = tone::green, .size = button_size}));
}

void gui_veskaro_popup::give_up()
{
    // Nothing was shown: it goes as it came.
    if (closed) return destroy();
    close_window();
}

void gui_veskaro_popup::on_closing()
{
    // Each path that shows a result sets btn_close, so an empty one means that there was nothing
    // to count.
    if (!btn_close) return;
    if (ui_state == answer)
        Analytics_SendEvent("NotifVeskaroActiveConfirm");
    else if (ui_state == check_code)
        Analytics_SendEvent("SettingAccountsVeskaroAddCancel");
    else
        Analytics_SendEvent("SettingAccountsVeskaroAddClose");
}

void gui_veskaro_popup::on_step()
{
    Super::on_step();
    // Lets on_key_release leave alone a back key that was meant for a dialog over this popup.
    if (dialog_is_open()) dialog_seen = frame_count();
}

void gui_veskaro_popup::on_key_release(Key key)
{
    // While the keyboard is up the back key belongs to it.
    if (key != Key::back || frame_count() - dialog_seen <= 1 || keyboard().is_visible()) return;
    // Back pressed during the wait for the server drops the popup before it was ever shown.
    if (closed) return give_up();
    close_window();
}

void gui_veskaro_popup::on_draw_interface()
{
    // Draws nothing while waiting, not even the dimming, but goes on drawing while a closing popup
    // shrinks away.
    if (closed && openness <= 0) return;
    scp_fade_back(dimming * image_alpha);
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    switch (ui_state) {
    case check_code:
    case answer:
        draw_text(name_place.x, name_place.y, observer_name, name_style);
        draw_text(code_place.x, code_place.y, observer_code, code_style);
        // An observer's answer has its own sentence; a code check puts the question that the two
        // buttons answer.
        draw_label(Rect::centred(0, 15, 540, 50), ui_state == answer ? message : localizedString("veskaro_confirm"),
                   message_style);
        return;
    case not_found:
        draw_sprite(spr::observer_magnifier, magnifier_place.x, magnifier_place.y);
        draw_text(0, 30, localizedString("veskaro_not_found"), message_style);
        return;
    default: draw_paragraph(message_area, message, message_style); return;
    }
}

} // namespace wb
