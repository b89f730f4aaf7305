/*
 * Lists the player's alliance notifications in a scrolling window and sends the answers to
 * invitations. After opening, the window makes a row for each string in the player's
 * alliance_notifications; the row splits its string in take, and a delayed fetch then looks up the
 * sender and after her the alliance. fill_row completes the row and gives buttons to those of type
 * "request". A press sends the answer and drops the string from the player's list at once. The
 * reply then closes the window if it carries an alliance, or else has the window remove that row.
 */
#include "screens/alliances/alliance/gui_alliance_invitations.hpp"

#include "art/kit.hpp"
#include "art/ui.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/player_cache.hpp"
#include "rewards/rewards.hpp"
#include "runtime/draw.hpp"
#include "screens/alliances/alliance/alliance_profile.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/replies/player_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/core.h>

#include <optional>

namespace wb {
namespace {

constexpr double closed_y = -600;
constexpr Rect panel_area = Rect::centred(0, 0, 800, 500);
constexpr Rect title_area = Rect::centred(0, -250, 380, 72);
constexpr Vec2 close_offset{370, -222};
constexpr Rect list_area{-380, -180, 760, 440};
constexpr Seconds rows_after = 0.6s;
constexpr Seconds fetch_after = 0.2s;

// Round a row's centre.
constexpr Vec2 badge_at{-320, 0};
constexpr Rect name_area{-270, -34, 330, 36};
// Starts 30 further right than the name, which leaves room for the crown drawn at -240 - 18 =
// -258.
constexpr Rect sender_area{-240, 4, 290, 30};
constexpr Rect level_area{70, -34, 180, 30};
constexpr Rect info_area{70, -2, 270, 34};
constexpr Vec2 accept_at{240, 10};
constexpr Vec2 decline_at{310, 10};

constexpr Colour row_tint = rgb(0xECE6FF);
constexpr int read_status = 2;

} // namespace

void alliance_invitation::on_create()
{
    Super::on_create();
    set_face(spr::panel, 0, size);
    draw_texts = false;
    do_pulse = false;
    // The row itself takes no presses; its two buttons do.
    clicks = false;
    cr_mode = Entrance::grow; // Its buttons are placed from where it stands.
}

// The buttons are instances of their own, not parts of the row, so the row has to take them along
// when it goes.
void alliance_invitation::on_destroy()
{
    Analytics_SendEvent("AllianceInviteListClose");
    destroy_instance(btn_accept);
    destroy_instance(btn_decline);
    Super::on_destroy();
}

// Reads "message|word-invite-alliance-sender-type". From "57|x-12-340-9001-request" come message
// 57, invitation 12, alliance 340, sender 9001 and type "request"; the word before the first dash
// is not used. Without a bar there are no fields, and the type stays empty. It must run before
// fetch, which needs the ids.
void alliance_invitation::take(const std::string& notification)
{
    // Kept whole, because answer finds the string in the player's list by comparing it with this.
    entry = notification;
    const auto bar = notification.find('|');
    message_id = zero_or_int64(notification.substr(0, bar));
    const std::vector<std::string> parts =
        split_fields(bar == std::string::npos ? "" : std::string_view(notification).substr(bar + 1), '-');
    // A field that is not there reads as an empty string, so a short notification does not index
    // past the end.
    const auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    invite_id = zero_or_int64(part(1));
    alliance_id = zero_or_int64(part(2));
    sender_id = zero_or_int64(part(3));
    notif_type = part(4);
}

void alliance_invitation::on_user_event(int event)
{
    switch (event) {
    case fetch: return find_sender();
    // Both buttons send the same event and differ in their action: 1 accepts, 0 declines.
    case pressed: return answer(action_id == 1);
    }
    Super::on_user_event(event);
}

/// Asks the server once for a sender it does not know; the row stays blank if she never comes.
void alliance_invitation::find_sender()
{
    // True on the first call only. The second call, made by look_again, reads the cache without
    // asking, so a sender who cannot be found does not start an endless round of requests.
    const bool ask = !std::exchange(asked_for_sender, true);
    // Whether she came or not, the row looks in the cache again.
    const auto look_again = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { find_sender(); };
    const player_cache_entry* sender =
        ask ? scp_get_player_cache(sender_id, on_answer<PlayerCacheAnswer>(self(), look_again))
            : scp_get_player_cache_nr(sender_id);
    if (!sender) return;
    sender_name = sender->sChatName;
    // An alliance that did not come leaves the row blank, with its buttons.
    const auto take_alliance = [this](const std::optional<AllianceAnswer>& answer) {
        fill_row(answer ? answer->alliance : ReplyValue());
    };
    get_game_data(on_answer<AllianceAnswer>(self(), take_alliance), {"alliance", "get", alliance_id});
}

// Completes the row once its alliance is known. The types "accept" and "rejected" report what
// another player answered, so they get a line of text; "request" gets the two buttons instead. If
// buttons exist already, a second fill does not add another pair.
void alliance_invitation::fill_row(const ReplyValue& alliance)
{
    invited_to = read_alliance(alliance);
    alliance_status = localizedString(alliance_is_private ? "alliance_private" : "alliance_public");
    if (notif_type == "accept") info_text = localizedString("accepted_invitation");
    if (notif_type == "rejected") info_text = localizedString("rejected_invitation");
    if (notif_type != "request" || btn_accept) return;
    // Places a button from the row's position at this moment and adds it to the row's own list, so
    // that the two scroll together.
    const auto make = [this](Vec2 at, int act, Sprite icon, int tone) {
        const auto button = createButtonTargeted<btn_icon_center>(
            x + at.x, y + at.y, depth - 1, {this, pressed},
            {.action = act, .sprite = spr::button_round, .frame = tone, .icon = icon, .scale = 0.62});
        button->do_pulse = false;
        button->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
        if (list) list->add(button);
        return button;
    };
    btn_accept = make(accept_at, 1, spr::glyph_check, tone::green);
    btn_decline = make(decline_at, 0, spr::glyph_cross, tone::red);
}

/// The message is read once it is answered, and leaves the player's list; the answer decides the rest.
void alliance_invitation::answer(bool accepted)
{
    Analytics_SendEvent(accepted ? "AllianceInviteListAccept" : "AllianceInviteListDecline");
    // Remembered for take_answer, which runs later and is not told whether the player said yes or
    // no.
    accepting = accepted;
    // An answer that did not come is a refusal without words.
    const auto take_reply = [this](const std::optional<AllianceChangeAnswer>& reply) {
        take_answer(reply.value_or(AllianceChangeAnswer{}));
    };
    set_game_data(on_answer<AllianceChangeAnswer>(self(), take_reply),
                  {"alliance_invitation", accepted ? "accept" : "reject", invite_id});
    // A status is sent for a real message id only; a notification without one is just dropped from
    // the list.
    if (message_id > 0 && exists<_player>())
        scp_http_request({}, "setMessageStatus.php",
                         {{"id", std::to_string(the<_player>().iUID)},
                          {"message_id", std::to_string(message_id)},
                          {"status", std::to_string(read_status)}});
    // Prevents the same message from being reported as read a second time.
    message_id = -1;
    // Done before the reply arrives, so the list is already shorter when remove_row checks whether
    // it is empty. Strings equal to this one go with it.
    if (exists<_player>()) std::erase(the<_player>().alliance_notifications, entry);
}

// An alliance object in the reply means the player has joined, and the whole window closes.
// Without one, the invitation was declined or refused, and just this row goes.
void alliance_invitation::take_answer(const AllianceChangeAnswer& answer)
{
    // The window may have been closed while the reply was on its way, hence the tests before each
    // use.
    const auto window = first<gui_alliance_invitations>();
    if (answer.alliance_data_obj.is_object()) {
        scp_alliance_write_info_to_player_obj(read_alliance(answer.alliance_data_obj));
        withdraw_notification("alliance_invi");
        // Good news is taken with an OK, as the yes to a request to join is; there is nothing to go back to.
        const auto joined = show_info_dialog(
            localizedString("alliance"),
            replace_all(localizedString("alliance_joined_2"), "&&alliancename&&", alliance_name), depth - 10);
        if (joined) joined->btn_text = localizedString("ok");
        if (window) window->user_event(gui_alliance_invitations::open_or_close);
        return;
    }
    // A yes that the server refused says why, rather than taking the invitation away in silence.
    if (accepting) show_info_dialog(localizedString("alliance"), server_words(answer.message), depth - 10);
    // remove_row destroys this very row, so nothing after it may touch the row's members; the
    // return sees to that.
    if (window) return window->remove_row(*this);
    destroy();
}

void alliance_invitation::draw_content() const
{
    // Draws nothing until the alliance's name is known, so a row whose lookup failed stays blank.
    if (alliance_name.empty()) return;
    draw_nine_slice(spr::panel, Rect::centred(0, 0, size.x, size.y), {.tint = row_tint});
    draw_sprite(spr::alliance_badge, badge_at.x, badge_at.y, {.frame = alliance_avatar, .scale = 0.5});
    draw_label(name_area, alliance_name + " (" + alliance_status + ")",
               {.size = 28, .colour = colour::ink, .halign = HAlign::left, .max_width = name_area.width});
    // The crown stands beside the one who invites; an answer's sender is the mayor who said yes or no.
    if (notif_type == "request")
        draw_sprite(spr::alliance_rank, sender_area.x - 18, sender_area.centre().y,
                    {.frame = alliance_member_record::creator, .scale = 0.5});
    draw_label(sender_area, sender_name,
               {.size = 22, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = sender_area.width});
    draw_label(level_area,
               // By the rule of XP, as every other screen shows an alliance's level.
               fmt::format("{} {} ({}/{})", localizedString("level"),
                           alliance_level_by_xp(alliance_level, invited_to.xp), alliance_users, alliance_max_users),
               {.size = 20, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = level_area.width});
    // Empty for a request. Otherwise the sender's name is put in front to make a sentence.
    if (!info_text.empty())
        draw_paragraph(
            info_area, sender_name + " " + info_text,
            {.size = 20, .colour = colour::purple, .wrap_width = info_area.width, .max_height = info_area.height});
}

void gui_alliance_invitations::on_create()
{
    Super::on_create();
    Analytics_SendEvent("AllianceInviteListOpen");
    set_transition({.closed_at = Vec2{x, closed_y}, .ease = Ease::linear});
    // Opening the window counts as having seen the notice, whether or not an invitation is
    // answered.
    withdraw_notification("alliance_invi");
    open_window();
}

void gui_alliance_invitations::on_back()
{
    // Goes through the event rather than straight to close_window, so the test for an already
    // closed window applies here too.
    user_event(open_or_close);
}

void gui_alliance_invitations::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        if (!closed) close_window();
        return;
    case build_rows: return build();
    }
    Super::on_user_event(event);
}

