/*
 * Shows the messages as a scrolling stack of bubbles and sends what the learner writes. On rebuild
 * the page reads the controller's chat_buffer and adds or relays bubbles; each bubble finds its
 * sender by itself and hands her to the page when tapped. Sending is a chain of answers:
 * press_send checks the message and asks for the server's time, send_message posts it to the open
 * tab's chat, and the answer handler refreshes the rows and calls end_post. close_page empties the
 * page at once, but the object lives on for destroy_delay, so late calls check closed or their
 * references.
 */
#include "screens/social/chat/gui_chat_screen.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "core/globals.hpp"
#include "core/options.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/player_cache.hpp"
#include "rewards/rewards.hpp"
#include "runtime/draw.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/time.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/chat/chat_rules.hpp"
#include "screens/social/chat/gui_chat_controller.hpp"
#include "screens/social/chat/tb_chat.hpp"
#include "screens/social/chat_state.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/replies/player_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/lists/ui_scroller.hpp"
#include "ui/text_input/obj_kb_disp.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

// Round the page's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 1250, 610);
constexpr Rect list_area{-610, -290, 880, 490};
constexpr Vec2 box_offset{-200, 247};
constexpr Vec2 send_offset{235, 247};
constexpr Rect side_area{290, -290, 320, 580};
constexpr Vec2 register_offset{450, 170};
constexpr Seconds destroy_delay = 0.5s;
constexpr double bubble_gap = 16;

// Round a bubble's centre.
constexpr TextStyle bubble_text{
    .font = Font::reading, .size = 26, .colour = colour::ink, .wrap_width = 500, .max_height = 300};
constexpr double bubble_padding = 20;
constexpr double name_line = 30;
constexpr double avatar_size = 56;
constexpr double face_room = 80;

} // namespace

void gui_chat_entry::on_create()
{
    Super::on_create();
    draw_texts = false;
    do_pulse = false;
    cr_mode = Entrance::grow;
    ignore_click_arr = {Target::all<gui_report>(), Target::all<gui_alliance_info_dialog>()};
    // build_list fills in row only after creation returns, so the work that needs it, the age and
    // the sender, waits two frames.
    event_after(Frames{2}, open);
}

Vec2 gui_chat_entry::bubble_size() const
{
    const Vec2 text = measure_text(row.text, bubble_text);
    // Text 200 wide and 30 high gives a bubble of 240 by 50. Text that keeps to its wrap width of
    // 500 gives at most 540, so max_width matters only when a text runs wider than its wrap.
    return {std::min(max_width, text.x + 2 * bubble_padding), text.y + bubble_padding};
}

double gui_chat_entry::full_height() const
{
    // The name line counts even for a bubble without name and face, because the age is still drawn
    // there.
    return bubble_size().y + name_line;
}

Rect gui_chat_entry::bounds() const
{
    return Rect::centred(x, y, list_area.width - 20, full_height());
}

void gui_chat_entry::on_user_event(int event)
{
    switch (event) {
    case open: user_event(age_label); return find_sender();
    case age_label: age = chat_age_label(unix_time() - row.timestamp); return;
    default: return Super::on_user_event(event);
    }
}

void gui_chat_entry::find_sender()
{
    if (row.sender) {
        player_data = row.sender;
        return;
    }
    // Whether the sender came or not, the bubble looks for her again.
    const auto look_again = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { find_sender(); };
    const player_cache_entry* entry =
        scp_get_player_cache(row.user_id, on_answer<PlayerCacheAnswer>(self(), look_again));
    // Without an entry player_data stays empty and the name is drawn as dots, until the answer
    // calls this method again.
    if (!entry) return;
    player_data = chat_sender{.iUID = entry->iUID,
                              .sChatName = entry->sChatName,
                              .sUserName = entry->sUserName,
                              .iLocalIconIndex = entry->iLocalIconIndex,
                              .iLevel = entry->iLevel};
}

void gui_chat_entry::on_tapped()
{
    // The event carries only a number, so the sender is first left on the page for select_sender
    // to pick up. Until she is known, a tap does nothing.
    if (player_data && screen) {
        screen->selected_player_data = player_data;
        screen->user_event(gui_chat_screen::select_sender);
    }
}

