#pragma once

#include "runtime/object.hpp"
#include "server/replies/social_replies.hpp"
#include "town/cell.hpp"
#include "town/fwd.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/panels/context_row.hpp"

#include <optional>

namespace wb {

/// What the box is asking about, if anything.
enum class ContextMode {
    none,
    moving,            ///< A building is being carried to another place.
    finishing,         ///< Paying to finish a job now.
    upgrading,         ///< Paying for an upgrade.
    demolishing,       ///< Asking with "context_1".
    demolishing_2,     ///< Asking with "context_2".
    shortening_job,    ///< A build-time card waits for the building under construction that it is for.
    upgrading_at_once, ///< An upgrade card waits for the building that it is for.
};

/// The row of buttons at the foot of the town screen: the default row, the menu of a tapped object, or the question
/// of a mode. It is also the dispatcher of the numbered actions in context_actions.hpp.
class gui_context_box : public Kind<gui_context_box>, public ContextRow {
public:
    using enum context_box_event::Event;
    static constexpr int layer_super_code = -8000;

    /// The action being run, with its arguments.
    ActionRequest request;
    /// The tapped town object that the menu and the modes work on.
    Ref<p_building> selection;
    /// The catalogue id that a ghost carries, from the builder or in a move; 0 without one.
    int carried_id = 0;

    ContextMode mode = ContextMode::none;
    bool is_busy = false;
    CellIndex origin_cell; ///< Where the carried building came from.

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

    /// A mode that asks about the selection.
    bool is_in_mode() const;
    /// A reward card waits for its building.
    bool awaits_reward_target() const;
    bool is_moving() const { return mode == ContextMode::moving; }
    bool is_demolishing() const { return mode == ContextMode::demolishing || mode == ContextMode::demolishing_2; }
    /// A ghost carries a building, from the builder or in a move.
    bool is_carrying() const { return carried_id != 0; }

    void bring_default_row() override { user_event(default_row); }
    void bring_default_row_in(Seconds delay) override { event_after(delay, default_row); }
    void bring_object_row() override { user_event(object_row); }
    void take_row_down() override { user_event(remove_row); }
    void bring_default_row_after_dialog() override { user_event(row_after_dialog); }
    void close_object_menu() override;

    /// Settles the friend request sent from the visitor's row, and tells the social controller.
    void take_friend_request_answer(const std::optional<FriendRequestAnswer>& answer);

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_town() override;
    void on_draw_interface() override;

    void dispatch();
    bool needs_latency_warning(int action) const;
    bool warns_of_latency();
    void end_action(ActionEnd end);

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
    void take_like_answer(int done);
    void draw_like() const;

    Vec2 hand;                  ///< The tip of its finger.
    bool build_pointer = false; ///< The hand is in the town, over a building site.
    DelayedCall hand_schedule;
    DelayedCall sch_cycle; ///< The default row's next try.

    UserId liked_town = 0;
    double like_growth = 0;
    double like_alpha = 0;
};

/// Where the learn, build and chat buttons of the default row at home stand, for a screen that shows them while the
/// row itself is away.
struct DefaultRowPlaces {
    Vec2 learn;
    Vec2 build;
    Vec2 chat;
};
DefaultRowPlaces default_row_places();

} // namespace wb
