/*
 * Shows a panel with a button for each channel and sends the opener's text by the one tapped.
 * on_create waits a frame so that the opener can fill in the texts, and on_opened adds the buttons
 * once the panel is open. A tap raises `share`, and send() looks up the button's action in
 * `channels`. Buttons, labels and spacing all come from that table, so they stay in step.
 */
#include "screens/social/profile/gui_share.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/values.hpp"
#include "screens/social/profile/sharing.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <cctype>

namespace wb {
namespace {

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 778, 459);
constexpr Rect title_area = Rect::centred(0, -230 + 50, 380, 72);
constexpr Vec2 close_offset{370, -210};
constexpr double button_width = 100;
constexpr double button_gap = 50;

struct Channel {
    gui_share::Target target;
    ShareTarget way;
    int icon;
    const char* label;
};

/// What a desktop can do: post from a web page, or copy the message for an e-mail or a text message. It has no
/// messenger and no social sign-in, so it does not offer them.
constexpr Channel channels[] = {{gui_share::twitter, ShareTarget::twitter, social_icon::twitter, "share_post"},
                                {gui_share::email, ShareTarget::email, social_icon::email, "share_email"},
                                {gui_share::sms, ShareTarget::sms, social_icon::sms, "share_sms"}};

double channel_offset(std::size_t index)
{
    // Three channels span 3 * 100 + 2 * 50 = 400, which puts the centres at -150, 0 and 150 from
    // the middle of the panel.
    const double span = std::size(channels) * button_width + (std::size(channels) - 1) * button_gap;
    return -span / 2 + button_width / 2 + static_cast<double>(index) * (button_width + button_gap);
}

} // namespace

std::string level_for_sharing(const std::string& level_name, const std::string& language)
{
    // The empty check has to precede front(), which is undefined on an empty string.
    if (language != "en" || level_name.empty()) return level_name;
    // tolower is undefined for negative values other than EOF, and a char from UTF-8 text may be
    // negative, hence the cast.
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(level_name.front())));
    const bool vowel = std::string_view("aeiou").find(first) != std::string_view::npos;
    // A lone S is spoken "ess" and takes "an". "A1 mayor" takes it for its vowel, while a longer
    // word in s gets "a".
    const bool lone_s = level_name.size() == 1 && first == 's';
    return std::string(vowel || lone_s ? "an " : "a ") + level_name;
}

void gui_share::on_create()
{
    // A second window removes itself before it sets anything up, and the first one stays.
    if (count<gui_share>() > 1) return destroy();
    Super::on_create();
    open_time = 0.35s;
    set_transition({.fade = true, .grow = true, .linger = 0s});
    // The opener sets the share texts only after create returns, so opening waits for the next
    // frame.
    after(Frames{1}, [this] { open_window(); });
}

void gui_share::on_destroy()
{
    destroy_instance(close_btn);
    Super::on_destroy();
}

void gui_share::on_user_event(int event)
{
    switch (event) {
    // The close button is not among `widgets`, so it is removed by hand as closing begins.
    case open_or_close: destroy_instance(close_btn); return toggle_window();
    case share: return send();
    }
}

void gui_share::on_key_release(Key key)
{
    // close_btn exists only from on_opened until closing begins, so the back key cannot toggle the
    // window while it is still moving.
    if (key == Key::back && close_btn && takes_back_key(*this)) user_event(open_or_close);
}

void gui_share::on_opened()
{
    close_btn = createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, depth - 1,
                                                         {this, open_or_close});
    for (std::size_t index = 0; index < std::size(channels); ++index) {
        const auto button = widgets.add(createButtonTargeted<btn_icon_center>(x + channel_offset(index), y + 10,
                                                                              depth - 1, {this, share},
                                                                              {.action = channels[index].target,
                                                                               .sprite = spr::button_round,
                                                                               .frame = tone::blue,
                                                                               .icon = spr::social_icon}));
        // The channels share one sprite, and the sub-image picks the icon.
        button->icon_subimg = channels[index].icon;
    }
}

void gui_share::send()
{
    // `action_id` is compared with the Target given to the button in on_opened. A target without a
    // row, such as facebook, matches nothing and sends nothing.
    for (const Channel& channel : channels)
        if (channel.target == action_id)
            return share_and_tell(channel.way, {.body = shared_text(), .subject = share_title});
}

void gui_share::on_draw_interface()
{
    // Drawn before `local` is set up, so the panel's placement does not apply to the dimming.
    if (use_fade_back) scp_fade_back(0.65 * openness);
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(title_area, to_upper(localizedString("share")), tone::purple);
    for (std::size_t index = 0; index < std::size(channels); ++index)
        draw_label(Rect::centred(channel_offset(index), 95, 130, 34), localizedString(channels[index].label),
                   {.size = 22, .max_width = 130});
}

} // namespace wb
