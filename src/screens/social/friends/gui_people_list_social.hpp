#pragma once

#include "screens/social/friends/popup_screen.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class favorite_game_social;
class gui_people_list_social;
class gui_social;
class ui_scroller;

/// One player of a people list: avatar, level, mayor and town. A tap selects the player for the list's buttons and
/// shows her favourite games; on the notifications tab a friend request carries its own accept and decline buttons.
class user_profile_social_ui : public Kind<user_profile_social_ui, btn_parent> {
public:
    enum Event { fill = 1, add_answer_buttons = 2, accept = 13, decline = 14 };
    enum Alarm { favourites_arrived = 2 }; ///< Beside the alarms of every button.
    enum NotificationType { friend_request = 0, new_visitor = 2 };

    UserId user_id = -1;
    int order_number = 0;
    Ref<gui_people_list_social> list;
    PersonCard player;
    bool is_friend = false;
    bool selected = false;
    std::vector<int> favorite_games_list; ///< As the server gave them.

    bool notifications = false;
    int notification_type = friend_request;
    Ref<btn_parent> btn_accept;
    Ref<btn_parent> btn_decline;

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_tapped() override;
    void draw_content() const override;

private:
    void fill_from_cache();
    bool favourites_asked = false;
    void answer(bool yes);
};

/// The players of one list of the social hub, one row each, scrolled; and the buttons that act on the selected one:
/// visit her town, ask her to be a friend, stop being friends or stop following her, invite her to the alliance.
class gui_people_list_social : public Kind<gui_people_list_social> {
public:
    enum Event {
        build = 0,
        visit = 1,
        add_friend = 3,
        ask_removal = 4,
        remove_friend = 5,
        stop_following = 6,
        add_notification_rows = 8,
        invite_to_alliance = 9,
    };

    std::vector<UserId> data_arr;
    int sub_menu_numb = 1;
    bool is_friend_list = false;
    bool discover = false;
    bool notifications = false;
    int notification_type = user_profile_social_ui::friend_request;
    int total_list = 0;
    bool friend_list_empty = false;
    bool closed = true; ///< Until it is built.

    PersonCard selected;
    std::vector<Ref<user_profile_social_ui>> rows;

    Ref<btn_parent> btn_visit_city;
    Ref<btn_parent> btn_send_gift; ///< The add-friend button on the discover tab; elsewhere a gift to come.
    Ref<btn_parent> btn_remove_friend;
    Ref<btn_parent> btn_alliance_invite; ///< For the founder of an alliance, among players to discover.
    Ref<btn_parent> btn_back_to_friends_screen;

    /// Run by a row that was tapped, and for the first row once it is filled.
    void select(user_profile_social_ui& row);

    /// Takes the row away after an answer, and closes the gap it leaves.
    void remove_notification_row(user_profile_social_ui& row);
    /// How many of the news rows are of that type (`user_profile_social_ui::friend_request` or `new_visitor`).
    int count_rows(int type) const;

    /// The tiles of the row's first three favourite games, in place of any others; none for fewer than three.
    void show_favourites(const user_profile_social_ui& row);

    std::vector<Ref<favorite_game_social>> favourite_tiles;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void build_rows();
    void add_action_buttons();
    void append_notification_rows();
    Ref<user_profile_social_ui> add_row(UserId id, double row_y, bool notification);
    void visit_selected();
    void send_friend_request();
    void take_request_answer(const FriendRequestAnswer& answer);
    void confirm_removal();
    void remove(bool friendship);
    void send_invitation();
    void take_invitation_answer(const AllianceChangeAnswer& answer);
    void show_selected_buttons();
    bool is_friend(UserId id) const;
    gui_social* hub() const;

    Ref<ui_scroller> scroller;
};

} // namespace wb
