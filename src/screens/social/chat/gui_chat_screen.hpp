#pragma once

#include "screens/social/chat/chat_row.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class gui_chat_controller;
class gui_chat_screen;
class p_btn_text_box;
class ui_scroller;

/// One message: a bubble with its words, and above it the sender's name and how long ago it came. A tap on the
/// sender's face shows her card.
class gui_chat_entry : public Kind<gui_chat_entry, btn_parent> {
public:
    enum Event { open = 1, age_label = 13 };
    static constexpr double max_width = 600;

    chat_row row;
    bool show_user_info = true;
    bool is_left = false; ///< The learner's own message, which stands on the right.
    std::optional<chat_sender> player_data;
    std::string age;
    Ref<gui_chat_screen> screen;

    /// The bubble's height with its name line; the list stacks bubbles by it.
    double full_height() const;
    Rect bounds() const override;

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_tapped() override;
    void draw_content() const override;

private:
    void find_sender();
    Vec2 bubble_size() const;
};

/// The page of the chat: the bubbles, the box to write in, and the card of the sender whose face was tapped, with
/// what the learner may do about her: ask for friendship, visit, report, invite to her alliance.
class gui_chat_screen : public Kind<gui_chat_screen> {
public:
    enum Event {
        open_or_close = 0,
        register_guest = 1,
        select_sender = 2,
        card_action = 3,
        rebuild = 5,
        send_pressed = 10,
    };
    enum Alarm { ask_friends = 0 };
    enum CardAction { friend_action = 0, challenge_action = 1, visit_action = 2, report_action = 3, invite_action = 4 };

    Ref<gui_chat_controller> controller;
    int current_chat_type = 0;
    std::vector<Ref<gui_chat_entry>> chat_entries;
    std::int64_t sent_time = 0;
    bool sending_message = false;
    bool is_guest = false;
    bool closed = false;

    std::optional<chat_sender> selected_player_data;
    bool user_selected = false;
    std::vector<UserId> friends;
    bool request_out = false;
    bool removal_out = false;
    bool invitation_out = false;

    Ref<p_btn_text_box> box;
    Ref<btn_parent> send_button;
    Ref<btn_parent> register_button;
    Ref<ui_scroller> list;

    /// Lets go of every bubble, for another tab.
    void clear_bubbles();

    /// Closes the page; `tell_controller` when the page itself started it.
    void close_page(bool tell_controller);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_draw_interface() override;

    void build_list();
    void press_send();
    void send_message(const std::optional<ServerTimeAnswer>& server_time);
    void say_the_server_is_away();
    void take_post_answer(const std::optional<DoneAcknowledgement>& answer);
    void take_alliance_post_answer(const std::optional<AllianceChangeAnswer>& answer);
    void end_post();
    void register_this_guest();
    void select(const chat_sender& sender);
    void run_card_action();
    void take_friend_request_answer(const FriendRequestAnswer& answer);
    void take_friend_answer(const RelationAnswer& answer);
    void take_friends(const std::string& dFriends);
    void take_invitation_answer(const AllianceChangeAnswer& answer);
    void make_card_buttons();
    void update_friend_button();
    bool is_friend(UserId id) const;
    void draw_card() const;

    std::vector<Ref<btn_parent>> card_buttons;
    Ref<btn_parent> friend_button;
    double next_top = 16; ///< Where the next bubble starts, below the list's top.
};

} // namespace wb
