/*
 * Does the town's unseen social work and draws the chat button with its count of new messages.
 * Events reach the controller through on_user_event, which sorts them; server answers come back
 * through callbacks. A refresh spreads its requests over several frames, lets the shared _player
 * take in the answers, and ends in a fresh snapshot of that player's social figures. When the
 * controller is destroyed it takes the chat buttons with it.
 */
#include "screens/social/friends/gui_social_b.hpp"

#include "screens/social/friends/gui_friend_req_popup.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/player_answers.hpp"
#include "player/player_cache.hpp"
#include "runtime/draw.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/chat/chat.hpp"
#include "screens/social/fwd.hpp"
#include "screens/social/social_actions.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/replies/player_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/screens_above.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {
const plays<gui_social_b> plays_social_bar{social_bar};
const plays<btn_social_control> plays_social_control_button{social_control_button};
} // namespace
namespace {

constexpr Rect badge_area = Rect::centred(-40, -58, 34, 34);
// Counts up to 9 are drawn at size 22; from 10 on the size drops to 16, so that a second digit
// fits the circle of radius 17.
constexpr int badge_wide_from = 10;

QueryFields own_id()
{
    return {{"id", std::to_string(the<_player>().iUID)}};
}

} // namespace

void gui_social_b::on_create()
{
    // Comes before the online check, so an offline learner gets a first snapshot too.
    user_event(take_snapshot);
    // The towns to explore go into the cache before anybody asks for them. A list that did not come caches none.
    const auto take_answer = [this](const std::optional<CitiesAnswer>& answer) {
        cache_cities(answer ? answer->dList : "");
    };
    if (is_online())
        scp_http_request(on_answer<CitiesAnswer>(self(), take_answer), "getRandomCities.php",
                         {{"id", std::to_string(the<_player>().iUID)}, {"n", "50"}, {"e", "1"}, {"r", "1"}});
}

void gui_social_b::cache_cities(const std::string& ids)
{
    if (prefetching) return;
    prefetching = true;
    // The flag is cleared whether or not an answer came. If a failed transfer left it set, later
    // calls would return at once and fetch nothing.
    const auto cached = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { prefetching = false; };
    scp_http_request(on_answer<PlayerCacheAnswer>(self(), cached), "getPlayerCacheData.php", {{"id", ids}});
}

void gui_social_b::on_destroy()
{
    destroy_all<btn_social_control>();
}

void gui_social_b::on_user_event(int event)
{
    switch (event) {
    case toggle_chat: return open_chat();
    // Copies just the PlayerSocial part of the player, by value, so later changes to the player do
    // not show here until the next take_snapshot.
    case take_snapshot: snapshot = the<_player>(); return;
    case refresh: return refresh_social();
    case accept_registration: return register_guest();
    }
}

void gui_social_b::open_chat()
{
    if (!the<_player>().b_chat_enabled) {
        scpGetUserConfirm({.title = "alert", .body = "chat_disabled_in_parental", .isAcknowledge = true});
        return;
    }
    open_chat_window({this, toggle_chat});
}

void gui_social_b::refresh_social()
{
    _player& player = the<_player>();
    if (!player.i_curent_acc_online || !is_online()) return;
    // The 4 matches the four continuations made with counted_by_player below: stats, following,
    // followers and friends. Whoever adds or removes such a request must change the number with
    // it, since take_snapshot hangs on that count.
    player.scp_ex_callback_setup(4, {this, take_snapshot});
    scp_http_request(counted_by_player<SocialStatsAnswer>(player), "getSocialStats.php", own_id());
    // On the misc controller, so that they still go out if the town goes in between.
    _mgc& misc = the<_mgc>();
    // The continuations are made now and captured by value, because these locals are gone by the
    // time the delayed calls run.
    const Continuation following = counted_by_player<FollowingAnswer>(player);
    const Continuation followers = counted_by_player<FollowersAnswer>(player);
    const Continuation friends = counted_by_player<FriendsAnswer>(player);
    misc.after(Frames{1}, [following] { scp_http_request(following, "getFollowing.php", own_id()); });
    misc.after(Frames{2}, [followers] { scp_http_request(followers, "getFollowers.php", own_id()); });
    misc.after(Frames{3}, [friends] { scp_http_request(friends, "getFriends.php", own_id()); });
    // Whatever it says, or if it says nothing, the social controller then takes its snapshot.
    misc.after(Frames{4}, [&misc] {
        // The social controllers are looked up when the answer arrives, and none is captured. If
        // the town has gone by then, the loop finds nothing to notify.
        const auto snapshot_after = on_answer<CitiesAnswer>(misc.self(), [](const std::optional<CitiesAnswer>&) {
            for (gui_social_b* bar : all<gui_social_b>()) bar->user_event(take_snapshot);
        });
        scp_http_request(snapshot_after, "getFindCities.php", own_id());
    });
}

void gui_social_b::register_guest()
{
    Analytics_SendEvent("NotifGuestAccessLogin");
    scp_delayed_context(context_action::register_guest);
}

void gui_social_b::on_friend_request_answered(const std::optional<FriendRequestAnswer>& answer)
{
    // An answer that never came (the transfer failed) refused nothing: the learner may simply ask again.
    if (!answer) return;
    const bool sent = answer->add_success != 0;
    if (!show_friend_request_answer(*answer)) return;
    // In a visited town the add-friend button stays marked as asked.
    if (!sent && global().is_visitor)
        if (const auto box = first<gui_context_box>()) box->is_requested = true;
}

void gui_social_b::show_report_result(const std::optional<Acknowledgement>& answer)
{
    // A report whose answer did not come counts as failed.
    const bool reported = answer && answer->bDone == 1;
    scpGetUserConfirm({.title = reported ? "report_player" : "error_short",
                       .body = reported ? "report_done" : "server_error",
                       .isAcknowledge = true});
}

p_context_box_button::Design btn_social_control::look()
{
    return {context_action::chat, "chat", spr::social_icon, tone::blue};
}

p_context_box_button::Design btn_social_control::design() const
{
    return look();
}

void btn_social_control::on_create()
{
    Super::on_create();
    icon_subimg = social_icon::chat;
}

// Visibility is worked out afresh on each step, so a value set elsewhere lasts only until the next
// one, and the button returns by itself once the question is gone.
void btn_social_control::on_step()
{
    Super::on_step();
    // The question whether to play the tutorial covers the row's left end.
    visible = !exists<gui_gm_tutorial_confirm>();
}

void btn_social_control::draw_content() const
{
    Super::draw_content();
    // With no new messages there is no badge at all, not even a 0.
    if (iNewChat <= 0) return;
    draw_circle(badge_area.centre(), badge_area.width / 2, colour::red);
    draw_label(badge_area.grown(-4), std::to_string(iNewChat),
               {.size = iNewChat >= badge_wide_from ? 16.0 : 22.0, .colour = colour::yellow});
}

} // namespace wb
