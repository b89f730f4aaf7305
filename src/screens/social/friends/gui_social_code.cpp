/*
 * Takes a typed friend code from the box to a friend request, and hands out the learner's own
 * code. check_typed_code stores the code, take_code_check stores who was found and opens a popup,
 * and that popup's yes event asks for the request that send_request_by_code makes. input_code,
 * friend_id and s_friend_name carry the state between these steps, since the box is emptied on the
 * way. Both requests run under a time-out and a loading window, which their answer handlers take
 * down.
 */
#include "screens/social/friends/gui_social.hpp"

#include "data/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "player/_player.hpp"
#include "player/player_cache.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"
#include "screens/social/friends/gui_friend_req_popup.hpp"
#include "screens/social/friends/social_lists.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/replies/player_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"

// The friend-code tab: the learner's own code to copy or share, and a box for somebody else's.
namespace wb {
namespace {

// Compared letter for letter with the server's status; any other text counts as not found.
constexpr const char* user_found = "User Found";
constexpr double found_text_scale = 1.3;
constexpr int copy_action = 10;

} // namespace

std::string gui_social::p_friend_code() const
{
    return to_upper(the<_player>().s_friend_code);
}

void gui_social::show_message(const std::string& text)
{
    create_popup_screen({.parent = this, .text = text}, elements_layer() - 10);
}

void gui_social::check_typed_code()
{
    if (!box) return;
    input_code = box->text;
    if (input_code.empty()) {
        Analytics_SendEvent("PlayerProfileFriendCodeEmpty");
        return show_message("Ooops!# " + localizedString("wrong_code"));
    }
    const std::string own = the<_player>().s_friend_code;
    // Codes are capitals, and a phone's keys type small letters as readily.
    if (!own.empty() && to_upper(input_code) == to_upper(own)) {
        box->text.clear();
        return show_message("Ooops!# " + localizedString("friend_code_cant_use_own"));
    }
    // take_code_check drops an answer while this is set, so a flag left over from an earlier check
    // would swallow the new one.
    connection_error = false;
    // An answer that did not come finds nobody.
    const auto take_answer = [this](const std::optional<FriendCodeCheckAnswer>& answer) {
        take_code_check(answer.value_or(FriendCodeCheckAnswer{}));
    };
    scp_http_request(on_answer<FriendCodeCheckAnswer>(self(), take_answer), "checkFriendCode.php",
                     {{"id_req", std::to_string(the<_player>().iUID)}, {"code", input_code}});
    start_time_out();
    scp_create_loading_gui();
}

PersonCard gui_social::found_player() const
{
    PersonCard card{.id = friend_id, .name = s_friend_name};
    // Without a cache entry the card has just the id and the name from the code check; with one,
    // the cached chat name replaces that name.
    if (const player_cache_entry* entry = scp_get_player_cache_nr(friend_id)) {
        card.name = entry->sChatName;
        card.town = entry->sUserName;
        card.avatar = entry->iLocalIconIndex;
        card.level = entry->iLevel;
        card.alliance = entry->sAllianceName.empty() ? localizedString("no_alliance") : entry->sAllianceName;
    }
    return card;
}

void gui_social::take_code_check(const FriendCodeCheckAnswer& check)
{
    if (connection_error) return;
    stop_time_out();
    scp_destroy_loading_gui();
    if (box) box->text.clear();
    if (check.s_req_status != user_found) {
        Analytics_SendEvent("PlayerProfileFriendCodeNotFound");
        return show_message(replace_all(localizedString("friend_code_not_found"), "&&CODE&&", input_code));
    }
    Analytics_SendEvent("PlayerProfileFriendCodeConfirm");
    s_friend_name = check.s_friend_detail["Chat_Name"].text();
    friend_id = check.s_friend_detail["User_ID"].integer64();
    // Whether the player came or not, the popup shows what the cache has of her.
    const auto show_found = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { fill_found_player(); };
    // The cache entry and the popup may come in either order. If the entry is there first,
    // found_player() below puts it on the popup; if it comes later, fill_found_player updates the
    // open popup.
    scp_get_player_cache(friend_id, on_answer<PlayerCacheAnswer>(self(), show_found));
    // When the server sets this, the popup only informs: its button closes it and no request
    // follows.
    const bool is_already_rewarded = check.is_already_rewarded;
    const std::string key = is_already_rewarded ? "friend_code_has_rewarded" : "friend_code_conf";
    const auto popup =
        create_popup_screen({.parent = this,
                             .yes_event = is_already_rewarded ? popup_screen::plain_close : send_code_request,
                             .text = fill_code_message(localizedString(key), s_friend_name, input_code),
                             .player = found_player()},
                            elements_layer() - 10);
    if (!popup) return;
    popup->text_scale = found_text_scale;
    // Its one button asks the server; without a no beside it, the back key is how she turns the friend down.
    popup->back_declines = !is_already_rewarded;
}

void gui_social::fill_found_player()
{
    const PersonCard card = found_player();
    // Popups with other parents may be open too, so just those that belong to this hub get the
    // card. If she has already closed hers, nothing happens.
    for (popup_screen* popup : all<popup_screen>())
        if (popup->_parent.includes(*this)) popup->show_player(card);
}

void gui_social::send_request_by_code()
{
    const _player& player = the<_player>();
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<FriendRequestAnswer>& answer) {
        take_request_answer(answer.value_or(FriendRequestAnswer{}));
    };
    scp_http_request(on_answer<FriendRequestAnswer>(self(), take_answer), "setFriendRequest.php",
                     {{"id", std::to_string(player.iUID)}, {"fc", input_code}, {"lang", player.c_lang}});
    // Following is asked for at once, without waiting to hear how the friend request fares, and
    // its own answer is not looked at.
    scp_http_request({}, "setFollowing.php", {{"id", std::to_string(player.iUID)}, {"oid", std::to_string(friend_id)}});
    start_time_out();
    scp_create_loading_gui();
}

void gui_social::take_request_answer(const FriendRequestAnswer& answer)
{
    stop_time_out();
    scp_destroy_loading_gui();
    // The reward is tested first, so its popup wins whatever add_success says. Otherwise a nonzero
    // add_success gives the plain confirmation, and zero the refusal text.
    if (answer.instant_reward.integer() == 1) {
        const std::string text = replace_all(localizedString("friend_code_add_success"), "&&NAME&&", s_friend_name);
        create_popup_screen({.parent = this, .yes_event = collect_code_reward, .text = text, .player = found_player()},
                            elements_layer() - 10);
        return;
    }
    // A request that went out without a reward, or one the server refused, says so rather than nothing.
    show_message(answer.add_success != 0 ? localizedString("friend_request1") : friend_request_refusal(answer));
}

void gui_social::copy_or_share_code()
{
    // An action_id of 10 copies the code; any other opens the share window, unless one is open
    // already.
    if (action_id != copy_action) {
        if (!exists<gui_share_friend_code>()) create<gui_share_friend_code>(screen_centre, elements_layer() - 10);
        return;
    }
    device().set_clipboard(p_friend_code());
    Analytics_SendEvent("PlayerProfileFriendCodeCopy");
    show_message(localizedString("code_copied_to_clipboard"));
}

} // namespace wb