void gui_alliance_invitations::on_opened()
{
    // The rows follow the window after a pause: what is left of rows_after once ui_time has been
    // taken off.
    after(rows_after - ui_time, [this] { build(); });
}

void gui_alliance_invitations::build()
{
    // The slider shows that the rows were made, so the timer and the build_rows event cannot both
    // add them.
    if (slider) return;
    widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    const Rect window{x + list_area.x, y + list_area.y, list_area.width, list_area.height};
    slider = create_scroller(window, elements_layer());
    slider->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
    // Rows are placed by their centres, so the first lies half a row below the window's top edge,
    // plus a margin of 3; each later one is a pitch further down.
    double row_y = window.y + alliance_invitation::size.y / 2 + 3;
    int order = 0;
    for (const std::string& entry : the<_player>().alliance_notifications) {
        const auto row =
            createButtonParented<alliance_invitation>(window.centre().x - 10, row_y, elements_layer(), {this, noone});
        row->take(entry);
        row->order_number = order++;
        // Set before the fetch fires, because fill_row adds its buttons to this list.
        row->list = slider;
        slider->add(row);
        rows.push_back(row);
        row->event_after(fetch_after, alliance_invitation::fetch);
        row_y += alliance_invitation::pitch;
    }
}

// The order matters: row refers to the instance that is destroyed here, so it is taken out of rows
// and its position is read first. Afterwards row must not be used.
void gui_alliance_invitations::remove_row(const alliance_invitation& row)
{
    std::erase_if(rows, [&](const Ref<alliance_invitation>& kept) { return kept.get() == &row; });
    // Adding the scroll offset turns the position on screen into one within the list: a row at 300
    // in a list scrolled by 120 lies at 420. The rows beyond it then move up by one pitch.
    const double below = row.y + (slider ? slider->offset() : 0);
    destroy_instance(Ref<alliance_invitation>(row.id));
    if (slider) slider->close_gap(below, alliance_invitation::pitch);
    // With no notifications left, or no player, there is nothing more to show and the window
    // closes itself.
    if (!exists<_player>() || the<_player>().alliance_notifications.empty()) {
        withdraw_notification("alliance_invi");
        user_event(open_or_close);
    }
}

void gui_alliance_invitations::on_closing()
{
    destroy_instance(slider);
    rows.clear();
}

void gui_alliance_invitations::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(title_area, to_upper(localizedString("alliance_invi")), tone::purple);
    // The slider is tested as well, because before build runs rows is empty merely for not having
    // been filled yet.
    if (slider && rows.empty())
        draw_label(Rect::centred(0, 20, 600, 120), localizedString("alliance_no_invitations"),
                   {.size = 28, .colour = colour::faded_ink, .wrap_width = 600});
}

} // namespace wb
