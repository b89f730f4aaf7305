#include "rewards/inbox/_ping.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/auto_login_state.hpp"
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "learning/account_learning.hpp"
#include "minigames/fwd.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/gui_buff.hpp"
#include "player/pending_rewards.hpp"
#include "player/player_answers.hpp"
#include "rewards/inbox/inbox_listener.hpp"
#include "rewards/rewards.hpp"
#include "runtime/json.hpp"
#include "runtime/log.hpp"
#include "runtime/state.hpp"
#include "runtime/time.hpp"
#include "screens/alliances/fwd.hpp"
#include "screens/social/chat_state.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/player_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "town/screens_above.hpp"
#include "town/town.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace wb {

namespace {
const plays<_ping> plays_inbox_poll{inbox_poll};
} // namespace
namespace {

constexpr Seconds first_poll = 1s;
constexpr Seconds modal_close_time = 0.5s;
constexpr Seconds logout_notice_delay = 1s;
constexpr Seconds logout_delay = 0.5s;
constexpr Seconds player_data_delay = 0.3s;
constexpr int handled_status = 2;

bool is_listed(const std::vector<std::string>& list, const std::string& item)
{
    return std::ranges::find(list, item) != list.end();
}

bool is_in_game()
{
    return minigame_backdrop.exists();
}

bool may_poll()
{
    const auto player = first<_player>();
    return player && (global().is_online_account || account_record(player->iCurrentAccountIndex).standing.isGuest);
}

QueryFields own_id()
{
    return {{"id", std::to_string(the<_player>().iUID)}};
}

void refresh_challenge_ranks()
{
    for (gui_buff* bar : all<gui_buff>())
        if (!bar->checking_challenge) bar->request_challenge_rank(0s);
}

/// Ends the login: the town is saved and the next start does not sign in by itself.
void end_login_soon()
{
    perform_event<_town>(_town::save);
    state<AutoLoginState>().should_autologin = false;
    the<_login>().event_after(logout_delay, _login::logout);
}

} // namespace

void _ping::on_create()
{
    if (singleton()) return;
    alarm[poll] = frames_in(first_poll);
}

void _ping::on_alarm(int number)
{
    if (number == poll) send_poll();
}

void _ping::on_step()
{
    if (!alliance_dialog && !waiting_dialogs.empty() && !is_in_game()) show_next_alliance_dialog();
}

void _ping::on_user_event(int event)
{
    switch (event) {
    case event_states: return show_event_states();
    case alliance_dialog_closed: return show_next_alliance_dialog();
    }
}

void _ping::send_poll()
{
    alarm[poll] = frames_in(ping_time);
    if (!is_online() || !may_poll()) return;
    const bool has_token = !global().login_token.empty();
    // A poll that brings no answer brings no news.
    const auto take_answer = [this](const std::optional<PollAnswer>& poll) { take_poll(poll.value_or(PollAnswer())); };
    scp_http_request(on_answer<PollAnswer>(self(), take_answer), "getPing.php", has_token ? QueryFields{} : own_id());
    if (!has_token) refresh_challenge_ranks();
}

void _ping::take_poll(const PollAnswer& poll)
{
    b_is_banned = poll.b_is_banned;
    if (poll.b_need_logout) return log_out_for_other_device();
    if (poll.has_chat_ban) take_chat_ban(poll);
    if (poll.n_visitor > 0) count_social("newvisitor", poll.n_visitor);
    if (poll.n_follower > 0) count_social("newfollower", poll.n_follower);
    if (poll.n_friend_req > 0) count_social("newfrreq", poll.n_friend_req);
    if (!poll.messages.empty()) read_messages(poll.messages);
    // Nothing of the poll tells a founder that somebody asked to join; the news she has open looks for itself.
    tell_inbox_listeners(&InboxListener::on_alliance_news_due);
}

void _ping::log_out_for_other_device()
{
    perform_event<p_modal_gui>(p_modal_gui::open_or_close);
    // The town and this poll go with the logout; the login controller stays to show why.
    _login& login = the<_login>();
    login.after(modal_close_time, [] { destroy_all<p_modal_gui>(); });
    login.after(logout_notice_delay, [&login] {
        scpGetUserConfirm({.title = "alert", .body = "login_other_device", .isAcknowledge = true, .must_show = true});
    });
    end_login_soon();
    global().isFirstLaunch = false;
    the<_mgc>().play_first_tutorial = false;
}

