#pragma once

#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/p_word_game.hpp"

namespace wb {

class mg1_tiles;

/// The word scramble. Six times the learner has a minute to drag letter tiles into the word that a definition and three
/// clues describe. Afterwards any of the words can be tried again, without the clock.
class gui_mg_1 : public Kind<gui_mg_1, p_word_game> {
public:
    enum Event { check_tiles = 4, time_up = 5, close_reviewed_word = 8, finish = 9, restart = 14 };

    static constexpr int iRounds = 6;
    static constexpr int iTimeRound = 60;

    struct Puzzle {
        int question_id = 0;
        std::string s_word;
        std::string s_type;
        std::string s_def;
        std::array<std::string, 3> hints;
    };

    std::vector<Puzzle> puzzles;
    std::vector<Outcome> rd_data = std::vector(iRounds, Outcome::open);
    int iCurrentRound = 0;
    int iTime = iTimeRound;
    bool rd_over = true;
    bool first_time_hint_done = false;
    Ref<mg1_tiles> tiles;

private:
    void on_create() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_user_event(int event) override;
    bool is_running() const override;

    void next_round();
    void lay_out(const Puzzle& next);
    void schedule_hints();
    void give_first_time_hint();
    void start_countdown(Seconds delay);
    void check_word();
    void miss_word();
    void end_round(bool spelled);
    void show_results();

    void toggle_review_list();
    void review_word();
    void scp_mg_1_close_review_word_helper();

    // scramble_drawing.cpp
    void draw_play() const override;
    void draw_definition() const;
    void draw_hints() const;

    Puzzle puzzle; ///< The one on the board.
    std::array<double, 3> hint_alpha{};
    double verdict_alpha = 0;
    bool was_spelled = false;
};

} // namespace wb
