#pragma once

#include "player/alliance_cache.hpp"
#include "rewards/inbox/inbox_listener.hpp"
#include "screens/alliances/fwd.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/lists/ui_scroller.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class alliance_mission_obj;
class alliance_profile;
class gui_alliance_screen;
class notification_profile;
class tb_text_left_aligned;

/// A tab of the members panel: the members, or the founder's news of who asked to join, came and went.
class btn_alliance_list_menu : public Kind<btn_alliance_list_menu, btn_parent> {
public:
    bool selected = false;

protected:
    void on_create() override;
    void on_press() override;
    void draw_content() const override;
};

/// The scrolling panel of the alliance window: on the info tab the alliance's running missions; on the members tab
/// its members and, for the founder, the news of the alliance and the panel in which she invites friends or players
/// she finds.
class gui_alliance_list : public Kind<gui_alliance_list>, public AllianceMissionListener, public InboxListener {
public:
    void on_alliance_news_due() override { user_event(alliance_list_event::news_due); }
    void on_alliance_members_changed() override { user_event(alliance_list_event::members_changed); }

    enum Event { build = 1, rebuild_view = 2, open_invite = 4, back_to_feed = 5, search_players = 6 };
    enum View { missions_view = 0, members_view = 1, feed_view = 2 };
    enum PeopleState : int { members_state = -1, feed_state = 0, invite_state = 1 };

    bool is_members_list = false;
    Ref<gui_alliance_screen> screen; ///< Hears the member rows.
    bool is_admin = false;           ///< The learner founded the alliance.
    Rect area;                       ///< Where it lies, set by its creator.
    PeopleState notification_state = members_state;
    int alliance_current_users = 0;
    int alliance_max_users = 0;

    Ref<ui_scroller> slider;
    std::vector<Ref<alliance_profile>> member_rows;
    std::vector<Ref<notification_profile>> people_rows;
    std::vector<Ref<alliance_mission_obj>> mission_rows;

    Ref<btn_alliance_list_menu> btn_sub_menu_1;
    Ref<btn_alliance_list_menu> btn_sub_menu_2;
    Ref<btn_parent> btn_invite;
    Ref<btn_parent> btn_mng_back;
    Ref<tb_text_left_aligned> btn_input;
    Ref<btn_parent> btn_search_users;

    /// Lets the list scroll a row's button with it.
    void scroll(Ref<> widget);

    /// A member went: her record leaves the list, and the rows below close the gap.
    void forget_member(const alliance_profile& row);
    /// A request was answered: its row goes, and the rows below close the gap.
    void forget_person(const notification_profile& row);
    void replace_member(const alliance_member_record& member);
    /// Asks for the members again, so that the members tab counts one who was let in from the news.
    void recount_members();

    /// Where rows are laid out, from the top of the list's window.
    Rect rows_window() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;
    void on_mission_changed(const ReplyValue& mission) override;

    void make_tabs();
    void ask_members();
    void take_members(const std::optional<AllianceMembersAnswer>& answer);
    void show_view(int view);
    void clear_view();
    void rebuild();
    void build_missions();
    void build_members();
    void open_friends_for_invitation();
    void take_people();
    void show_feed();
    void show_invite_panel();
    void find_players();
    void take_found_players();
    void make_scroller(Rect window);
    void show_member_count();
    void count_members();
    void check_news();
    void take_checked_news();

    bool got_members = false;        ///< The members were found when last asked for.
    std::vector<ReplyValue> members; ///< As the server last gave them, less those who went since.
    std::vector<ReplyValue> feed;    ///< The founder's news, as the server last gave it.
    bool got_alliance_missions = false;
    bool alliance_missions_found = false;
    std::vector<ReplyValue> missions; ///< The alliance's running missions.
    std::string dFriends;             ///< The learner's friends: {"default": [ids]}.
    std::string searched_users_ids;   ///< The players found, joined by ","; the invite panel takes them.
    std::vector<UserId> invite_ids;
    bool asked_missions = false;
    std::string shown_news; ///< The news as the rows show it, to tell whether the server's has changed.
};

} // namespace wb
