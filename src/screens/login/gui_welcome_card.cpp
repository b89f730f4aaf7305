/*
 * Paints the welcome panel in layers at each draw: backdrop, haze, legal line and guide in screen
 * coordinates, then the titled frame and its content relative to the panel's centre. The account
 * count picks either a card for the record in `shown` or a small picture of the backdrop. Drawing
 * changes no panel state, and the message and date are worked out anew each time.
 */
#include "art/guides.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/avatars.hpp"
#include "runtime/draw_text.hpp"
#include "screens/login/gui_welcome.hpp"
#include "server/http/requests.hpp"
#include "ui/drawing/panels.hpp"

#include <fmt/format.h>

// How the account-select panel looks: the shown account as a card, or the picture of a device without accounts, and
// the message of the day below.
namespace wb {
namespace {

constexpr Rect panel_area = Rect::centred(0, 0, 640, 600);
constexpr double prompt_y = -222;
// Spans y from -190 to 110, so the avatar's white ring, from -181 to -19, fits inside with the two
// lines of text at 24 and 70 beneath it.
constexpr Rect card_area = Rect::centred(0, -40, 400, 300);
constexpr Vec2 avatar_place{0, -100};
constexpr double avatar_diameter = 150;
constexpr Rect message_area = Rect::centred(0, 250, 580, 76);

constexpr Colour haze = rgb(0xC4E6FF);
constexpr TextStyle legal_style{.size = 20, .colour = colour::white, .max_width = 406, .outline = 3};

// Zavu, where the front door has her.
constexpr Vec2 zavu_place{292, 378};
constexpr Vec2 speech_box_place{192, 650};
constexpr Vec2 speech_box_size{786, 140};
constexpr std::string_view welcome_lines[] = {"zavu_login", "zavu_login_1", "zavu_login_2"};
constexpr TextStyle dialogue_style{.size = 32, .halign = HAlign::left, .wrap_width = 514, .max_height = 104};

constexpr TextStyle prompt_style{.size = 30, .max_width = 560}; ///< As wide as the message card below.
constexpr TextStyle mayor_style{.size = 42, .max_width = 380, .literal = true};
constexpr TextStyle town_style{.size = 28, .colour = colour::faded_ink, .max_width = 380, .literal = true};
constexpr TextStyle level_style{.size = 24, .colour = colour::white, .outline = 2};
constexpr TextStyle message_style{.size = 22, .wrap_width = 430, .max_height = 52};
constexpr TextStyle date_style{.size = 18, .colour = colour::faded_ink, .halign = HAlign::right};

} // namespace

// Relative to the panel's centre, as `draw_card` uses it, not a screen position.
Vec2 gui_welcome::avatar_centre() const
{
    return avatar_place;
}

std::string gui_welcome::message_of_the_day() const
{
    std::string message = has_localized_string("motd") ? localizedString("motd") : "";
    if (global().lang == "bn") message = replace_all(message, "&& &", "");
    // A message is replaced by "player_offline" when the server is out of reach or the text
    // contains "error". Without a message the next step picks "server_online" or "server_offline".
    if (!message.empty() && (message.find("error") != std::string::npos || !is_server_reachable()))
        message = localizedString("player_offline");
    if (message.empty()) message = localizedString(is_server_reachable() ? "server_online" : "server_offline");
    return message;
}

void gui_welcome::on_draw_interface()
{
    // The front door's view, as the terminal shows it.
    draw_sprite(spr::welcome_backdrop, 0, 0);
    // Comes after the backdrop and before the guide, so it veils the picture but not her.
    scp_fade_back(0.4, haze);
    draw_text(x, 688, localizedString("copy"), legal_style);
    draw_guide();
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("welcome"));
    if (i_acc_count > 0)
        draw_card();
    else
        draw_without_accounts();
    draw_message();
}

void gui_welcome::draw_guide() const
{
    if (guide_alpha <= 0 || guide_line < 0) return;
    const Placed faded({.alpha = guide_alpha});
    draw_sprite(spr::guide_zavu, zavu_place.x, zavu_place.y, {.frame = guide_pose::waving, .scale = 1.25});
    // The box spans x from 192 - 393 = -201 to 585, its left end off the screen; text from 30 that
    // wraps at 514 ends by 544, inside it.
    nine_slice_center(spr::welcome_speech_box, speech_box_place.x, speech_box_place.y, speech_box_size.x,
                      speech_box_size.y);
    draw_text(30, 643, localizedString(welcome_lines[std::min<std::size_t>(guide_line, 2)]), dialogue_style);
}

void gui_welcome::draw_card() const
{
    draw_text(0, prompt_y, localizedString("select_account"), prompt_style);
    draw_nine_slice(spr::card, card_area, {.frame = tone::blue});
    draw_sunray(avatar_place, 0.45, 0.6);
    draw_circle(avatar_place, avatar_diameter / 2 + 6, colour::white);
    draw_avatar(shown.profile.avatar, avatar_place, avatar_diameter);
    if (shown.standing.is_online) {
        // At (56, -46), about 78 from the avatar's centre, the badge sits on the white ring
        // between radii 75 and 81.
        const Vec2 badge{avatar_place.x + 56, avatar_place.y + 54};
        draw_circle(badge, 22, colour::white);
        draw_circle(badge, 18, rgb(0x4CC764));
        draw_sprite(spr::glyph_check, badge.x, badge.y, {.scale = 0.32});
    }
    const Vec2 star{avatar_place.x - 62, avatar_place.y - 52};
    draw_sprite(spr::icon_star, star.x, star.y, {.scale = 0.5});
    draw_text(star.x, star.y + 3, std::to_string(shown.profile.level), level_style);
    draw_text(0, 24, shown.profile.chat, mayor_style);
    draw_text(0, 70, shown.profile.city, town_style);
}

void gui_welcome::draw_without_accounts() const
{
    draw_text(0, prompt_y, localizedString("no_accounts"), prompt_style);
    // The front door's own view, small and framed, with its top-left corner as its origin.
    constexpr double scale = 0.25;
    constexpr Vec2 size{1280 * scale, 720 * scale};
    constexpr Vec2 centre{0, -100};
    draw_nine_slice(spr::card, Rect::centred(centre.x, centre.y, size.x + 16, size.y + 16), {.frame = tone::white});
    // The picture is 320 by 180, so its corner is at (-160, -190), and the card, 16 larger each
    // way, leaves a border of 8.
    draw_sprite(spr::welcome_backdrop, centre.x - size.x / 2, centre.y - size.y / 2, {.scale = scale});
}

void gui_welcome::draw_message() const
{
    draw_nine_slice(spr::card, message_area, {.frame = tone::paper});
    // Centred at -50 and wrapped at 430, the text ends by 165; the date, right-aligned at 270, has
    // the 105 beyond it.
    draw_text(message_area.centre().x - 50, message_area.centre().y, message_of_the_day(), message_style);
    const DateTime today = date_timestamp(unix_time(), false);
    draw_text(message_area.right() - 20, message_area.centre().y,
              fmt::format("{}-{:02}-{:02}", today.year, today.month, today.day), date_style);
}

} // namespace wb
