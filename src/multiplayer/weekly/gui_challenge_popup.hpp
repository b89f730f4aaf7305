#pragma once

#include "multiplayer/fwd.hpp"
#include "runtime/values.hpp"
#include "server/replies/inbox_replies.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// The weekly challenge: what it is about, where the learner stands, the event's links and its leaderboards of the
/// world, of friends and round the learner. A guest sees the best three and is asked to register. The buff bar opens
/// it from the event calendar.
class gui_challenge_popup : public Kind<gui_challenge_popup, p_modal_gui> {
public:
    enum Event {
        open_or_close = 0,
        build_main_view = 1,
        remove_buttons = 2,
        switch_view = 4,
        act = 5,
        clear_rows = 7,
        open_link_1 = 8,
        open_link_2 = 9,
    };
    enum Action { global_board = 0, friends_board = 1, back = 2, find_me = 3, register_guest = 4 };

    struct Row {
        UserId ranker_id = 0;
        int ranker_seq = 0; ///< The rank.
        double ranker_score = 0;
        std::string ranker_name; ///< The mayor.
        std::string ranker_city; ///< The town.
    };

    // Set by the opener, from the learner's standing.
    std::string link_1;
    std::string link_2;
    double score_ = 0;
    int rank_ = 0;

    std::string eventType;          ///< The kind of event: set by the opener, then as each board names it.
    std::string board_type = "top"; ///< "top", "friend", "near" or "nearfriend".
    bool find_me_ = false;
    bool leaderboard_closed = true; ///< The main view shows.
    std::vector<Row> rows;
    int me_rank = -1; ///< The rank of the learner's row in the last find-me board.
    std::string effect_text;
    std::string no_rank_txt;
    double image_alpha_1 = 0; ///< The main view.
    double image_alpha_2 = 0; ///< The leaderboard view.

    bool is_guest() const;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opening() override;
    void on_closing() override;
    void on_destroy() override;
    void on_draw_interface() override;

    void request_board();
    void build_main();
    void add_bottom_row();
    void show_board();
    void show_main();
    void light_tabs();
    void run_action();
    void take_board(const std::optional<ChallengeBoardAnswer>& answer);
    void register_this_guest();
    void fade(double& alpha, double to, Seconds delay);

    void draw_main() const;
    void draw_board() const;
    void draw_rows(Rect area, std::size_t count) const;

    Ref<btn_parent> close_button;
    Ref<btn_parent> b_global;
    Ref<btn_parent> b_friends;
    Ref<btn_parent> b_findme;
    DelayedCall request_due;
    double content_scale = 0;
};

} // namespace wb
