#pragma once

#include "screens/alliances/missions/mission_rules.hpp"
#include "server/replies/alliance_replies.hpp"
#include "ui/lists/ui_scroller.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class expandable_mission_object;
class p_mission_list_row;
class reward_list_object;

/// The missions tab of the missions window: the missions running for the learner and her alliance, and on its second
/// tab the chests and gifts waiting for her. Everything comes from the server each time a tab is shown.
class gui_missions : public Kind<gui_missions> {
public:
    enum Event { close = 0, load = 1, build = 2, clear_all = 9, collect_all = 13 };
    enum Tab { missions_tab = 0, rewards_tab = 1 };
    static constexpr double row_pitch = 120;
    static constexpr double reward_pitch = 110;
    static constexpr Seconds tap_cooldown = 0.5s;

    bool missions_empty = false;
    bool loading_missions = false;
    bool got_alliance_missions = false;   ///< The alliance's list has answered since the tab was asked for.
    bool alliance_missions_found = false; ///< It held missions; the player keeps them.
    bool got_user_missions = false;       ///< The same for the learner's own missions.
    std::string json_user_missions;       ///< {"missions": [...]}, as the server last gave them.
    std::string json_social_gifts;        ///< {"gifts": [...]}, likewise.
    std::vector<int> _unlocked_mgs;
    int open_count = 0;

    /// The rows of the tab shown, from the top.
    std::vector<Ref<expandable_mission_object>> mission_obj_list;
    std::vector<Ref<reward_list_object>> reward_rows;
    Ref<reward_list_object> btn_claim_all; ///< The row that collects every chest, while there is one.

    /// Shows the other tab, loading it afresh.
    void show_tab(Tab tab);
    int tab() const { return action_id; }

    /// Takes the learner to where the mission is advanced, closing the window on the way.
    void go(const expandable_mission_object& row);

    /// What a row's answer asks of the list.
    void take_gift_row_away(const reward_list_object& row);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_global_press() override;
    void on_global_release() override;
    void on_draw_interface() override;

    void close_body();
    void load_tab();
    void take_alliance_missions(const std::optional<AllianceMissionsAnswer>& answer);
    void take_user_missions(const std::optional<UserMissionsAnswer>& answer);
    void take_mission_list();
    void take_gifts(const std::optional<GiftsAnswer>& answer);
    void build_rows();
    void build_mission_rows();
    void build_reward_rows();
    void remove_rows();
    void take_rewards();
    void send_collect_all();
    void take_collected(const RewardClaimAnswer& answer);
    void send_clear_all();

    void tap_mission(expandable_mission_object& row, Vec2 at);
    void fold(expandable_mission_object& row);
    void tap_reward(reward_list_object& row);
    void claim(reward_list_object& row);

    Ref<reward_list_object> add_reward_row(const RewardSlot& slot);
    void set_loading(bool loading);
    void block_taps();

    Ref<ui_scroller> list;
    std::vector<Ref<>> tab_buttons;
    std::vector<mission_entry> shown_missions;
    std::vector<social_gift_entry> gifts;
    std::vector<mission_reward_entry> rewards;
    bool open_first = true;
    bool taps_blocked = false;
    Vec2 pressed_coord; ///< Where the last press went down.
};

} // namespace wb
