#pragma once

#include "runtime/values.hpp"
#include "server/replies/learning_replies.hpp"
#include "ui/fwd.hpp"
#include "ui/lists/ui_scroller.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <string>
#include <vector>

namespace wb {

class gui_mg_select;

/// The best players of one minigame, of the world or among the learner's friends, with the learner's own place. In the
/// duel games a button beside every other player challenges her. The selection opens it for its chosen game.
class gui_leader_board : public Kind<gui_leader_board, p_modal_gui> {
public:
    enum Event {
        open_or_close = 0,
        build_widgets = 1,
        remove_widgets = 2,
        act = 5,
        clear_rows = 6,
        add_challenge_buttons = 7,
        challenge = 8,
    };
    enum Action { global_tab = 0, friends_tab = 1, back = 2, find_me = 3 };

    struct Row {
        UserId id = 0;
        int rank = 0;
        std::string name;
        int trophy = 0; ///< The frame of the trophy.
        std::string score;
    };

    int mg_index = 0;         ///< Set by the opener.
    Ref<gui_mg_select> owner; ///< The selection that opened it.
    bool only_friends = false;
    std::vector<Row> rows;
    int me_rank = -1; ///< The learner's row, or -1.

    /// Whether the board offers challenges: only the duel games do.
    bool offers_challenges() const;

    /// Whether the learner has a place in this game to be found at.
    bool can_find_learner() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void add_buttons();
    void run_action();
    void ask(bool friends);
    void find();
    void take_rows(std::string_view list);
    void place_challenge_buttons();
    void remove_challenge_buttons();
    void challenge_player();
    void draw_rows() const;

    Ref<ui_scroller> list;
    std::vector<Ref<btn_parent>> tabs;
    Ref<btn_parent> b_findme;
    DelayedCall buttons_due;
};

/// How a board shows a player's name: without its first blank, as the server's board does.
std::string board_name(std::string_view name);

/// How a board shows a score: a thousand times the server's figure, whole, with separators.
std::string board_score(double score);

} // namespace wb
