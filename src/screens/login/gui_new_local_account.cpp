/*
 * Collects two names and an avatar for a new profile and sends them on along one of four ways:
 * guest, e-mail, Facebook or Google. on_create times the slide-in and then the widgets, and
 * add_boxes fills the boxes from the _login controller. Each way calls hand_over_names, which
 * checks the names, resets the controller and stores them there; a way may set its own controller
 * fields only after that. Then the panel closes and sends the guides away, and a controller or the
 * next panel takes over.
 */
#include "screens/login/gui_new_local_account.hpp"

#include "accounts/_Google.hpp"
#include "accounts/_facebook.hpp"
#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/_mgc.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/platform.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/services.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/profile_names.hpp"
#include "screens/login/sign_up_parts.hpp"
#include "screens/login/welcome_style.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

constexpr Seconds slide_time = 0.65s;
constexpr Seconds slide_in_at = 1.25s;
// The slide starts at 1.25 s and lasts 0.65 s, so it ends at 1.9 s and the widgets appear on a
// panel at rest. Keep this above the sum of the other two.
constexpr Seconds widgets_at = 2s;
constexpr Seconds next_panel_after = 1s;

// Round the panel's centre; it has the e-mail account panel's place and size, so that the guide who greets it covers
// none of it. The names stand one under the other, each under its caption.
constexpr double name_caption_y = -88;
// Captions stand at -88 and 2 and their boxes 44 lower, at -44 and 46, which keeps the second box
// clear of the avatar caption at 94.
constexpr double name_step = 90;
constexpr double caption_to_box = 44;
constexpr Vec2 box_size{540, 58};
constexpr double avatar_caption_y = 94;
constexpr double avatar_y = 156;
constexpr double avatar_step = 96;
constexpr int avatar_count = 6;

constexpr TextStyle caption_style{.size = 26, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = 540};

/// The guest of the device, named in the refusal of a second one.
std::string guest_refusal(int guest_index)
{
    const AccountRecord guest = account_record(guest_index);
    std::string body = localizedString("cant_create_guest_account");
    // An empty name is replaced by a localised text of its own, so the sentence has no gap.
    body = replace_all(body, "&&MAJOR&&",
                       guest.profile.chat.empty() ? localizedString("cant_read_major_name") : guest.profile.chat);
    return replace_all(body, "&&CITY&&",
                       guest.profile.city.empty() ? localizedString("cant_read_city_name") : guest.profile.city);
}

} // namespace

void gui_new_local_account::on_create()
{
    if (count<gui_new_local_account>() > 1) return destroy();
    Super::on_create();
    open_time = slide_time;
    // move_to comes before set_transition, which takes x and the mirrored -y of the new place as
    // the point to slide away to.
    move_to(account_panel_place);
    set_transition({.closed_at = Vec2{x, -y}, .ease = Ease::out_sine, .linger = 0.05s});
    Analytics_SendEvent("ShowCreateLocalAccount", true);
    event_after(slide_in_at, open_or_close);
    event_after(widgets_at, build_widgets);
}

void gui_new_local_account::on_destroy()
{
    destroy_instance(pchat);
    destroy_instance(pcity);
    Super::on_destroy();
}

void gui_new_local_account::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return open_window();
    case build_widgets: return add_boxes();
    case build_buttons: return add_buttons();
    case create_guest: return make_guest();
    case create_facebook: return make_facebook();
    case continue_by_email: return go_to_email();
    case cancel: return give_up();
    case leave: return close_window();
    case create_google: return make_google();
    }
}

/// The names typed before the e-mail panel are in the login controller still, so they come back with the panel.
void gui_new_local_account::add_boxes()
{
    // pchat shows that the widgets are there already; closed catches a timer that fires after the
    // panel has begun to close.
    if (closed || pchat) return;
    dialog_zavu_or_dove_play(dialog_login_names);
    const _login& login = the<_login>();
    const auto add_box = [this](const Type& type, int row, const std::string& text) {
        auto box = Ref<p_btn_text_box>(
            create(type, x, y + name_caption_y + row * name_step + caption_to_box, elements_layer() - 1).id());
        box->inset_w = box_size.x;
        box->inset_h = box_size.y;
        if (!text.empty()) box->text = text;
        return widgets.add(box);
    };
    pchat = add_box(type_of<tb_player_chat>(), 0, login.username);
    pcity = add_box(type_of<tb_player_city>(), 1, login.city_name);
    selected_id = login.avatar_id;
    add_avatars();
    add_buttons();
}

void gui_new_local_account::add_avatars()
{
    // Centres the row: with six avatars 96 apart, the first stands at -96 * 5 / 2 = -240 and the
    // last at 240.
    const double first = -avatar_step * (avatar_count - 1) / 2;
    for (int avatar = 0; avatar < avatar_count; ++avatar)
        widgets
            .add(createButtonTargeted<btn_avatar>(x + first + avatar * avatar_step, y + avatar_y, elements_layer(),
                                                  {this, avatar_chosen}))
            ->iLocalIconIndex = avatar;
}

/// Offline only a guest can be made; Facebook and Google only where the device has them.
void gui_new_local_account::add_buttons()
{
    // Read once, when the row is built; make_guest asks again, because the connection may have
    // changed by the time of the press.
    const bool online = is_server_reachable();
    const SocialSignIn& social = platform().social;
    const PanelChoice choices[] = {
        {true, cancel, "cancel", tone::red, {}},
        {true, create_guest, "create_guest", tone::green, {}},
        {online, continue_by_email, "create_email", tone::blue, spr::welcome_email},
        {online && social.facebook->available(), create_facebook, "create_fb", tone::blue, spr::welcome_facebook},
        {online && social.google->available(), create_google, "", tone::red, spr::welcome_google},
    };
    // Kept because the back key gives up only while this button exists.
    b_cancel = add_choice_row(*this, widgets, choices, {}, cancel);
}