/// The chat box and the chat-ban notice read it; the poll keeps it as the server last said.
void _ping::take_chat_ban(const PollAnswer& poll) const
{
    ChatBan& ban = the<_player>().feature_state<ChatBan>();
    // A ban that begins is news: its notification says why the chat box stays shut, and for how long.
    if (poll.chat_ban_is_banned && !ban.b_chat_ban) raise_notification("chatbanned");
    if (!poll.chat_ban_is_banned && ban.b_chat_ban) withdraw_notification("chatbanned");
    ban.b_chat_ban = poll.chat_ban_is_banned;
    ban.i_chatban_ends = poll.chat_ban_is_banned ? poll.chat_ban_timestamp_end : 0;
}

void _ping::count_social(std::string_view kind, int count)
{
    recount_notifications(kind, count);
    tell_inbox_listeners(kind == "newfollower" ? &InboxListener::on_followers_arrived
                                               : &InboxListener::on_news_arrived);
    // The town's social controller takes its snapshot of the counts once they are in.
    the<_player>().scp_ex_callback_setup(1, {social_bar.target(), social_bar_event::take_snapshot});
    scp_http_request(counted_by_player<SocialStatsAnswer>(the<_player>()), "getSocialStats.php", own_id());
}

void _ping::read_messages(const std::string& messages)
{
    m_index = 0;
    message_id.clear();
    event_map.clear();
    for (const InboxMessage& message : parse_inbox(messages))
        if (!is_listed(error_message_id, message.id)) read_message(message);
    // A server reward raises its key for a later refresh; the buttons follow here.
    refresh_notifications();
    if (!message_id.empty()) ask_detail();
}

void _ping::read_message(const InboxMessage& message)
{
    if (const std::optional<std::string> key = notification_of(message)) {
        raise_notification(*key);
    }
    switch (message.type) {
    case InboxMessage::friend_answer:
        friend_answers[message.id] = std::string(message.field(1)) + "-" + std::string(message.field(0));
        // A yes makes a friend: the lists that other screens read follow, and so does an open hub.
        if (message.field(0) == "1")
            scp_http_request(kept_by_player<FriendsAnswer>(the<_player>()), "getFriends.php", own_id());
        return tell_inbox_listeners(&InboxListener::on_friends_changed);
    case InboxMessage::event: return message_id.push_back(message.id);
    case InboxMessage::like:
        return void(after(player_data_delay, [] {
            scp_http_request(kept_by_player<PlayerDataAnswer>(the<_player>()), "getPlayerData.php", own_id());
        }));
    case InboxMessage::recycler_reset:
        if (!message.content.ends_with('1')) return;
        mark_handled(message.id);
        return scp_reset_qr_data_for_account(the<_player>().iUID, true);
    case InboxMessage::server_reward: return take_reward(message);
    case InboxMessage::ban: return take_ban(message);
    case InboxMessage::alliance: return take_alliance_message(message);
    case InboxMessage::gift: return take_gift(message);
    }
}

void _ping::take_reward(const InboxMessage& message)
{
    mark_handled(message.id);
    _player& player = the<_player>();
    player.pending_reward = scp_process_reward_crm(message.id + "-" + message.content, true);
    player.user_event(_player::save);
}

void _ping::take_ban(const InboxMessage& message)
{
    if (message.field(0) == "blacklisted" && b_is_banned) end_login_soon();
}

void _ping::take_alliance_message(const InboxMessage& message)
{
    _player& player = the<_player>();
    const std::string_view kind = message.field(0);
    const std::string_view action = message.field(4);
    if (kind == "member") {
        if (action == "upgraded") {
            show_alliance_dialog("alliance_upgraded");
            if (player.member_rank == 0) player.member_rank = 1;
            // She may lead it now that its founder went: her alliance, asked anew, names her as its founder, and
            // an open alliance window gives her the founder's buttons.
            get_game_data(refreshes_missions<OwnAllianceAnswer>(player), {"alliance", "mine"});
        } else if (action == "downgraded") {
            show_alliance_dialog("alliance_downgraded");
            if (player.member_rank == 1) player.member_rank = 0;
        } else if (action == "kicked") {
            scp_alliance_write_info_to_player_obj(empty_alliance_object);
            show_alliance_dialog("alliance_kicked");
            tell_inbox_listeners(&InboxListener::on_left_alliance);
        } else if (action == "leave") {
            tell_inbox_listeners(&InboxListener::on_alliance_members_changed);
        }
        return mark_handled(message.id);
    }
    if (kind == "join" && action == "accept") {
        show_alliance_dialog("alliance_joined");
        get_game_data(refreshes_missions<OwnAllianceAnswer>(player), {"alliance", "mine"});
    }
    if (kind == "join") mark_handled(message.id);
    // An invitation she sent was taken: the members she has open count the newcomer.
    if (kind == "invite" && action == "accept") tell_inbox_listeners(&InboxListener::on_alliance_members_changed);

    std::vector<std::string>& stored = player.alliance_notifications;
    const std::string entry = message.id + "|" + message.content;
    const auto same_message = [&](const std::string& kept) { return kept.starts_with(message.id + "|"); };
    if (std::ranges::any_of(stored, same_message)) return;
    stored.push_back(entry);
    // The first invitation is news as much as the later ones are.
    raise_notification("alliance_invi");
}

