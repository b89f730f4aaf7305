#pragma once

#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/p_word_game.hpp"

namespace wb {

class mg9_card;

/// Memory pairs. In each of four rounds the learner has half a minute to match four picture cards with their word
/// cards, after a preview that shows less each time. Each round won adds two parts to a robot.
class gui_mg_9 : public Kind<gui_mg_9, p_word_game> {
public:
    enum Event { finish = 1, time_up = 5, restart = 6, card_turned = 7 };
    enum class State { waiting = -1, introduction = 1, play = 2, results = 3 };

    static constexpr int total_round = 4;
    static constexpr int num_pairs = 4;
    static constexpr int iTimeRound = 30;

    State mg_state = State::waiting;
    std::vector<std::vector<PictureWord>> batches; ///< By round.
    std::vector<Outcome> rounds_scoring = std::vector(total_round, Outcome::open);
    std::vector<Ref<mg9_card>> cards;
    int cur_round = 0;
    int round_passed = 0;
    int pair_match = 0;
    int pair_miss = 0;
    int iTime = iTimeRound;

private:
    static constexpr Vec2 table_centre{446, 352};

    void on_create() override;
    void on_questions_ready() override;
    void on_user_event(int event) override;

    void start_round();
    void count_down();
    void deal();
    void start_play();
    std::vector<Ref<mg9_card>> open_cards() const;
    void judge_cards();
    void turn_cards_down();
    void decide_round(bool won);
    void leave_round();
    void show_results();

    // pairs_drawing.cpp
    void draw_play() const override;
    void draw_countdown() const;
    void draw_console() const;
    void draw_robot() const;
    std::string_view prompt_key() const;

    int cd_round = 0;
    int pair_correct = 0;
    double title_in = 0;
    double digit_in = 0;
    double robo_fall = 0; ///< How far above their places the newest parts are.
    bool eye_glow = false;
};

} // namespace wb
