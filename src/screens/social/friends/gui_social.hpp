#pragma once

#include "player/alliance_records.hpp"
#include "rewards/inbox/inbox_listener.hpp"
#include "screens/social/friends/popup_screen.hpp"
#include "screens/social/fwd.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class gui_people_list_social;
class tb_text_left_aligned;

/// A tab or sub-menu button of the social screens. The one of its row that is open is marked.
class btn_menu_bar : public Kind<btn_menu_bar, btn_parent> {
public:
    bool marked = false;

protected:
    void on_create() override;
    void on_tapped() override;
    void draw_content() const override;
};

/// The learner's social hub: her friends, whom she follows, her followers and visitors; players to discover and a
/// search; friend requests and new visitors; and her friend code, with a box for somebody else's.
class gui_social : public Kind<gui_social, p_modal_gui>, public AllianceListener, public InboxListener {
public:
    using enum social_hub_event::Event;

    void on_followers_arrived() override { user_event(followers_arrived); }
    void on_news_arrived() override { user_event(news_arrived); }
    void on_friends_changed() override { user_event(friends_arrived); }
    enum Tab : int { no_tab = -1, tab_code = 0, tab_lists = 1, tab_discover = 3, tab_notifications = 4 };
    enum SubMenu { friends = 0, following = 1, followers = 2, visitors = 3 };
    enum Alarm { time_out = 0 };
    static constexpr Seconds timeout = 5s;

    Tab state = tab_lists;
    int sub_menu_action_id = friends;
    bool discover_screen = false;

    // The learner, as the hub opened.
    PersonCard me;

    /// The learner's friend code in capitals; "" until the server has given it.
    std::string p_friend_code() const;

    /// The lists as last received, for as long as the hub is open.
    std::optional<std::string> received_friends, received_following, received_followers, received_visitors;

    /// The lists and the friend requests as their answers came, until the hub takes them.
    PlayerSocial arrived;
    std::string visitor_list;       ///< The new visitors, as their answer came.
    std::string searched_users_ids; ///< The players the last search found, joined by ",".
    std::string recommended;        ///< The towns that the last recommendations named.

    PersonCard person; ///< The card of the row that is selected; empty when none is.

    std::string input_code;
    UserId friend_id = 0;
    std::string s_friend_name;
    bool connection_error = false;

    int get_social_stat_count = 0;
    bool notifications_empty = false;

    Ref<gui_people_list_social> list;
    Ref<tb_text_left_aligned> box;
    std::vector<Ref<btn_menu_bar>> tabs;
    std::vector<Ref<btn_menu_bar>> sub_menus;
    Ref<btn_parent> search_button;

    /// Whether the friends list received while the hub is open names the player.
    bool lists_as_friend(UserId id) const;

    /// The tab buttons take taps again once a tab's first data is in.
    void enable_tabs(bool enabled);

    /// Forgets a list after a removal, and fetches it again a second later.
    void refetch_after_removal(int sub_menu);

    /// Closes for a visit or a challenge, without the steps of closing.
    void leave();

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alliance_changed() override;
    void on_alarm(int number) override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_draw_interface() override;

    void open_tab();
    void clear_tab();
    void build_code_tab();
    void build_lists_tab();
    void build_discover_tab();
    void build_notifications_tab();
    void hear_news(int sub_menu);
    void fetch_sub_menu_list();
    void ask_for_list(int sub_menu);
    void open_sub_menu_list();
    void open_recommendations();
    void send_search();
    void open_search_results();
    void ask_for_notifications();
    void add_notifications();
    void check_typed_code();
    void take_code_check(const FriendCodeCheckAnswer& check);
    void send_request_by_code();
    void take_request_answer(const FriendRequestAnswer& answer);
    void fill_found_player();
    void copy_or_share_code();
    void open_people_list(const std::vector<std::string>& ids, int sub_menu);
    void close_hub();
    void start_time_out();
    void stop_time_out();
    void show_message(const std::string& text);
    PersonCard found_player() const;

    void draw_own_card() const;
    void draw_person_card() const;

    Ref<btn_parent> close_button;
    bool first_code_tab = true;
};

} // namespace wb