bool gui_new_local_account::hand_over_names(bool for_google)
{
    const std::string mayor = pchat ? pchat->text : "";
    const std::string town = pcity ? pcity->text : "";
    // On a refusal the controller is left as it was and the panel stays open, so a caller has to
    // stop at false.
    if (const std::string_view refusal = new_profile_name_refusal(mayor, town, for_google); !refusal.empty()) {
        scpGetUserConfirm({.title = "error", .body = std::string(refusal), .isAcknowledge = true});
        return false;
    }
    _login& login = the<_login>();
    // The reset comes before the names are written, so that it clears an earlier try and not what
    // is stored here.
    login.user_event(_login::reset);
    login.username = mayor;
    login.city_name = town;
    login.avatar_id = selected_id;
    return true;
}

/// The controller gives a guest a secret of its own, which no one types.
void gui_new_local_account::make_guest()
{
    if (closed) return;
    // A device that already has a guest gets no second one. This is tested before hand_over_names,
    // so that the refusal does not reset the controller.
    if (const int guest = scp_get_guest_account_id(); guest != no_account) {
        scpGetUserConfirm({.title = "error_short", .body = guest_refusal(guest), .isAcknowledge = true});
        return;
    }
    if (!hand_over_names(false)) return;
    _login& login = the<_login>();
    login.iUID = 0;
    login.make_guest_account = login.new_user = login.give_starting_funds = login.login_after_create = true;
    close_and_send_guides_away();
    // Without the server the controller gets add_device_record with both offline flags set; with
    // it, create_account. The flags are set before the event that acts on them.
    if (!is_server_reachable()) {
        login.make_offline_account = login.login_offline = true;
        return login.user_event(_login::add_device_record);
    }
    login.show_first_welcome = true;
    login.user_event(_login::create_account);
}

void gui_new_local_account::make_facebook()
{
    if (closed || !hand_over_names(false)) return;
    the<_login>().give_starting_funds = true;
    close_and_send_guides_away();
    perform_event<_facebook>(facebook_event::create_account);
}

void gui_new_local_account::go_to_email()
{
    if (closed || !hand_over_names(false)) return;
    close_and_send_guides_away();
    const Vec2 place = position();
    // The timer belongs to _mgc and the lambda holds a copy of the place instead of this, because
    // the panel may be gone when the second is up.
    the<_mgc>().after(next_panel_after,
                      [place] { create<gui_new_unap_account>(place.x, place.y, layer_gui_elements); });
}

void gui_new_local_account::make_google()
{
    if (closed || !hand_over_names(true)) return;
    // From here on_key_release ignores the back key, so give_up cannot reset the controller during
    // the Google sign-in.
    login_google = true;
    close_and_send_guides_away();
    _Google& google = the<_Google>();
    google.login_type = _Google::make_account;
    google.upgrade_account = false;
    google.caller_obj_name = &type_of<gui_new_local_account>();
    google.caller_pos = position();
    google.caller_layer = layer_gui_elements;
    google.user_event(_Google::sign_in);
}

void gui_new_local_account::give_up()
{
    if (closed) return;
    // Giving up drops the unfinished profile and signs out of Facebook, then brings the welcome
    // panel a second later; that lambda captures nothing, so it does not need this panel.
    the<_login>().user_event(_login::reset);
    perform_event<_facebook>(facebook_event::sign_out);
    close_and_send_guides_away();
    the<_mgc>().after(next_panel_after,
                      [] { create<gui_welcome>(hosted_panel_centre.x, screen_centre.y + 10, layer_gui_elements); });
}

void gui_new_local_account::close_and_send_guides_away()
{
    send_guides_away();
    close_window();
}

void gui_new_local_account::on_key_release(Key key)
{
    if (key != Key::back || closed || login_google || keyboard().is_visible() || dialog_is_open()) return;
    if (b_cancel) give_up();
}

void gui_new_local_account::on_closing()
{
    // The refs are emptied as well, so on_destroy finds no box left, the captions go back to their
    // plain text, and without b_cancel the back key does nothing.
    destroy_instance(std::exchange(pchat, {}));
    destroy_instance(std::exchange(pcity, {}));
    b_cancel = {};
}

Rect gui_new_local_account::title_area() const
{
    // The key has to be the one that on_draw_interface draws, or the area would belong to another
    // title.
    return account_panel_title(*this, "create_profile");
}

void gui_new_local_account::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_titled_panel(account_panel_area, localizedString("create_profile"));
    // A letter that its box does not take is not dropped without a word.
    const auto caption = [](double y, const Ref<p_btn_text_box>& box, const char* key) {
        // There is no box before add_boxes and after closing; the plain caption is drawn then.
        const bool refused = box && box->refused_letter;
        TextStyle style = caption_style;
        if (refused) style.colour = colour::red;
        draw_text(-box_size.x / 2, y, localizedString(refused ? "name_letter_not_drawn" : key), style);
    };
    caption(name_caption_y, pchat, "chat_name");
    caption(name_caption_y + name_step, pcity, "city_name");
    draw_text(-box_size.x / 2, avatar_caption_y, localizedString("avatar"), caption_style);
}

} // namespace wb
