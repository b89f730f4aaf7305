#pragma once

#include "player/player_fields.hpp"
#include "screens/social/fwd.hpp"
#include "server/replies/social_replies.hpp"
#include "town/interaction/friend_request_listener.hpp"
#include "town/interaction/row/p_context_box_button.hpp"

#include <optional>
#include <string>

namespace wb {

/// The town's social controller, which nobody sees. Social requests from all over the town answer to it: it keeps
/// towns to explore, refreshes the learner's counts and lists after a change, tells what became of a friend request
/// or a report, opens the chat and registers a guest who wants to meet other players.
class gui_social_b : public Kind<gui_social_b>, public FriendRequestListener {
public:
    using enum social_bar_event::Event;

    bool prefetching = false;
    bool GuestNagType1_Open = false; ///< The guest reminder is showing.

    /// The learner's social figures as they were at the last snapshot.
    PlayerSocial snapshot;

    /// Tells the learner whether the server took her report of a player.
    void show_report_result(const std::optional<Acknowledgement>& answer);

    /// Tells the learner what became of her friend request from a visited town's row.
    void on_friend_request_answered(const std::optional<FriendRequestAnswer>& answer) override;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;

    void cache_cities(const std::string& ids);
    void open_chat();
    void refresh_social();
    void register_guest();
};

/// The chat button at the left end of the town's row. It counts the messages that came while the chat was shut.
class btn_social_control : public Kind<btn_social_control, p_context_box_button> {
public:
    int iNewChat = 0;

    static Design look();

protected:
    Design design() const override;
    void on_create() override;
    void on_step() override;
    void draw_content() const override;
};

} // namespace wb
