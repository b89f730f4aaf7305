#pragma once

#include "minigames/cards/board/p_card_game.hpp"
#include "minigames/cards/duel/sequence_exchange.hpp"

namespace wb {

/// Memory sequence. A hidden order of the six cards is drawn once; round n lights up and names its first n cards, and
/// the learner taps them back in that order within 15 s. A wrong tap plays the round again; the clock running out ends
/// the game. Each round won is worth 40 points.
class gui_mg_4 : public Kind<gui_mg_4, p_card_game> {
public:
    enum Event { finish = 9, restart = 14 };

    static constexpr double time_per_attempt = 15;

    bool round_repeated = false; ///< The round has been failed at least once.
    bool user_picked = false;
    bool waiting_for_animations = false; ///< The last round is won: nothing more is judged.
    bool generating_score = false;

    std::vector<Ref<btn_image_object>> d_player_sequence_list; ///< The cards tapped in this attempt.
    std::vector<std::string> temp_array_users_picks;
    std::vector<std::vector<std::string>> users_answers; ///< A row of tapped words for each round.
    std::vector<int> correct_ids_list;
    std::vector<int> wrong_ids_list;
    std::vector<Ref<btn_image_object>> wrong_questions_list;

    // The duel.
    bool enemy_picked = false;
    std::vector<std::vector<std::string>> enemys_rows; ///< The opponent's tapped words, a row for each round.
    std::vector<Ref<btn_image_object>> e_images_to_mark;
    std::vector<int> d_enemy_sequence_list;

    std::string clock_text() const override;
    void duel_opponent_pick(const OpponentPick& pick) override;
    void duel_matched() override;
    void duel_records(const nlohmann::json& own, const nlohmann::json& opponent) override;
    void take_pick(btn_image_object& card) override;
    void end_round(bool advances) override;

private:
    void on_create() override;
    void on_step() override;
    void on_closing() override;
    void on_destroy() override;

    void start_play() override;
    void end_play() override;

    void check_newest_tap();
    void check_attempt();
    void fail_attempt(bool blames_card);
    void win_round();
    void run_out_of_time();
    void start_banner(bool won);
    void note_first_failure();

    // sequence_duel.cpp
    bool offers_duel() const override { return true; }
    bool against_bot() const;
    void on_playback_end() override;
    void fail_duel_round();
    void win_duel_round();
    void mark_opponent_cards(bool right);
    void start_duel_banner(bool won);
    void end_duel();

    void write_deal();
    void take_live_answer(const SequenceAnswer& answer);
    void send_live_answer(bool right);
    void time_out_live();
    void end_live_round();
    void bot_takes_over() override;
    void schedule_bot_pick();

    DelayedCall bot_pick;
    SequenceExchange exchange;
    std::optional<SequenceAnswer> own_answer; ///< Of the round, once given.
};

} // namespace wb