/// One poll may bring a join and a promotion at once: stacked, the later dialog hid the earlier, and the tap meant for
/// the one in front closed the one behind it. They show one after another, in the order they came. News that comes
/// during a game waits until the learner has left it, rather than stopping her in the middle of a round.
void _ping::show_alliance_dialog(const std::string& text_key)
{
    if (alliance_dialog || next_dialog_due || is_in_game()) {
        waiting_dialogs.push_back(text_key);
        return;
    }
    alliance_dialog = create<gui_alliance_info_dialog>(screen_centre, layer_modals);
    alliance_dialog->title = localizedString("alliance");
    alliance_dialog->text = localizedString(text_key);
    alliance_dialog->btn_text = localizedString("ok");
    alliance_dialog->_parent = this;
    alliance_dialog->_parent_event = alliance_dialog_closed;
}

void _ping::show_next_alliance_dialog()
{
    alliance_dialog = {};
    if (waiting_dialogs.empty() || next_dialog_due) return;
    next_dialog_due = true;
    after(modal_close_time, [this] {
        next_dialog_due = false;
        if (waiting_dialogs.empty() || alliance_dialog || is_in_game()) return;
        const std::string next = waiting_dialogs.front();
        waiting_dialogs.erase(waiting_dialogs.begin());
        show_alliance_dialog(next);
    });
}

void _ping::take_gift(const InboxMessage& message)
{
    const std::string gift_type = to_lower(message.field(1));
    const std::int64_t gift_id = zero_or_int64(message.field(0));
    const auto box = first<btn_giftbox>();
    const bool is_new = box && std::ranges::find(box->gift_ids_array, gift_id) == box->gift_ids_array.end();
    if (gift_type == "alliance_mission" || gift_type == "user_mission") {
        if (!is_new) return;
        ++box->n_reward;
        box->gift_ids_array.push_back(gift_id);
    } else if (gift_type == "social") {
        if (is_new && message.fields.size() > 5) {
            ++box->n_gift;
            box->gift_ids_array.push_back(gift_id);
        }
        raise_notification("giftreward" + std::string(message.field(0)));
        mark_handled(message.id);
    }
}

void _ping::ask_detail()
{
    scp_http_request(
        on_answer<MessageDetailAnswer>(self(), [this](const auto& answer) { take_detail(answer); }),
        "getMessageDetail.php",
        {{"id", std::to_string(the<_player>().iUID)}, {"message_id", message_id[m_index]}, {"lang", global().lang}});
}

/// A message the server does not know is skipped from then on; one whose detail did not come has no status.
void _ping::take_detail(const std::optional<MessageDetailAnswer>& answer)
{
    if (m_index >= message_id.size()) return report_fault("an event detail came after the last one");
    const std::string& id = message_id[m_index];
    if (answer && !answer->known) {
        if (!is_listed(error_message_id, id)) error_message_id.push_back(id);
    } else {
        const Json detail = parse_json(answer ? answer->s_detail : "");
        const std::string status = detail.is_object() ? detail.value("Status", "") : "";
        if (detail.is_object()) event_stat[id] = status;
        if (status != "post" && global().is_online_account && is_online()) refresh_challenge_ranks();
    }
    if (++m_index < message_id.size()) return ask_detail();
    user_event(event_states);
}

void _ping::show_event_states()
{
    bool changed = false;
    for (const auto& [id, status] : event_stat) {
        const std::string starts = "newevent" + id;
        const std::string ends = "eventend" + id;
        if (status == "pre" || status == "present") {
            if (event_map[starts] != "read") {
                raise_notification(starts, Refresh::later);
                withdraw_notification(ends, Refresh::later);
            }
        } else if (status == "post") {
            if (event_map[ends] != "read") {
                raise_notification(ends, Refresh::later);
                withdraw_notification(starts, Refresh::later);
            }
        } else {
            continue;
        }
        changed = true;
    }
    if (changed) refresh_notifications();
}

void _ping::mark_handled(const std::string& id)
{
    scp_http_request(
        {}, "setMessageStatus.php",
        {{"id", std::to_string(the<_player>().iUID)}, {"message_id", id}, {"status", std::to_string(handled_status)}});
}

} // namespace wb
