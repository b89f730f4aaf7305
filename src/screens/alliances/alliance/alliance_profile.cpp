/*
 * Draws one member's row in the alliance list and sends the two requests that can be made from it.
 * take() fills the row from a member record and, for an admin viewer, adds the promote and kick
 * buttons. A press comes back as a user event that sends a request, and the answer returns to
 * take_rank_answer or take_kick_answer. Those carry the change on to the list and the screen,
 * which keep their own notion of the member, so a change of rank must reach them as well as the
 * row.
 */
#include "screens/alliances/alliance/alliance_profile.hpp"

#include "art/kit.hpp"
#include "art/ui.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "runtime/draw.hpp"
#include "screens/alliances/alliance/gui_alliance_list.hpp"
#include "screens/alliances/alliance/gui_alliance_screen.hpp"
#include "server/http/game_data.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <ctime>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace wb {
namespace {

// Round a row's centre. The two lines stand a little above the middle, clear of the row's lower lip.
constexpr Vec2 row_rank{-245, 0};
// The name's box ends where the date's begins: a box holds its text's marks, and a Burmese name's medials reached into
// the vowels of the date where the two overlapped.
constexpr Rect row_name{-200, -38, 460, 38};
// The name's box ends at 0 and this one runs from 2 to 32, inside the row's half height of 40.
constexpr Rect row_date{-200, 2, 460, 30};
// Ends at -200 + 330 = 130, short of the promote button's centre at 180; the full box would run on
// to 260, under both buttons.
constexpr Rect row_name_with_buttons{-200, -38, 330, 38};
constexpr double rank_scale = 0.85;
constexpr Vec2 promote_at{180, 0};
constexpr Vec2 kick_at{248, 0};
constexpr double button_scale = 0.62;

/// Sets the rows off from the frame's paper.
constexpr Colour row_tint = rgb(0xECE6FF);

} // namespace

// The day is that of the device's time zone, so one timestamp can read as two different days in
// two places.
std::string day_of(std::int64_t timestamp)
{
    const std::time_t when = static_cast<std::time_t>(timestamp);
    std::tm day{};
    // Zero and negative timestamps never reach localtime_r; it returns null for a time whose year
    // does not fit, and that gives "-" too.
    if (timestamp <= 0 || !localtime_r(&when, &day)) return "-";
    // tm_mon counts from 0 and tm_year from 1900: tm_mon 2 and tm_year 121 print as month 3 of
    // 2021.
    return fmt::format("{}/{}/{}", day.tm_mday, day.tm_mon + 1, day.tm_year + 1900);
}

std::string server_words(const std::string& message)
{
    return message.empty() ? localizedString("alliance_no_answer") : message;
}

void alliance_profile::on_create()
{
    Super::on_create();
    set_face(spr::panel, 0, size);
    draw_texts = false;
    do_pulse = false;
    clicks = true;
    cr_mode = Entrance::from_right;
    ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
}

void alliance_profile::on_destroy()
{
    // The buttons are instances of their own that send their events to this row, so they have to
    // go with it. A row that never had buttons passes empty references here.
    destroy_instance(btn_promote_user);
    destroy_instance(btn_kick_user);
    // The screen may hold this row as the selected one, so it is told while the row still exists.
    // When the screen itself is already gone there is nobody to tell.
    if (auto screen = first<gui_alliance_screen>()) screen->forget(*this);
    Super::on_destroy();
}

void alliance_profile::on_user_event(int event)
{
    switch (event) {
    case promote: return change_rank();
    case kick: return ask_to_leave();
    }
    Super::on_user_event(event);
}

// The row needs its position, depth and list before this call: add_buttons places the buttons from
// them once and does not place them again.
void alliance_profile::take(const alliance_member_record& member, bool viewer_is_admin)
{
    alliance_member_map = member;
    // A level outside the sprite's frames shows the nearest frame, while the record keeps the
    // level as it came.
    icon_image_index = std::clamp(member.level, 0, spr::alliance_rank.frames - 1);
    is_my_profile = exists<_player>() && member.user.User_ID == the<_player>().iUID;
    last_login = day_of(member.joining_timestamp);
    admin = viewer_is_admin;
    // The viewer's own row and the creator's row get no buttons, so neither can be demoted or
    // kicked from here.
    if (admin && !is_my_profile && member.level != alliance_member_record::creator) add_buttons();
}

void alliance_profile::add_buttons()
{
    const auto make = [this](Vec2 at, int event, Sprite icon, int tone) {
        const auto button = createButtonTargeted<btn_icon_center>(
            x + at.x, y + at.y, depth - 1, {this, event},
            {.sprite = spr::button_round, .frame = tone, .icon = icon, .scale = button_scale});
        button->do_pulse = false;
        button->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
        // Handed to the list's scrolling, since the buttons are placed in absolute coordinates and
        // would otherwise stay behind when the row moves.
        if (list) list->scroll(button);
        return button;
    };
    // An existing button is kept, so a second take() makes no duplicates. The arrow and colour
    // given here suit a plain member; show_rank corrects them for an admin.
    if (!btn_promote_user) btn_promote_user = make(promote_at, promote, spr::glyph_up, tone::green);
    if (!btn_kick_user) btn_kick_user = make(kick_at, kick, spr::glyph_cross, tone::red);
    show_rank();
}

