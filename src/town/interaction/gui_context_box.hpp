#pragma once

#include "runtime/object.hpp"
#include "server/replies/social_replies.hpp"
#include "town/cell.hpp"
#include "town/fwd.hpp"
#include "town/interaction/fwd.hpp"

namespace wb {

enum class ActionEnd;

/// The row of buttons at the foot of the town screen: the default row, the menu of a tapped object, or the question
/// of a mode. It is also the dispatcher of the numbered actions in context_actions.hpp.
class gui_context_box : public Kind<gui_context_box>, public FriendRequestReply {
public:
    using enum context_box_event::Event;
    static constexpr int layer_super_code = -8000;

    // What goes with `action_id`.
    std::string data_to_pass;
    Callback callback;
    std::string source;
    Ref<p_building> calling_object;

    // The modes.
    bool is_busy = false;
    bool move_mode = false;
    bool build_mode = false;
    bool speed_up = false;
    bool upgrade = false;
    int demo_type = 0; ///< 1 or 2 while it asks about a demolition.
    bool buildtime_reward = false;
    bool instant_upgrade = false;
    double build_time_red = 0; ///< What the waiting reward leaves of a job's time; 0 without one.
    int upgrade_tier = 0;      ///< The levels that the waiting reward adds.
    CellIndex origin_cell;     ///< Where the carried building came from.

    // The row.
    bool context_spawned = false; ///< An object's or a mode's row is up.
    bool basic = true;            ///< A tap on a town object may open its row.
    bool hint_pointer = false;    ///< The hand points at the learn or the build button.
    bool build_hint = false;
    bool edu_clicked = false;

    bool latency_warning_showed = false;
    bool startingFundsCalled = false;
    bool b_dialog_launch = false; ///< The next guide dialog to close brings the default row back.
    bool is_requested = false;    ///< The owner of the visited town has been asked to be a friend.
    std::string debug_input;
    int show_mg_unlocked = 0;

    /// False when the action would be dropped or held back right now.
    bool would_run(int action) const;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_town() override;
    void on_draw_interface() override;

    void dispatch();
    bool needs_latency_warning(int action) const;
    bool warns_of_latency();
    void end_action(ActionEnd end);

    bool is_in_mode() const { return move_mode || upgrade || speed_up || demo_type > 0; }
    void show_object_row();
    void show_mode_row();
    void show_reward_row();
    void take_row_away();

    void show_default_row();
    bool default_row_must_wait();
    void show_home_row();
    void show_visitor_row();
    void raise_notifications() const;
    void place_hint_hand();

    void send_like();
    void take_like_answer();
    void take_friend_request_answer();
    void draw_like() const;

    Vec2 hand;                  ///< The tip of its finger.
    bool build_pointer = false; ///< The hand is in the town, over a building site.
    DelayedCall hand_schedule;
    DelayedCall sch_cycle; ///< The default row's next try.

    UserId liked_town = 0;
    double like_growth = 0;
    double like_alpha = 0;
};

} // namespace wb
