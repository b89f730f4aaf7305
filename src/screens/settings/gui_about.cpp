/*
 * Shows the about panel as a timed sequence of events. on_create places it above the screen and
 * schedules its descent, then its controls, which are separate buttons at the resting place and
 * not part of the panel's drawing. Closing runs the other way: leave marks the panel as closing,
 * take_away sends panel and buttons off, and a delayed callback creates the account-select panel
 * again at the remembered place. The closing flag keeps late events from adding buttons and a
 * second close from running.
 */
#include "screens/settings/gui_about.hpp"

#include "art/kit.hpp"
#include "art/logo.hpp"
#include "art/welcome.hpp"
#include "core/layers.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/values.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/welcome_style.hpp"
#include "screens/settings/fwd.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/links.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <array>

namespace wb {
namespace {

constexpr Seconds slide_time = 0.65s;
// The descent ends at 1.25 + 0.65 = 1.9 s, just before the controls come at 2 s. Lengthening the
// slide or the wait means moving controls_at too.
constexpr Seconds comes_down_at = 1.25s;
constexpr Seconds controls_at = 2s;
// Longer than both the slide and panel_back_after, so the panel is off the screen and the
// account-select panel is due back before this one is destroyed.
constexpr Seconds gone_after = 0.7s;
constexpr Seconds panel_back_after = 0.65s;

constexpr Vec2 panel_size{800, 600};
/// The panel stands wholly on the screen, whichever side the account-select panel stood.
constexpr double edge_margin = 20;
constexpr Colour haze = rgb(0xC4E6FF);

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, panel_size.x, panel_size.y);
constexpr Vec2 partner_logo{-268, -118};
constexpr double partner_logo_scale = 0.3;
constexpr double text_left = -170;
constexpr double copyright_row = -190;
constexpr double developer_row = -112;
constexpr double version_row = -30;
constexpr double status_row = 14;
constexpr Vec2 care_place{-150, 118};
constexpr Vec2 back_place{150, 118};
constexpr Vec2 wide_button{270, 82};
constexpr double links_row = 228;
constexpr double links_pitch = 250;

constexpr TextStyle copyright_style{.size = 24, .halign = HAlign::left, .wrap_width = 530, .max_height = 70};
constexpr TextStyle developer_style{
    .size = 24, .colour = colour::faded_ink, .halign = HAlign::left, .wrap_width = 530, .max_height = 84};
constexpr TextStyle version_style{.size = 30, .halign = HAlign::left, .max_width = 530};
constexpr TextStyle status_style{.size = 24, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = 530};

struct AboutLink {
    std::string_view label;
    std::string_view address; ///< A text key: each language may name its own page.
};

constexpr std::array<AboutLink, 3> page_links{{
    {"faq", "login_help_link"},
    {"privacy_policy", "privacy_link"},
    {"view_tos_text", "view_tos_link"},
}};
constexpr AboutLink care_link{"customer_care", "more_link_7"};

std::string link_text(std::string_view key)
{
    // A missing key gives an empty address instead of a lookup, and spaces round the translated
    // text are cut off.
    return has_localized_string(key) ? trimmed(localizedString(key)) : std::string();
}

} // namespace

void gui_about::on_create()
{
    image_alpha = 0;
    // Taken before x is clamped and y is flipped, so the account-select panel returns to its own
    // place and not to this panel's.
    return_to = position();
    // Half the width plus the margin is 420, so x stays between 420 and 860; a panel opened at 300
    // moves to 420.
    x = std::clamp(x, panel_size.x / 2 + edge_margin, 1280 - panel_size.x / 2 - edge_margin);
    end_y = y;
    // Mirrored above the top edge: a resting centre of 340 starts at -340, with the panel's lower
    // edge at -40.
    y = -y;
    server_status = localizedString(is_online() ? "server_online" : "server_offline");
    // Not logged while the settings window is there.
    if (!exists<gui_new_settings>()) Analytics_SendEvent("ShowAbout", true);
    event_after(comes_down_at, show);
    event_after(controls_at, build_widgets);
}

void gui_about::on_destroy()
{
    // Removes the buttons outright, so none stays behind if the panel is destroyed without going
    // through leave.
    links.destroy();
    destroy_instance(cancel);
}

void gui_about::on_user_event(int event)
{
    switch (event) {
    case show: return come_down();
    case build_widgets: add_links(); return user_event(finish_widgets);
    case finish_widgets:
        add_back_and_care();
        is_done = true;
        return;
    case close: return leave();
    case remove: return take_away();
    }
}

void gui_about::come_down()
{
    tween(y).to(end_y).over(slide_time).ease(Ease::out_sine);
    tween(image_alpha).to(1).over(slide_time).ease(Ease::out_sine);
}

void gui_about::add_links()
{
    // The event for the controls may still be pending when closing begins; without this test,
    // buttons would appear beside a departing panel.
    if (closing) return;
    for (std::size_t index = 0; index < page_links.size(); ++index) {
        const AboutLink& link = page_links[index];
        // Indices 0, 1 and 2 give -250, 0 and 250, which centres the row for exactly three links.
        const double offset = links_pitch * (static_cast<double>(index) - 1);
        // Measured from end_y, where the panel rests, because y itself moves during the slide.
        links.add(createButtonLink(x + offset, end_y + links_row, elements_layer(), link_text(link.address), false,
                                   {.text = localizedString(link.label), .text_size = 26}));
    }
}

void gui_about::add_back_and_care()
{
    if (closing) return;
    const Vec2 place{x, end_y};
    links.add(createButtonLink<btn_link_custom_spr>(
        place.x + care_place.x, place.y + care_place.y, elements_layer(), link_text(care_link.address), true,
        {.text = localizedString(care_link.label), .frame = tone::blue, .size = wide_button, .icon = spr::glyph_info}));
    cancel = create_welcome_button(
        place + back_place, elements_layer(), {this, close},
        {.text = localizedString("back"), .frame = tone::green, .size = wide_button, .icon = spr::glyph_back});
}

void gui_about::leave()
{
    // A second close stops here; otherwise it would create a second account-select panel.
    if (std::exchange(closing, true)) return;
    perform_event<_girls>(guides_event::dismiss_all);
    user_event(remove);
    // The place is copied into the callback, which therefore reads nothing from this object.
    after(panel_back_after, [place = return_to] { create<gui_welcome>(place.x, place.y, layer_gui_elements); });
}

void gui_about::take_away()
{
    tween(y).to(-end_y).over(slide_time).ease(Ease::in_sine);
    dismiss_button(cancel);
    links.dismiss();
    destroy_after(gone_after);
}

void gui_about::on_key_release(Key key)
{
    // The back key does nothing until the controls are there, nor once closing has begun.
    if (key != Key::back || !is_done || closing) return;
    user_event(close);
}

void gui_about::on_draw_interface()
{
    // The front door's view stays behind the panel, as the account-select panel showed it.
    draw_sprite(spr::welcome_backdrop, 0, 0);
    scp_fade_back(0.4, haze);
    // The backdrop and haze above are drawn in screen coordinates; from here on, places are
    // measured round the panel's centre and move with it.
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("about"));
    const _meta& meta = the<_meta>();
    draw_sprite(spr::welcome_partner_logo, partner_logo.x, partner_logo.y, {.scale = partner_logo_scale});
    draw_text(text_left, copyright_row, localizedString("copy"), copyright_style);
    draw_text(text_left, developer_row, localizedString("dev"), developer_style);
    draw_text(text_left, version_row, meta.s_version, version_style);
    draw_text(text_left, status_row, server_status, status_style);
}

} // namespace wb
