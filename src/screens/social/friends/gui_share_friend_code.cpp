/*
 * Shows a small panel from which the player's friend code is sent on in a share message. on_create
 * copies the code the player holds, asks the server when the code or its link is lacking, and
 * starts the build event. build_buttons repeats that event on a timer until the window has a code,
 * and only then makes the channel buttons. A press returns through the action event to run_action,
 * which shares or closes.
 */
#include "screens/social/friends/gui_share_friend_code.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/draw.hpp"
#include "runtime/values.hpp"
#include "screens/social/profile/profile.hpp"
#include "screens/social/profile/sharing.hpp"
#include "screens/social/social_state.hpp"
#include "server/http/requests.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/effects/overlays.hpp"

namespace wb {
namespace {

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 800, 350);
constexpr Rect title_area = Rect::centred(0, -175, 380, 72);
// The panel reaches 400 to each side of its centre and 175 up and down, so this lies 20 inside the
// right edge and 15 below the top one.
constexpr Vec2 close_offset{380, -160};
constexpr double button_width = 100;
constexpr double button_gap = 40;
constexpr Seconds retry = 0.5s;

struct Channel {
    gui_share_friend_code::Action action;
    int icon;
    const char* label;
};

/// What a desktop can do: post from a web page, or copy the message for an e-mail or a text message. It has no
/// messenger and no social sign-in, so it does not offer them.
constexpr Channel channels[] = {{gui_share_friend_code::twitter, social_icon::twitter, "share_post"},
                                {gui_share_friend_code::email, social_icon::email, "share_email"},
                                {gui_share_friend_code::sms, social_icon::sms, "share_sms"}};

} // namespace

void gui_share_friend_code::on_create()
{
    // A second window ends here, before it has made an overlay or sent a request.
    if (count<gui_share_friend_code>() > 1) return destroy();
    Super::on_create();
    set_transition({.grow = true});
    overlay = create<obj_ui_black>(screen_centre, depth + 1);
    overlay->parent = this;
    s_friend_code = the<_player>().s_friend_code;
    // The link comes only with the code. A code that did not come leaves the player's.
    const auto take_answer = [this](const std::optional<FriendCodeAnswer>& answer) {
        if (!answer) return;
        s_friend_code = answer->s_friend_code;
        if (!answer->fc_share_link.empty())
            the<_player>().feature_state<FriendCodeLink>().fc_share_link = answer->fc_share_link;
    };
    // Either gap is enough to ask. With a code but no link the buttons appear at once, and the
    // link is stored when it comes; run_action reads it only at the press.
    if (s_friend_code.empty() || the<_player>().feature_state<FriendCodeLink>().fc_share_link.empty())
        scp_http_request(on_answer<FriendCodeAnswer>(self(), take_answer), "getFriendCode.php",
                         {{"id", std::to_string(the<_player>().iUID)}});
    open_window();
    user_event(build);
}

void gui_share_friend_code::on_destroy()
{
    destroy_instance(overlay);
    destroy_instance(close_button);
    Super::on_destroy();
    scp_player_profile_enable_buttons(true);
}

void gui_share_friend_code::on_user_event(int event)
{
    switch (event) {
    case build: return build_buttons();
    case action: return run_action();
    default: return Super::on_user_event(event);
    }
}

void gui_share_friend_code::on_key_release(Key key)
{
    if (key != Key::back || !takes_back_key(*this)) return;
    // The button goes before the closing starts, and the emptied ref leaves on_destroy nothing to
    // destroy a second time.
    destroy_instance(std::exchange(close_button, {}));
    close_window();
}

std::string gui_share_friend_code::own_code() const
{
    return to_upper(s_friend_code);
}

void gui_share_friend_code::build_buttons()
{
    // This method runs again at each retry, and the close button is there from the first run;
    // without the test every retry would add another.
    if (!close_button)
        close_button = createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, depth - 1,
                                                                {this, action}, {.action = close});
    if (s_friend_code.empty()) {
        loading = true;
        // Nothing asks the server again here: the timer only looks whether on_create's answer has
        // filled s_friend_code. Until then the panel shows the loading text and can still be
        // closed.
        after(retry, [this] { user_event(build); });
        return;
    }
    loading = false;
    // Three buttons of 100 with two gaps of 40 span 380, so the offsets come to -190 + 50 = -140,
    // then 0 and 140. on_draw_interface repeats this sum for the labels, and both must change
    // together.
    const double span = std::size(channels) * button_width + (std::size(channels) - 1) * button_gap;
    for (std::size_t index = 0; index < std::size(channels); ++index) {
        const double offset = -span / 2 + button_width / 2 + static_cast<double>(index) * (button_width + button_gap);
        const auto button =
            widgets.add(createButtonTargeted<btn_icon_center>(x + offset, y + 10, depth - 1, {this, action},
                                                              {.action = channels[index].action,
                                                               .sprite = spr::button_round,
                                                               .frame = tone::blue,
                                                               .icon = spr::social_icon}));
        button->icon_subimg = channels[index].icon;
    }
}

void gui_share_friend_code::run_action()
{
    const auto target = [this]() -> std::optional<ShareTarget> {
        switch (action_id) {
        case facebook: return ShareTarget::facebook;
        case twitter: return ShareTarget::twitter;
        case email: return ShareTarget::email;
        case sms: return ShareTarget::sms;
        case whatsapp: return ShareTarget::whatsapp;
        default: return std::nullopt;
        }
    }();
    // An action that names no target, close among them, ends the window; a share leaves it open.
    if (!target) return destroy();
    const std::string link = the<_player>().feature_state<FriendCodeLink>().fc_share_link;
    share_and_tell(*target, friend_code_invitation(own_code(), link));
}

void gui_share_friend_code::on_draw_interface()
{
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(title_area, localizedString("share"), tone::purple);
    if (loading) {
        draw_label(Rect::centred(0, 20, 600, 60), localizedString("loading_friend_code"),
                   {.size = 30, .colour = colour::faded_ink});
        return;
    }
    // The labels are 130 wide on a pitch of 140, which leaves 10 between neighbours.
    for (std::size_t index = 0; index < std::size(channels); ++index) {
        const double span = std::size(channels) * button_width + (std::size(channels) - 1) * button_gap;
        const double offset = -span / 2 + button_width / 2 + static_cast<double>(index) * (button_width + button_gap);
        draw_label(Rect::centred(offset, 95, 130, 34), localizedString(channels[index].label),
                   {.size = 22, .colour = colour::ink, .max_width = 130});
    }
}

} // namespace wb
