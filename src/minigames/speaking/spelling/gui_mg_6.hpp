#pragma once

#include "minigames/speaking/p_word_game.hpp"
#include "minigames/speaking/spelling/spelling_rules.hpp"

namespace wb {

/// Listen and spell. Six times the learner hears a word, sees its picture and types it. A word is worth ten stars,
/// less one for each hint and each tenth of its time; it is checked letter by letter, and shown if it was wrong.
class gui_mg_6 : public Kind<gui_mg_6, p_word_game> {
public:
    enum Event { audio_played = 2, check = 5, hint = 9, finish = 12, restart = 13 };
    enum class State { waiting = -1, introduction = 1, typing = 2, complete = 3, right = 4, over = 5, wrong = 6 };

    static constexpr int total_round = 6;

    State mg_state = State::waiting;
    std::vector<PictureWord> words; ///< By round.
    std::vector<std::string> first_answers;
    int round_num = 0;
    int star_pool = 0;

    /// What starts afresh with each word.
    struct Round {
        TypedWord typed;
        int potent_star = stars_per_word;
        int ticks = 0; ///< Of the round timer, which has ten.
        bool tb_ready = false;
        bool is_checking = false;
        int total_checked = 0;
        std::optional<bool> verdict;
        int revealed = 0; ///< Letters of the right spelling.

        std::string hint_char; ///< It blinks until it types itself in.
        int hint_timer = 2;

        // How far each part of the board has come in, from 0 to 1.
        double banner = 0, card = 0, card_turn = 0, card_aside = 0, text_box = 0, well_done = 0;
        double time_bar = 0;
        bool draw_hand = false;
    } round;

    /// Where the parts of a round stand while she types.
    struct Layout {
        Rect card_aside;
        Vec2 title_at;
        double category_gap;
        Vec2 pool_at;
        Rect time_bar;
        Vec2 hints_at;
        double hint_text_gap;
        Rect text_box;
        double letter_scale;
        Vec2 ok_at;
        Vec2 prompt_at;
        double prompt_width;
    };
    /// A computer's, over the whole board; a phone's, above the keys that it draws across the foot of the screen.
    static const Layout& layout();

private:
    static constexpr Vec2 card_at{screen_centre.x, 350};

    void on_create() override;
    void on_destroy() override;
    void on_questions_ready() override;
    void on_closing() override;
    void on_user_event(int event) override;
    void on_global_release() override;

    Seconds item_spawn() const { return open_time * 1.5; }
    const PictureWord& current() const { return words[round_num - 1]; }
    void next_round();
    void start_typing();
    void add_hint_buttons();
    void scp_mg6_timer_round();
    void start_check();
    void check_next_letter();
    void give_verdict();
    void move_star();
    void reveal_next_letter();
    void show_results();

    // spelling_input.cpp
    void on_step() override;
    bool takes_keys() const;
    void keep_keyboard_up();
    /// A phone's keys stay up while a word is checked, and shown when it was wrong, so that the board keeps its place
    /// above them, but type nothing then.
    bool holds_keys() const;
    void hold_keys_still();
    void put_keyboard_away();
    void read_keys();
    void give_hint();
    void blink_hint();
    void commit_hint();
    void follow_input();

    // spelling_drawing.cpp
    void draw_play() const override;
    void draw_card() const;
    void draw_status() const;
    void draw_text_box() const;
    void draw_well_done() const;

    std::string s_category_name_for_draw;
    double board_in = 0;
    int hint_blink = 0; ///< Frames into the blinking.
    int show_keyboard_delay = 0;
    bool keyboard_is_ours = false; ///< Shown by this game and not put away since.
    Ref<btn_parent> btn_ok;
};

} // namespace wb
