#pragma once

#include "minigames/framework/result/duel_result.hpp"
#include "minigames/speaking/p_word_game.hpp"
#include "multiplayer/duel_window.hpp"

namespace wb {

class btn_image_object;
class do_not_touch;
class result_banner;
class enemy_player;
class obj_loading_screen;

/// The parent of the two games played on six picture cards of one category, memory sequence and tap-and-say. It reads
/// the six words, lets the learner choose how to play, lays the cards out, runs the round clock and draws the board:
/// the learner's panel with the score and six score boxes, the clock at the top and the category at the bottom.
///
/// A game plays its own rounds in `start_play` (state 3) and ends in `end_play` (state 4); the cards tell it of taps
/// and verdicts, and the round banner of the end of each round.
class p_card_game : public Kind<p_card_game, p_word_game>, public duel_window {
public:
    enum Event { run_state = 3, advance = 4, cancel_search = 8 };
    enum Mode { not_chosen = 0, solo = 1, duel = 2 };
    enum State : int { choosing = 0, mode_taken = 1, passing = 2, playing = 3, game_over = 4, left_early = 100 };

    /// A word as it is served, with the record key that picks the lead card.
    struct CardWord : PictureWord {
        int record_key = 0;
    };

    static constexpr int card_count = 6;
    static constexpr int points_per_round = 40;

    int mode = not_chosen;
    State gameplay_state = choosing;
    int iRounds = card_count;
    int iRound = 1;
    double time_max = 0;
    double iTime = 0;
    bool elapse_time = false; ///< The clock runs.
    double p_score = 0;
    double max_score = card_count * points_per_round;
    std::vector<int> users_answers_booleans; ///< 1 won, 0 lost, a square each on the board.

    std::vector<CardWord> words;                           ///< As served.
    int question_index_on_sprite_list = 1;                 ///< The word that goes on the first card.
    std::vector<Ref<btn_image_object>> image_objects_list; ///< By slot.
    std::vector<int> d_sequence_list;                      ///< Memory sequence: the hidden order of the slots.
    std::string s_category_name_for_draw;

    int p_icon = 0;
    std::string p_name;
    std::string leaderboard_score; ///< "Online" or "Offline".
    int trophy_image_index = 1;

    // The duel: the opponent, a learner or the bot, and what it has scored.
    Ref<enemy_player> enemy;
    std::string e_name;
    int e_icon = -4; ///< None while no opponent is known.
    double e_score = 0;
    std::string e_leaderboard_score = "------";
    std::vector<std::string> enemys_answers;
    std::vector<int> enemys_answers_booleans;
    Ref<btn_parent> duel_button;
    std::vector<CardWord> dealt; ///< A live duel's cards in the host's order: the host's deal, or the one taken.
    Ref<btn_parent> btn_cancel;
    Ref<obj_loading_screen> spinner; ///< While the duel searches, and while its cards are on their way.

    Ref<result_banner> round_result;
    Ref<do_not_touch> do_not_touch_object;
    Ref<btn_parent> solo_button;

    /// The frosted table under the cards. Its top rises by `table_raised`, so that a row of cards raised as much still
    /// lies on it.
    Rect table() const;
    double table_raised = 0;

    int image_objects_lower_layer() const { return depth - 1; }
    int image_objects_layer() const { return depth - 2; }
    int blocker_layer() const { return depth - 4; }
    int banner_layer() const { return depth - 5; }
    int buttons_layer() const { return depth - 7; }

    /// Six new cards, by slot, from the words in card order.
    void scp_mg4_set_up_cards(const std::vector<CardWord>& in_slot_order);
    /// Card i reveals itself i steps later.
    void scp_reveal_cards(Seconds step);
    /// Lights up the first n cards of the hidden order, 2 s apart, then opens the board to taps and starts the clock.
    void scp_mg4_play_sequence(int n);
    /// Memory sequence switches the clock; tap-and-say stops it. Either way the blocker leaves.
    void scp_mg4_start_stop_countdown();

    /// What the clock at the top shows.
    virtual std::string clock_text() const = 0;

    /// The words in card order: the lead word first, then the other five in random order.
    std::vector<CardWord> in_card_order() const;

    // What the cards and the banner tell the game.
    virtual void take_pick(btn_image_object&) {}
    /// Tap-and-say: whether a press on the card may open it, that it opened, and what it judged.
    virtual bool may_open(const btn_image_object&) const { return false; }
    virtual void take_opening(btn_image_object&) {}
    virtual bool takes_verdict() const { return false; }
    virtual void take_verdict(btn_image_object&, bool) {}
    /// The banner has shown a round's result. Whether the round counts as done is the game's to judge.
    virtual void end_round(bool advances) = 0;
    /// Memory sequence: the playback is over and the clock runs.
    virtual void on_playback_end() {}
    /// The window's review is open: a verdict changes only the word button.
    virtual bool in_review() const { return false; }

    // What the opponent object asks of a duel game.
    int duel_game() const override { return mg_index; }
    std::string duel_difficulty() const override { return granular; }
    void duel_matched() override {}
    void duel_bot_ready() override;
    void duel_records(const nlohmann::json&, const nlohmann::json&) override {}
    void duel_opponent_pick(const OpponentPick&) override {}
    int duel_exit_event() const override { return finish_event; }

protected:
    void on_create() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_user_event(int event) override;
    bool is_running() const override;

    virtual void start_play() = 0;
    virtual void end_play() = 0;

    /// The states follow in their order.
    void move_to_next_state() { gameplay_state = static_cast<State>(gameplay_state + 1); }

    /// The lead card's place and the words' fields; for alarm 11.
    bool read_card_words();
    void choose_mode();
    /// The analytics of the finish: from the result screen, or in the middle of a game.
    void report_leaving() const;
    void take_mode(int chosen);

    void hide_cards();
    void lock_cards();

    // card_duel.cpp
    /// Whether the game offers the duel beside the game alone.
    virtual bool offers_duel() const { return false; }
    void start_search();
    /// The link to a live opponent was lost during play: the bot carries on from where the duel stands.
    virtual void bot_takes_over() {}
    void stop_search();
    /// The opponent is known: its panel shows, and the game moves on to the cards.
    void show_opponent();
    /// The column of emotes at the left edge, for the duel's play.
    void show_emotes();
    /// The other side of a live duel takes the host's cards, read from its own content: none when one is unknown.
    bool take_dealt_words(const std::vector<int>& question_ids);
    bool against_live() const;
    /// The round's clock stands while a dialog is in front of the game, unless a live opponent plays on meanwhile.
    bool clock_holds() const;
    /// The host's record cannot be played: the duel ends as if the opponent had left.
    void refuse_deal();
    /// The duel's end, for every card game: the stars by the duel's rule, and both sides to the duel result.
    DuelResult duel_result(std::vector<std::vector<std::string>> user_rounds = {},
                           std::vector<std::vector<std::string>> enemy_rounds = {}) const;

    // card_board_drawing.cpp
    void draw_scene() const override;
    void draw_play() const override;
    void draw_mg4_fragments() const;
};

} // namespace wb
