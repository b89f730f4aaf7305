#pragma once

#include "runtime/object.hpp"
#include "screens/alliances/missions/mission_rules.hpp"
#include "server/replies/alliance_replies.hpp"
#include "ui/lists/ui_scroller.hpp"

#include <string>

namespace wb {

class btn_parent;
class gui_missions;
class ui_progress_bar;

/// The part of a row that belongs to the list: where it lies before scrolling, and how it hides when scrolled away.
class p_mission_list_row : public Kind<p_mission_list_row> {
public:
    /// How far a press may slide and still be a tap.
    static constexpr double grace_movement = 15;

    Ref<ui_scroller> list;
    double start_y = 0; ///< The top, as the rows were laid out.
    double height = 100;
    double width = 1120;

    /// Where it is now, scrolled; its top edge.
    double top() const;
    Rect layout_area() const;
    bool is_shown() const;

protected:
    void on_step() override;
};

/// One running mission: its title, time left, chest and progress. A tap unfolds it to show its picture and what to do;
/// its GO button leads to where the mission is advanced.
class expandable_mission_object : public Kind<expandable_mission_object, p_mission_list_row> {
public:
    enum Event { make_go = 4, go_pressed = 5 };

    static constexpr double contracted_height = 110;
    static constexpr double expanded_height = 220;
    static constexpr Seconds fold_time = 0.35s;

    std::string title;
    std::string description;
    std::string completion_rule;
    MissionLook look;
    ChestReward reward;
    MissionFigures figures;
    bool is_alliance_mission = false;
    std::int64_t expiration_time = 0;
    bool expanded = false;
    std::string time_remaining; ///< The time left, as shown.

    Ref<gui_missions> body;
    Ref<ui_progress_bar> progress_bar;
    Ref<btn_parent> btn_go; ///< Made a moment after the row; a mission that is only waited for has none.

    void fill(const mission_entry& mission);

    /// The mission's GO button, where it is in the layout; empty while it has none.
    std::optional<Rect> go_area() const;

    /// Unfolds or folds, moving the rows below it.
    void toggle();
    void move_by(double distance);

private:
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_end_step() override;
    void on_draw_interface() override;

    void make_go_button();
    /// Keeps a widget on the row, cut off where the list ends.
    void carry(Object& widget, Vec2 offset) const;

    void draw_collapsed_part(Rect area) const;
    void draw_details(Rect area) const;

    double start_y_goal = 0;
    bool tween_running = false;
};

/// A row of the rewards tab: a gift another player sent, a chest a finished mission paid, or one of the two rows that
/// collect or clear them all.
class reward_list_object : public Kind<reward_list_object, p_mission_list_row> {
public:
    Ref<gui_missions> body;
    RewardSlot::Kind kind = RewardSlot::reward;
    int position_nr = 0;

    mission_reward_entry reward;
    social_gift_entry gift;
    int reward_type = 0; ///< The chest's kind, or the gift's.

    bool is_expired = false;
    bool is_claimed = false; ///< A chest that was opened, here or before the list came.
    bool claim_request_sent = false;
    bool gift_claimed = false;
    int rew_sprite_index = -1; ///< What the chest held: 0 experience, 1 cash, 2 stars.
    int claimed_qty = 0;
    std::string str_rew_error;
    bool animation_working = false; ///< A gift or chest that it started is still showing.

    bool is_numbered() const { return kind == RewardSlot::gift || kind == RewardSlot::reward; }
    bool takes_taps() const;

    /// What the server answered of the claim of its chest, or of its gift.
    void take_chest(const RewardClaimAnswer& answer);
    void take_gift(const GiftsAnswer& answer);

private:
    void on_draw_interface() override;

    void draw_reward(Rect area) const;
    void draw_gift(Rect area) const;
    void draw_all_row(Rect area, bool clears) const;
};

/// Pays what a chest held: "cash", "stars" or "xp". Returns its icon among cash 0, stars 1 and experience 2, or -1
/// for anything else, which pays nothing.
int credit_chest(std::string_view item, int qty);

/// Pays every chest that "collect all" opened.
void credit_collected_chests(std::string_view json);

} // namespace wb
