#pragma once

#include "minigames/framework/result/duel_result.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "multiplayer/fwd.hpp"
#include "multiplayer/session_link_listener.hpp"
#include "runtime/colour.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/sprite.hpp"
#include "runtime/view.hpp"

#include <optional>

namespace wb {

class obj_winner_popup;

/// How a rematch offer or answer reached the screen, as the session server words it.
struct RematchAnswer {
    enum Kind { request, accept, reject };
    Kind kind = request;
    bool is_valid = false; ///< The server took the learner's own request or decline.
    bool opponent_offline = false;
    std::int64_t session_id = -1;
    UserId host_user_id = 0;
};

/// The result after a duel: both players side by side, the learner on the left. It decides who won and shows the
/// badges of the winner, the loser or a draw and later the winner's medal, counts the game as finished, and offers a
/// rematch against a live opponent. Play again and finish go back to the game, as after a game alone.
class gui_mg_multi_result : public Kind<gui_mg_multi_result, gui_mg_result>, public SessionLinkListener {
public:
    enum Event { end_rematch_wait = 6 };
    enum Action {
        opponent_next_page = 3,
        opponent_previous_page = 4,
        ask_for_rematch = 5,
        accept_rematch = 6,
    };
    enum Outcome { learner_lost = -1, draw = 0, learner_won = 1 };

    static constexpr Seconds rematch_wait = 90s;

    // The view, from the screen's centre: the learner's column 300 px to the left, the opponent's 300 px to the right,
    // "VS" between them. The frame is large enough to hide the game's board behind it and to hold play again and
    // finish at its foot; it keeps clear of the emotes' tray at the left edge. Round it the backdrop hides the room.
    static constexpr double column_offset = 300;
    static constexpr Rect frame_area{100, 22, 1092, 682};
    static constexpr Colour backdrop_colour = colour::blue;
    static constexpr Rect vs_area = Rect::centred(screen_centre.x, screen_centre.y - 100, 80, 280);
    static constexpr Vec2 plate_size{380, 50};
    static constexpr double plate_y = screen_centre.y - 270;
    static constexpr double board_button_scale = 0.8; ///< So that they stand clear of the score panels above them.
    static constexpr double medal_room = 56;          ///< At the right end of the winner's name plate.
    /// Memory sequence: a round's words on its page, in the middle of the box below the dots and between the page
    /// arrows, which stand 155 either side of the column.
    static constexpr double page_wrap = 232;
    static constexpr TextStyle page_style{
        .font = Font::reading, .size = 30, .wrap_width = page_wrap, .shadow = 2, .back = colour::ink};

    static double column_x(bool is_learner) { return screen_centre.x + (is_learner ? -column_offset : column_offset); }
    static Rect name_plate(bool is_learner)
    {
        return Rect::centred(column_x(is_learner), plate_y, plate_size.x, plate_size.y);
    }

    DuelResult duel; ///< Read from `result.details` when the screen opens.
    double score_in_percentage = 0;
    double e_score_in_percentage = 0;
    Outcome outcome = draw;
    int e_curr_page = 0;
    /// Memory sequence: each round's words, broken into the lines of its page with "#", for each side.
    std::vector<std::string> choices;
    std::vector<std::string> e_choices;

    bool rematch_requested = false;
    bool rematch_opponent_requested = false;
    bool rematch_accepted = false;
    std::int64_t new_session_id = -1;
    DelayedCall rematch_timer;
    Sprite current_mg_shot_for_rematch;

    Ref<btn_parent> btn_rematch;
    Ref<btn_parent> btn_rematch_cancel;
    Ref<enemy_player> old_opponent; ///< The finished duel's, kept for the rematch messages and gone with the screen.

    /// Shows or hides the score bars, the page arrows, play again and finish, and the medal.
    void scp_mg_multi_result_buttons_visible(bool visible);
    /// What the session server answers about a rematch while this screen shows.
    void async_rematch_responder(const RematchAnswer& answer);
    /// The session link came back after giving up: a rematch may still be offered or asked for here.
    void on_session_link_back() override;
    /// The session link gave up: a rematch asked for or accepted here is over.
    void on_session_link_lost() override;

    /// The full score of each duel game, which counts as 100 %.
    static double full_score(int mg);
    /// Memory sequence: the words recalled among the first `round + 1` of a round, joined by " - " and broken into
    /// the lines of its page between two words, where the dash gives way to the break.
    static std::string round_line(const std::vector<std::string>& row, int round);

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_closing() override;
    void on_draw_interface() override;

private:
    void read_duel();
    void place_badges();
    void add_duel_buttons();
    void add_page_arrows();
    void add_rematch_button();
    void do_duel_action();
    void turn_page(int& page, int step);
    void ask_rematch();
    void accept_offer();
    void stop_waiting_for_rematch();
    void add_rematch_close_button();

    // multi_result_drawing.cpp
    void draw_result_view() const;
    void draw_column(const DuelSide& side, double column_x, bool is_learner, double percentage, int page) const;
    void draw_answer_lines(const DuelSide& side, double column_x) const;
    void draw_sequence_page(const DuelSide& side, const std::vector<std::string>& lines, double column_x,
                            int page) const;
    void draw_rematch_panel() const;

    Widgets opponent_arrows;
    Ref<obj_winner_popup> medal;
    bool controls_visible = true;
    bool rematch_over = false; ///< The wait has ended: no second offer from this screen.
};

} // namespace wb