void gui_chat_entry::draw_content() const
{
    const Vec2 size = bubble_size();
    // Coordinates count from the bubble's centre, and the row is 860 wide, so half is 430.
    // Another's bubble starts at -430 + 80 = -350; the learner's own, if 300 wide, starts at 430 -
    // 300 - 10 = 120.
    const double half = (list_area.width - 20) / 2;
    const double top = -full_height() / 2;
    // The learner's own words stand on the right, everybody else's on the left beside their face.
    const double left = is_left ? half - size.x - 10 : -half + face_room;
    const Rect bubble{left, top + name_line, size.x, size.y};
    draw_nine_slice(spr::button, bubble, {.frame = is_left ? tone::green : tone::white});
    draw_paragraph(bubble.grown(-bubble_padding / 2), row.text,
                   {.font = Font::reading,
                    .size = 26,
                    .colour = is_left ? colour::white : colour::ink,
                    .halign = HAlign::left,
                    .wrap_width = size.x - bubble_padding,
                    .max_height = size.y});
    const std::string name = player_data ? player_data->sChatName : "...";
    const TextStyle small{.size = 20, .colour = colour::faded_ink, .halign = is_left ? HAlign::right : HAlign::left};
    const double label_y = top + name_line / 2;
    if (is_left) {
        draw_text(half - 10, label_y, age, small);
    } else {
        const std::string line = show_user_info ? name + "   " + age : age;
        draw_text(left + 6, label_y, line, small);
        if (show_user_info) {
            const Vec2 face{-half + face_room / 2, bubble.y + bubble.height - avatar_size / 2};
            draw_circle(face, avatar_size / 2 + 4, colour::white);
            draw_avatar(player_data ? player_data->iLocalIconIndex : 0, face, avatar_size);
        }
    }
}

// The window sets controller after creation returns, so nothing here may use it. A guest gets only
// the button to register; box and send_button stay empty for her, and other methods must allow for
// that.
void gui_chat_screen::on_create()
{
    if (count<gui_chat_screen>() > 1) return destroy();
    Analytics_SendEvent("ChatOpen");
    Analytics_SendEvent("ShowChat", as_screen_view);
    const _player& player = the<_player>();
    is_guest = player.account_type == "guest";
    list = create_scroller({x + list_area.x, y + list_area.y, list_area.width, list_area.height}, depth - 1);
    list->ignore_click_arr = {Target::all<gui_report>(), Target::all<gui_alliance_info_dialog>()};
    const std::vector<Target> blockers = {Target::all<gui_report>(), Target::all<gui_alliance_info_dialog>()};
    if (is_guest) {
        register_button =
            createButtonTargeted(x + register_offset.x, y + register_offset.y, depth - 1, {this, register_guest},
                                 {.text = to_upper(localizedString("register")),
                                  .sprite = spr::button,
                                  .frame = tone::green,
                                  .size = {260, 76}});
        register_button->ignore_click_arr = blockers;
    } else {
        box = create<tb_chat>(position() + box_offset, depth - 1);
        box->placeholder = localizedString("type_message_here");
        box->limit = longest_chat_message;
        box->no_modal = false; // The chat window is the modal it lives in.
        box->inset_w = 760;
        box->ignore_click_arr = blockers;
        send_button = createButtonTargeted<btn_icon_center>(
            x + send_offset.x, y + send_offset.y, depth - 1, {this, send_pressed},
            {.sprite = spr::button_round, .frame = tone::green, .icon = spr::glyph_next});
        send_button->ignore_click_arr = blockers;
        // The arrow sends what is being typed with its first tap: it closes the keyboard itself (below) rather than
        // spend the tap on closing it.
        send_button->hide_key = false;
    }
    alarm[ask_friends] = 1;
}

void gui_chat_screen::on_destroy()
{
    // close_page may have let go of these already, and a guest never had a box, so several
    // references can be empty here.
    clear_bubbles();
    destroy_instance(list);
    destroy_instance(box);
    destroy_instance(send_button);
    destroy_instance(register_button);
    for (const auto& button : card_buttons) destroy_instance(button);
}

void gui_chat_screen::on_alarm(int number)
{
    if (number != ask_friends || is_guest) return;
    // Friends who did not come are none.
    const auto take_answer = [this](const std::optional<FriendsAnswer>& answer) {
        take_friends(answer ? answer->dFriends : std::string());
    };
    scp_http_request(on_answer<FriendsAnswer>(self(), take_answer), "getFriends.php",
                     {{"id", std::to_string(the<_player>().iUID)}});
}

void gui_chat_screen::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return close_page(true);
    case register_guest: return register_this_guest();
    case select_sender:
        if (selected_player_data) select(*selected_player_data);
        return;
    case card_action: return run_card_action();
    case rebuild: return build_list();
    case send_pressed: return press_send();
    }
}

