/*
 * Shows the game's version, server status and credits, with buttons that open web pages. Creation
 * prepares the text and opens the overlay half a second later; is_open then lets taps on the logo
 * and closing through. A pressed link is stored first and opened by a delayed event. While the
 * administration page exists, link presses, logo taps and the back key are ignored here.
 */
#include "screens/login/gui_front_info.hpp"

#include "accounts/fwd.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/audio.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/input.hpp"
#include "runtime/services.hpp"
#include "screens/login/welcome_style.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/links.hpp"
#include "ui/drawing/panels.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

struct Link {
    std::string_view label;
    std::string_view address; ///< A text key, so that each language can have its own page.
};

// A button's action is its index in this table, so the order decides both the place in the grid
// and the page opened.
constexpr Link links[] = {{"customer_care", "more_link_7"},
                          {"faq", "login_help_link"},
                          {"privacy_policy", "privacy_link"},
                          {"view_tos_text", "view_tos_link"}};

// Round the overlay's centre.
constexpr Rect panel_area = Rect::centred(0, -12, 660, 640);
constexpr Vec2 close_offset{314.5, -315};
constexpr Vec2 partner_logo{-234, -232};
constexpr double partner_logo_radius = 60;
constexpr Vec2 studio_stamp{-234, -77};
constexpr double text_left = -150;
constexpr Vec2 first_link{-149, 82.5};
constexpr Vec2 link_spacing{298, 131};
constexpr Vec2 link_size{261, 96};

constexpr TextStyle upper_style{.size = 26, .halign = HAlign::left, .max_width = 400, .max_height = 130};
constexpr TextStyle credits_style{.size = 24, .halign = HAlign::left, .wrap_width = 430, .max_height = 140};

} // namespace

void gui_front_info::on_create()
{
    image_alpha = 0;
    // The text is put together once, so the server status is the one at creation and does not
    // change while the overlay is up. The first part is taken in English, the status in the
    // learner's language.
    upper_text = fmt::format("{}##{}#{}", localizedString_en("more_text_1"), config_text("root.R1.version"),
                             localizedString(is_online() ? "server_online" : "server_offline"));
    after(0.5s, [this] { open(); });
}

void gui_front_info::on_destroy()
{
    buttons.destroy();
}

void gui_front_info::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return close();
    case link_pressed: return choose_link();
    case open_waiting_link: return follow_link();
    }
}

void gui_front_info::open()
{
    is_open = true;
    tween(image_alpha).to(1).over(open_time).ease(Ease::out_quad);

    const auto add = [this](Vec2 offset, Event event, const ButtonOptions& options) {
        buttons.add(create_welcome_button(position() + offset, elements_layer(), {this, event}, options))
            ->ignore_click_arr = {Target::all<gui_admin_page>()};
    };
    add(close_offset, open_or_close, {.sprite = spr::button_close});
    for (int index = 0; index < std::ssize(links); ++index) {
        const int row = index / 2;
        // Links fill two columns row by row. Index 3 gives column 1 and row 1, and so stands at
        // -149 + 298 = 149 across and 82.5 + 131 = 213.5 down.
        add(first_link + Vec2{link_spacing.x * (index % 2), link_spacing.y * row}, link_pressed,
            {.action = index, .text = localizedString(links[index].label), .frame = tone::blue, .size = link_size});
    }
}

void gui_front_info::close()
{
    // Only the first call after opening gets through; a repeated close, or the back key before the
    // overlay has opened, does nothing.
    if (!std::exchange(is_open, false)) return;
    tween(image_alpha).to(0).over(open_time);
    buttons.dismiss();
    // The object has to last as long as the fade it has just started, hence the same time for
    // both.
    destroy_after(open_time);
}

void gui_front_info::choose_link()
{
    // The action is checked against the table before it is used as an index; with four links, 0 to
    // 3 pass.
    if (exists<gui_admin_page>() || action_id < 0 || action_id >= std::ssize(links)) return;
    link = localizedString(links[action_id].address);
    event_after(1s, open_waiting_link);
}

void gui_front_info::follow_link()
{
    if (link.empty()) return;
    // Taking the link also empties it, so two quick presses open one page: the first event opens
    // the link chosen last, and a second finds nothing and returns.
    open_web_address(std::exchange(link, {}));
    Analytics_SendEvent("SettingLinksExtLinkOpen");
}

void gui_front_info::on_global_release()
{
    if (!is_open || exists<gui_admin_page>() || dialog_is_open()) return;
    // The logo is no button, so the release is measured against a circle round its centre. A
    // release 36 across and 48 down from it is exactly 60 away and still counts.
    if (distance(pointer().position, position() + partner_logo) > partner_logo_radius) return;
    fxPlay(snd::click);
    create<gui_admin_page>(screen_centre, depth - 5);
}

void gui_front_info::on_key_release(Key key)
{
    if (key == Key::back && !exists<gui_admin_page>()) close();
}

void gui_front_info::on_draw_interface()
{
    // The dimming follows the fade, at 0.375 when image_alpha is 0.5 and 0.75 when fully open. It
    // is drawn before the local placement begins, as it belongs to the whole view and not to the
    // panel.
    scp_fade_back(0.75 * image_alpha);
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_sprite(spr::welcome_partner_logo, partner_logo.x, partner_logo.y, {.scale = 0.3});
    draw_sprite(spr::welcome_studio_stamp, studio_stamp.x, studio_stamp.y, {.scale = 0.5});
    draw_text(text_left, partner_logo.y, upper_text, upper_style);
    draw_text(text_left, studio_stamp.y, localizedString("dev"), credits_style);
}

} // namespace wb
