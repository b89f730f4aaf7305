#pragma once

#include "minigames/framework/selection/gui_mg_icon.hpp"
#include "player/save_sections.hpp"
#include "server/replies/common_replies.hpp"
#include "server/replies/learning_replies.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <map>
#include <optional>
#include <string>

namespace wb {

/// Where the learner picks a game: a tile for each game of their level. On its way in it applies the placement to the
/// unlocks and checks for a level-up, and while it is open it posts the scores that were kept offline.
class gui_mg_select : public Kind<gui_mg_select, p_modal_gui> {
public:
    enum Event {
        open_or_close = 0,
        remove_widgets = 2,
        start_selected = 3,
        open_leaderboard = 5,
        show_update_note = 6,
    };

    int cefr_level = 0;
    int selected_mg = 0;      ///< 0 for the videos.
    std::string response_map; ///< The learner's rank by game, as the server last gave it; "" until then.
    std::map<int, int> r_map; ///< The learner's rank by game, once the server has told.
    Ref<btn_parent> b_no;

    /// How far the tiles have moved up.
    double scrolled() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opening() override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    bool hands_over_to_popup();
    void list_games();
    void toggle();
    void scp_mg_select_create_exit_button();
    void scp_mg_select_create_mg_icons();
    void start();
    void put_widgets_away();
    void request_ranks();
    void read_ranks();
    void show_leaderboard();
    void tell_of_update();
    void post_kept_score();
    void take_score_answer(const std::optional<Acknowledgement>& answer);

    std::vector<GameTile> games;
    std::vector<Sprite> coming_pictures; ///< The tiles' pictures, decoding from the start, until the tiles hold them.
    bool load_game = false;
    bool exit_early = false;
    double scroll_range = 0;
    StoredScore posted_score;
    Ref<ui_slider> slider;
    Ref<> title;
};

/// The band across the top of the selection, under which the tiles scroll away.
class gui_mg_select_title : public Kind<gui_mg_select_title> {
private:
    void on_create() override;
    void on_draw_interface() override;
};

} // namespace wb