void gui_chat_screen::clear_bubbles()
{
    // The vector is emptied before the first bubble is destroyed, so it holds no dying ones.
    // on_destroy also comes here after close_page has destroyed the list, hence the check below.
    for (const auto& entry : std::exchange(chat_entries, {})) destroy_instance(entry);
    if (list) list->clear();
    next_top = bubble_gap;
}

void gui_chat_screen::build_list()
{
    if (closed || !controller) return;
    // chat_buffer runs newest first, but bubbles are stacked downwards from the oldest.
    const std::vector<chat_row> oldest_first(controller->chat_buffer.rbegin(), controller->chat_buffer.rend());
    // New messages come below the others. When the list changed in another way, as an alliance's last twenty do
    // when one falls off the top, it is laid out anew.
    bool keeps = chat_entries.size() <= oldest_first.size();
    // With bubbles A, B and rows A, B, C the start matches and only C is added. With rows B, C, D
    // the first comparison fails and all are laid out again.
    for (std::size_t index = 0; keeps && index < chat_entries.size(); ++index)
        keeps = chat_entries[index] && chat_entries[index]->row.same_message(oldest_first[index]);
    if (!keeps) clear_bubbles();
    // Bubbles that were kept have just been checked to exist; their ages are brought up to date
    // here.
    for (const auto& entry : chat_entries) entry->user_event(gui_chat_entry::age_label);

    const UserId me = the<_player>().iUID;
    // Taken before bubbles are added, since they lengthen the list. A learner who has scrolled up
    // to read is not pulled down to the new message.
    const bool was_at_end = list->offset() >= list->range() - 1;
    for (std::size_t index = chat_entries.size(); index < oldest_first.size(); ++index) {
        const chat_row& row = oldest_first[index];
        const auto entry = createButtonParented<gui_chat_entry>(x + list_area.centre().x, y, depth - 2, {this, noone});
        entry->row = row;
        entry->is_left = row.user_id == me;
        entry->screen = this;
        // Name and face are shown once for a run of messages by one sender: senders 7, 7, 9 give
        // true, false, true.
        entry->show_user_info = index == 0 || oldest_first[index - 1].user_id != row.user_id;
        // The height depends on the text, so y is set only after row. A full height of 80 with
        // next_top at 16 puts the centre 56 below the list's top, and next_top becomes 112.
        entry->y = y + list_area.y + next_top + entry->full_height() / 2;
        next_top += entry->full_height() + bubble_gap;
        chat_entries.push_back(entry);
        list->add(entry);
    }
    list->content_height = next_top;
    if (was_at_end) list->scroll_to_end();
}

void gui_chat_screen::press_send()
{
    if (!box || sending_message) return;
    keyboard().hide();
    close_typed_text_overlay();
    // The server says whether the learner may chat; the box asks again before every message.
    const ChatBan& ban = the<_player>().feature_state<ChatBan>();
    if (ban.b_chat_ban) {
        if (!is_notification_available("chatbanned")) raise_notification("chatbanned");
        scp_delayed_context(context_action::chat_ban);
        return;
    }
    // A message stopped by a check here stays in the box, as only end_post clears it, so it can be
    // changed and sent again. With ChatFilter off, neither check of the words is made.
    if (options().ChatFilter && chat_refusal(box->text) == ChatRefusal::contact) {
        scpGetUserConfirm({.title = "alert", .body = "chat_no_contact", .isAcknowledge = true});
        return;
    }
    if (options().ChatFilter && chat_refusal(box->text) == ChatRefusal::unkind) {
        scpGetUserConfirm({.title = "alert", .body = "chat_be_kind", .isAcknowledge = true});
        return;
    }
    if (!the<_player>().i_curent_acc_online) {
        scpGetUserConfirm({.title = "not_online", .body = "need_online", .isAcknowledge = true});
        return;
    }
    // Without the server the message would go nowhere: it stays in the box, and the learner hears why.
    if (!is_online()) return say_the_server_is_away();
    // The time is fetched before posting so that the refresh afterwards can ask from that moment
    // by the server's clock, not the device's.
    const auto take_time = [this](const std::optional<ServerTimeAnswer>& answer) { send_message(answer); };
    scp_http_request(on_answer<ServerTimeAnswer>(self(), take_time), "getTime.php");
}

void gui_chat_screen::say_the_server_is_away()
{
    scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
}

