#pragma once

#include "screens/social/friends/social_lists.hpp"
#include "server/replies/inbox_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class btn_person;
class tb_player_name;

/// The town's friend-code window. In its code mode it shows the learner's own code to copy or share, and takes
/// somebody else's: the server names the player, the learner says yes, and a friend request and a follow go out;
/// when the server pays for the code the learner turns one card. In its reward mode it shows the player who became
/// her friend through her code, and hands her the card for it.
class gui_friend_code : public Kind<gui_friend_code, p_modal_gui> {
public:
    enum Event {
        open_or_close = 0,
        build_view = 1,
        switch_view = 2,
        run_action = 3,
        show_texts = 6,
        cards_closed = 8,
    };
    enum View {
        closing = -1,
        main_view = 0,
        share_view = 1,
        waiting = 2,
        confirm_request = 3,
        not_found = 4,
        already_rewarded = 5,
        added = 6,
        not_added = 7,
        own_code = 8,
        reward_view = 9,
    };
    enum Action {
        close = 0,
        share = 1,
        confirm = 2,
        facebook = 3,
        twitter = 4,
        email = 5,
        sms = 6,
        back = 7,
        yes = 8,
        rewards = 9,
        copy = 10,
        whatsapp = 11,
    };
    enum Alarm { time_out = 0 };
    static constexpr Seconds waiting_time = 5s;
    static constexpr Seconds send_delay = 0.7s;

    std::string m_id = "-1"; ///< The inbox message of the reward mode; "-1" in code mode. Set by the opener.
    bool is_reward_only = false;

    int ui_action_id = main_view;
    int previous_view = main_view;
    int draw_id = main_view; ///< The view whose texts are drawn.
    bool back_allowed = false;

    std::string s_friend_code; ///< The learner's own, as her account or the server gave it; "" until then.
    std::string s_input_code;
    std::string s_friend_name;
    UserId friend_id = 0;
    std::vector<MessagePiece> message; ///< The view's message, with the name and code picked out.

    Ref<tb_player_name> box;
    Ref<btn_parent> btn_close;
    Ref<btn_person> tile;
    std::vector<Ref<btn_parent>> view_buttons;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_draw_interface() override;

    void begin();
    void show_view(int view);
    void change_view();
    void leave_view(int view);
    void build_widgets();
    void act();
    void press_confirm();
    void press_yes();
    void go_back();
    void collect_reward();
    void copy_code();
    void share_code();
    void take_code_check(const FriendCodeCheckAnswer& check);
    void take_request_answer(const FriendRequestAnswer& answer);
    void take_detail(const std::optional<MessageDetailAnswer>& answer);
    void give_up();
    void lay_out(const std::string& key);
    std::string code() const;

    Ref<btn_parent> add_button(Vec2 offset, int action, const std::string& label, int frame);
    void draw_message(double top) const;

    double texts_in = 0; ///< The view's texts fade and grow in and out.
    bool first_switch = true;
    bool message_failed = false; ///< The server does not know the reward's message, or failed on it.
};

} // namespace wb
