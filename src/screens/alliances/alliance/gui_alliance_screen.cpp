#include "screens/alliances/alliance/gui_alliance_screen.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "art/ui.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "runtime/draw.hpp"
#include "screens/alliances/alliance_records.hpp"
#include "server/http/game_data.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <ctime>
#include <fmt/core.h>

namespace wb {
namespace {

// The members tab, from the frame's top left.
constexpr Vec2 first_row{330, 80};
constexpr Rect card_area{660, 30, 580, 500};
constexpr Vec2 card_avatar{950, 160};
constexpr double avatar_size = 170;
constexpr Vec2 card_level{1030, 225};
constexpr Rect card_name{700, 270, 500, 60};
constexpr Rect card_town{700, 340, 500, 50};
constexpr Rect card_hint{700, 200, 500, 120};

// Round a row's centre.
constexpr Vec2 row_rank{-245, 0};
constexpr Rect row_name{-200, -36, 460, 40};
constexpr Rect row_date{-200, 4, 460, 32};
constexpr double rank_scale = 0.85;

/// Sets the rows and the card off from the frame's paper.
constexpr Colour card_tint = rgb(0xECE6FF);

/// "5/3/2021": day, month and year without leading zeros.
std::string day_of(std::int64_t timestamp)
{
    const std::time_t when = static_cast<std::time_t>(timestamp);
    std::tm day{};
    if (timestamp <= 0 || !localtime_r(&when, &day)) return "-";
    return fmt::format("{}/{}/{}", day.tm_mday, day.tm_mon + 1, day.tm_year + 1900);
}

} // namespace

Rect gui_alliance_screen::in_frame(Rect area) const
{
    return {frame.x + area.x, frame.y + area.y, area.width, area.height};
}

void alliance_profile::on_create()
{
    Super::on_create();
    set_face(spr::panel, 0, size);
    draw_texts = false;
    do_pulse = false;
    cr_mode = Entrance::from_right;
    ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
}

void alliance_profile::on_destroy()
{
    if (auto screen = first<gui_alliance_screen>()) screen->forget(*this);
    Super::on_destroy();
}

void alliance_profile::take(const alliance_member_record& member)
{
    alliance_member_map = member;
    icon_image_index = std::clamp(member.level, 0, spr::alliance_rank.frames - 1);
    is_my_profile = exists<_player>() && member.user.User_ID == the<_player>().iUID;
    last_login = day_of(member.joining_timestamp);
}

void alliance_profile::on_tapped()
{
    if (selected) return;
    if (auto screen = first<gui_alliance_screen>()) screen->select(*this);
}

void alliance_profile::draw_content() const
{
    const std::string& name = alliance_member_map.user.Chat_Name;
    if (name.empty()) return;
    draw_nine_slice(spr::panel, Rect::centred(0, 0, size.x, size.y), {.tint = selected ? colour::yellow : card_tint});
    draw_sprite(spr::alliance_rank, row_rank.x, row_rank.y, {.frame = icon_image_index, .scale = rank_scale});
    draw_label(row_name, name,
               {.size = 30, .colour = colour::ink, .halign = HAlign::left, .max_width = row_name.width});
    draw_label(row_date, localizedString("last_login") + ": " + last_login,
               {.size = 24,
                .colour = selected ? colour::ink : colour::faded_ink,
                .halign = HAlign::left,
                .max_width = row_date.width});
}

void gui_alliance_screen::on_create()
{
    if (count<gui_alliance_screen>() > 1) {
        destroy();
        return;
    }
    Analytics_SendEvent("AllianceScreenOpen");
}

void gui_alliance_screen::on_destroy()
{
    remove_rows();
    Analytics_SendEvent("AllianceScreenClose");
}

void gui_alliance_screen::on_user_event(int event)
{
    switch (event) {
    case rebuild:
        remove_rows();
        got_members = false;
        members.clear();
        if (state == 1 && exists<_player>())
            get_game_data({this, members_answered}, {"alliance", "members", the<_player>().alliance_id});
        // TODO(screens/alliances): the info tab's missions sub-list, level bar, Invite and Edit; the donations tab
        return;
    case members_answered: return build_member_rows();
    case member_selected_event: return;
    }
}

void gui_alliance_screen::remove_rows()
{
    for (const auto& row : std::exchange(member_rows, {})) destroy_instance(row);
    member_selected = false;
}

void gui_alliance_screen::build_member_rows()
{
    remove_rows();
    if (state != 1) return;
    if (!got_members) {
        std::string text = localizedString("problem_getting_data_form_server");
        const std::string what = localizedString("members");
        std::string lower;
        for (char c : what) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (const auto at = text.find("&&var&&"); at != std::string::npos) text.replace(at, 7, lower);
        show_info_dialog("", text, depth - 5);
        return;
    }
    for (const ReplyValue& record : members) {
        if (!record.is_object() || !record["user"].is_object()) continue;
        const double row_y = frame.y + first_row.y + alliance_profile::pitch * static_cast<double>(member_rows.size());
        const auto row =
            createButtonParented<alliance_profile>(frame.x + first_row.x, row_y, elements_layer(), {this, noone});
        row->order_index = static_cast<int>(member_rows.size());
        row->take(read_alliance_member(record));
        member_rows.push_back(row);
    }
    // TODO(screens/alliances): a scroll bar for more rows than the frame holds, and the creator's promote and kick
}

void gui_alliance_screen::select(alliance_profile& row)
{
    if (exists<gui_alliance_info_dialog>()) return;
    for (const auto& other : member_rows) other->selected = false;
    row.selected = true;
    member_selected = true;
    clean_selected_alliance_member_info = false;
    selected_alliance_member_map = row.alliance_member_map;
    user_event(member_selected_event);
}

void gui_alliance_screen::forget(const alliance_profile& row)
{
    if (!row.selected) return;
    member_selected = false;
    clean_selected_alliance_member_info = true;
    selected_alliance_member_map = {};
    user_event(member_selected_event);
}

void gui_alliance_screen::on_draw_interface()
{
    if (state == 1) draw_members_tab();
}

void gui_alliance_screen::draw_members_tab() const
{
    const Rect card = in_frame(card_area);
    draw_nine_slice(spr::panel, card, {.tint = card_tint});
    if (member_selected) return draw_member_card();
    draw_label(in_frame(card_hint), localizedString("choose_member"),
               {.size = 30, .colour = colour::faded_ink, .wrap_width = card_hint.width});
}

void gui_alliance_screen::draw_member_card() const
{
    const AllianceUser& member = selected_alliance_member_map.user;
    const Vec2 avatar{frame.x + card_avatar.x, frame.y + card_avatar.y};
    draw_circle(avatar, avatar_size / 2 + 8, colour::white);
    draw_avatar(member.Avatar_Index, avatar, avatar_size);
    const Vec2 level{frame.x + card_level.x, frame.y + card_level.y};
    draw_sprite(spr::level_up_star, level.x, level.y, {.scale = 0.2});
    draw_label(Rect::centred(level.x, level.y + 4, 60, 40), std::to_string(member.Level),
               {.size = 26, .colour = colour::white, .outline = 2});

    const Rect name = in_frame(card_name);
    const int rank = std::clamp(selected_alliance_member_map.level, 0, spr::alliance_rank.frames - 1);
    const Rect drawn = draw_label(name, member.Chat_Name, {.size = 40, .colour = colour::ink, .max_width = 400});
    draw_sprite(spr::alliance_rank, drawn.x - 40, name.y + name.height / 2, {.frame = rank, .scale = rank_scale});
    const Rect town = in_frame(card_town);
    const Rect town_drawn =
        draw_label(town, member.User_Name, {.size = 30, .colour = colour::faded_ink, .max_width = 400});
    draw_sprite(spr::icon_home, town_drawn.x - 30, town.y + town.height / 2, {.scale = 0.3});
    // TODO(screens/alliances): the card's Leave, Gift, Visit and friend buttons
}

} // namespace wb
