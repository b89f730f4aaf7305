#pragma once

#include "runtime/services.hpp"
#include "screens/social/friends/btn_person.hpp"
#include "server/replies/inbox_replies.hpp"
#include "server/replies/player_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "town/town_listener.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// The people behind a piece of social news, one page each: new visitors, new followers, friend requests to accept
/// or reject, or what became of the learner's own request.
class gui_social_popup : public Kind<gui_social_popup, p_modal_gui>, public PersonTileTaps, public TownListener {
public:
    void on_back_home() override { user_event(open_or_close); }

    enum Event {
        open_or_close = 0,
        show_person = 1,
        remove_person = 2,
        add_buttons = 3,
        reject = 5,
        accept = 6,
        page_action = 14,
    };
    enum PopupKind { new_visitors = 0, new_followers = 1, friend_requests = 2, request_answer = 3 };
    enum Alarm { time_out = 0, start = 11 };
    enum PageAction { next_page = 0, previous_page = 1, reject_shown = 5, accept_shown = 6 };
    static constexpr Seconds waiting = 7s;

    int typeID = new_visitors;
    std::string m_id;
    std::string title = "new_visitor";
    std::vector<std::string> p_id;      ///< The ids the server listed.
    std::vector<std::string> pulled_id; ///< Those whose details came, in the order they came: the pages.
    int people_index = 0;
    int people_awaited = 0;
    bool did_respond = false;
    bool action_lock = false;
    bool answer_accepted = false; ///< For a request's answer: it was accepted.

    // The person shown, as the tile found her.
    std::string p_name, p_city, alliance_name;
    int p_lvl = 0;
    std::int64_t alliance_id = 0;

    Ref<btn_person> tile;
    std::vector<Ref<btn_parent>> buttons;
    Ref<btn_parent> next_arrow;
    Ref<btn_parent> previous_arrow;

    /// A tile of this popup found its player.
    void take_person(const btn_person& person);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_opened() override;
    void on_closing() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void begin();
    void ask_for_list(const QueryFields& query);
    void take_list(const std::string& text);
    void take_detail(const std::string& s_detail);
    void add_page(UserId id);
    void show_page();
    void remove_page();
    void build_buttons();
    void place_arrows();
    void run_page_action();
    void answer_request(bool yes);
    void give_up();
    std::string shown_id() const;
};

} // namespace wb
