#pragma once

namespace wb {

class btn_social_control;
class gui_chat_controller;
class gui_chat_entry;
class gui_chat_screen;
class gui_explore;
class gui_friend_code;
class gui_friend_req_popup;
class gui_mg_lvl_up_popup;
class gui_people_detail;
class gui_people_list_social;
class gui_player_profile;
class gui_report;
class gui_score_card;
class gui_share;
class gui_share_friend_code;
class gui_social;
class gui_social_b;
class gui_social_popup;
class popup_screen;
class tb_chat;
class user_profile_social_ui;

/// Events of `gui_social_b`; it takes the answer to a friend request from the context box.
namespace social_bar_event {
enum Event {
    toggle_chat = 0,
    take_snapshot = 6,
    refresh = 7,
    decline_registration = 9, ///< Unhandled: the reminder's "later" only closes it.
    accept_registration = 10,
};
} // namespace social_bar_event

/// Events of `gui_social`.
namespace social_hub_event {
enum Event {
    open_or_close = 0,
    change_tab = 1,
    check_code = 2,
    copy_or_share = 4,
    fetch_list = 5,
    search = 8,
    send_code_request = 11,
    collect_code_reward = 13,
    // The poll brought social news; what is open of it asks the server again.
    news_arrived = 17,      ///< A request or a visit: the news, and the list of visitors.
    followers_arrived = 18, ///< A follower: the list of followers.
    friends_arrived = 19,   ///< A yes to the learner's request: the list of friends.
};
} // namespace social_hub_event

/// Events of `gui_explore`.
namespace explore_event {
enum Event { close = 0 };
} // namespace explore_event

/// Events of `gui_social_popup`.
namespace social_popup_event {
enum Event { close = 0 };
} // namespace social_popup_event

} // namespace wb
