#pragma once

#include "screens/alliances/missions/mission_rows.hpp"
#include "server/replies/alliance_replies.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class gui_mission_leaderboards;

/// One running alliance mission on the leaderboards tab: its title with how far the alliance came, the time left as
/// a bar, and the button that opens its rankings.
class leaderboard_mission_object : public Kind<leaderboard_mission_object, p_mission_list_row> {
public:
    /// Past the numbers of the list rows.
    enum Event { open_leaderboard = 5 };
    static constexpr double row_height = 100;
    static constexpr double pitch = 110;

    std::string mission_title;
    std::int64_t mission_id = 0;
    std::int64_t alliance_mission_id = 0;
    std::int64_t expiration_time = 0;
    double mission_time_span = 0;
    int picture = -1;
    Ref<btn_parent> btn_open_leaderboard;

    void fill(const mission_entry& mission);

private:
    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;
};

/// The leaderboards tab of the missions window, for a learner in an alliance: the alliance's running missions.
class gui_mission_leaderboards : public Kind<gui_mission_leaderboards> {
public:
    enum Event { close = 0, request = 1, build_rows = 2 };

    bool alliance_missions_found = false; ///< The alliance's list last held missions; the player keeps them.
    std::vector<Ref<leaderboard_mission_object>> rows;
    Ref<ui_scroller> list;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void ask();
    void build();
};

/// One place of a ranking: the number, the alliance's badge or the member's rank, the name and the chest it earns.
struct leaderboard_object {
    int nr = 0;
    std::string name;
    int icon_index = 0;
    bool is_alliance = true;
    int chest_index = 0;
};

/// The chest that a place earns: platinum, gold, silver, then bronze.
int chest_for_place(int nr);

/// The places of an answer, in order; those it lacks stay empty.
std::vector<leaderboard_object> read_leaderboard(std::string_view json, bool alliances);

/// A mission's two rankings: the top alliances, and the members of the learner's alliance who did most.
class gui_leaderboard_dialog : public Kind<gui_leaderboard_dialog, p_modal_gui> {
public:
    enum Event { open_or_close = 0, request = 1 };
    enum Ranking { alliance_ranking = 0, member_ranking = 1 };
    static constexpr int get_positions = 5;

    std::int64_t mission_id = 0;
    std::int64_t alliance_mission_id = 0;
    bool no_results = false;
    std::string json_alliance_leaderboard; ///< Keyed by rank, as the server gave it; "" while it is asked for.
    std::string json_members_leaderboard;  ///< Likewise.
    std::vector<leaderboard_object> places;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_back() override;
    void on_draw_interface() override;

    void ask();
    void show_places();

    std::vector<Ref<btn_parent>> tab_buttons;
};

} // namespace wb