void gui_chat_screen::send_message(const std::optional<ServerTimeAnswer>& server_time)
{
    // Time has passed since the tap, so this is checked again: the box may be gone or empty, or an
    // earlier tap's post may be under way.
    if (sending_message || !box || trimmed(box->text).empty() || !controller) return;
    // The server's time never came: the server is out of reach.
    if (!server_time) return say_the_server_is_away();
    sent_time = server_time->time;
    const std::string message = break_chat_line(box->text);
    // From here each path through the answer handlers must set this back to false, or no further
    // message could be sent.
    sending_message = true;
    if (current_chat_type == gui_chat_controller::global_tab) {
        const auto take_answer = [this](const std::optional<DoneAcknowledgement>& answer) { take_post_answer(answer); };
        scp_http_request(on_answer<DoneAcknowledgement>(self(), take_answer), "chat/post_chat.php",
                         {{"id", std::to_string(the<_player>().iUID)}, {"text", message}});
    } else {
        const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
            take_alliance_post_answer(answer);
        };
        set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer), {"alliance_chat", "create"},
                      Json{{"alliance_id", the<_player>().alliance.alliance_id}, {"message", message}});
    }
}

/// The world's chat.
void gui_chat_screen::take_post_answer(const std::optional<DoneAcknowledgement>& answer)
{
    if (!answer) {
        // No answer came: the message may not have gone, so it stays in the box to be sent again.
        sending_message = false;
        return say_the_server_is_away();
    }
    if (answer->done == 1) {
        Analytics_SendEvent("ChatSent");
        // Asks from one second before the post, so that the new message falls within the time
        // asked for: a sent_time of 1000 asks since 999.
        if (controller) controller->ask_global_rows(sent_time - 1);
    }
    end_post();
}

void gui_chat_screen::take_alliance_post_answer(const std::optional<AllianceChangeAnswer>& answer)
{
    if (!answer) {
        // As in the world's chat, the message stays in the box to be sent again.
        sending_message = false;
        return say_the_server_is_away();
    }
    // The poll fetches the alliance's rows again and puts the next timed poll a full ten seconds
    // off. A refusal shows the server's own words.
    if (answer->success)
        perform_event(controller, gui_chat_controller::poll);
    else
        show_info_dialog(localizedString("error_short"), answer->message, depth - 20);
    end_post();
}

// Ends a post that the server has answered. With the list at its end, build_list finds it there
// when the refresh comes and follows the new message down.
void gui_chat_screen::end_post()
{
    if (box) box->text.clear();
    sending_message = false;
    // The page may have closed meanwhile, and its list with it.
    if (list) list->scroll_to_end();
}

void gui_chat_screen::register_this_guest()
{
    Analytics_SendEvent("ChatOpenRegister");
    // Checked before closing, so a guest without a connection keeps the page.
    if (!is_online()) {
        scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
        return;
    }
    close_page(true);
    scp_delayed_context(context_action::register_guest);
}

void gui_chat_screen::close_page(bool tell_controller)
{
    // When the page starts the closing, the window's on_closing calls close_page(false) a moment
    // later; this check stops that second run.
    if (std::exchange(closed, true)) return;
    Analytics_SendEvent("ChatClose");
    clear_bubbles();
    destroy_instance(list);
    destroy_instance(box);
    destroy_instance(send_button);
    if (register_button) perform_event(Target(register_button), btn_parent::dismiss);
    for (const auto& button : card_buttons) destroy_instance(button);
    if (tell_controller && controller) {
        // The lambda keeps its own reference to the window and checks it, as the window may be
        // gone 0.1 s later.
        const Ref<gui_chat_controller> window = controller;
        after(0.1s, [window] {
            if (window) perform_event(Target(window), gui_chat_controller::open_or_close);
        });
    }
    // Longer than the 0.1 s above, so the window is told before the page goes.
    after(destroy_delay, [this] { destroy(); });
}

void gui_chat_screen::on_draw_interface()
{
    if (closed) return;
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_rounded_rectangle(list_area, 24, colour::sand, 0.6);
    draw_rounded_rectangle(side_area, 24, colour::sand, 0.6);
    // The card needs a chosen sender and is not for guests; otherwise the side shows a hint, which
    // for a guest is the one about registering.
    if (!is_guest && user_selected) return draw_card();
    draw_sprite(spr::social_friends, side_area.centre().x, side_area.y + 130, {.scale = 0.7});
    draw_paragraph(Rect{side_area.x + 20, side_area.y + 250, side_area.width - 40, 140},
                   localizedString(is_guest ? "register_to_join_chat" : "tap_to_see_profile"),
                   {.size = 26, .colour = colour::faded_ink, .wrap_width = side_area.width - 40});
}

} // namespace wb