/// The arrow points down on an admin's row: the button makes her a member again.
void alliance_profile::show_rank()
{
    // Worked out again from the record, because the rank can change after take() has set the icon.
    icon_image_index = std::clamp(alliance_member_map.level, 0, spr::alliance_rank.frames - 1);
    if (!btn_promote_user) return;
    const bool is_admin = alliance_member_map.level == alliance_member_record::admin;
    btn_promote_user->icon = is_admin ? spr::glyph_down : spr::glyph_up;
    // Not yellow: a selected row is yellow itself.
    btn_promote_user->image_index = is_admin ? tone::purple : tone::green;
}

void alliance_profile::on_tapped()
{
    // A second tap on the selected row does not ask the screen to select it again.
    if (selected) return;
    if (auto screen = first<gui_alliance_screen>()) screen->select(*this);
}

void alliance_profile::change_rank()
{
    // Held until take_rank_answer clears it, so quick taps cannot send an upgrade and a downgrade
    // together.
    if (trying_to_upgrade) return;
    trying_to_upgrade = true;
    // The direction is fixed at sending, since the answer handler needs it to know which rank was
    // asked for. Any level but member asks for a downgrade.
    upgrading = alliance_member_map.level == alliance_member_record::member;
    Analytics_SendEvent(upgrading ? "AllianceScreenMemberUpgradeMember" : "AllianceScreenMemberDowngradeMember");
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
        take_rank_answer(answer.value_or(AllianceChangeAnswer{}));
    };
    set_game_data(
        on_answer<AllianceChangeAnswer>(self(), take_answer),
        {"alliance_member", upgrading ? "upgrade_admin" : "downgrade_admin", alliance_member_map.alliance_member_id});
}

void alliance_profile::ask_to_leave()
{
    Analytics_SendEvent("AllianceScreenMemberKickMember");
    if (trying_to_kick_user) return;
    trying_to_kick_user = true;
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
        take_kick_answer(answer.value_or(AllianceChangeAnswer{}));
    };
    set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer),
                  {"alliance_member", "kick", alliance_member_map.alliance_member_id},
                  Json{{"target_user_id", alliance_member_map.user.User_ID}});
}

void alliance_profile::take_rank_answer(const AllianceChangeAnswer& answer)
{
    // Cleared before success is looked at, so that a refusal or a lost answer leaves the button
    // usable.
    trying_to_upgrade = false;
    show_info_dialog(localizedString("alliance"), server_words(answer.message), depth - 10);
    if (!answer.success) return;
    // The rank that was asked for stands in when the answer brings no usable record.
    alliance_member_map.level = upgrading ? alliance_member_record::admin : alliance_member_record::member;
    if (answer.updated_alliance_member_map.is_object()) {
        const alliance_member_record updated = read_alliance_member(answer.updated_alliance_member_map);
        // The server's record replaces the whole row's record just when it is about the same
        // member; otherwise the rank set above stays.
        if (updated.alliance_member_id == alliance_member_map.alliance_member_id) alliance_member_map = updated;
    }
    if (list) list->replace_member(alliance_member_map);
    // The screen keeps the selected member's rank separately, so it changes with this row only
    // while this row is the selected one.
    if (auto screen = first<gui_alliance_screen>(); screen && selected)
        screen->selected_alliance_member_rank = alliance_member_map.level;
    show_rank();
}

void alliance_profile::take_kick_answer(const AllianceChangeAnswer& answer)
{
    trying_to_kick_user = false;
    show_info_dialog(localizedString("alliance"), server_words(answer.message), depth - 10);
    if (!answer.success) return;
    // The list lets go of the row before it is destroyed; destroy() then leads to on_destroy,
    // which removes the buttons and tells the screen.
    if (list) list->forget_member(*this);
    destroy();
}

void alliance_profile::draw_content() const
{
    const std::string& name = alliance_member_map.user.Chat_Name;
    // Without a name nothing is drawn, not even the panel.
    if (name.empty()) return;
    draw_nine_slice(spr::panel, Rect::centred(0, 0, size.x, size.y), {.tint = selected ? colour::yellow : row_tint});
    draw_sprite(spr::alliance_rank, row_rank.x, row_rank.y, {.frame = icon_image_index, .scale = rank_scale});
    // The kick button's presence picks the narrower box, so the name keeps clear of the buttons
    // exactly on the rows that have them.
    const Rect name_area = btn_kick_user ? row_name_with_buttons : row_name;
    draw_label(name_area, name,
               {.size = 30, .colour = colour::ink, .halign = HAlign::left, .max_width = name_area.width});
    draw_label(row_date, localizedString("last_login") + ": " + last_login,
               {.size = 24,
                .colour = selected ? colour::ink : colour::faded_ink,
                .halign = HAlign::left,
                .max_width = row_date.width});
}

} // namespace wb
