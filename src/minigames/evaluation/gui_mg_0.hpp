#pragma once

#include "minigames/evaluation/rules.hpp"
#include "minigames/evaluation/tasks.hpp"
#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "minigames/fwd.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {

class o_marshman;

/// The placement game. Five stages of ever harder tasks run under one clock; the third mistake ends the test, and the
/// stage reached decides the learner's CEFR level. It has no way out but its result, and it speaks English whatever
/// the interface language is.
class gui_mg_0 : public Kind<gui_mg_0, p_gui_mg_parent> {
public:
    using enum evaluation_event::Event;

    bool call_from_prolog_skip = false;
    int _score = 0; ///< The level reached, less one.

    int display_stage = stage::how_to_play;
    int mode = 1;           ///< Of the stage, from 1.
    int test_cur_round = 1; ///< One more than the right answers so far.
    int player_retrys = 0;
    int try_count = 0;   ///< Practice rounds played.
    int saved_level = 0; ///< The level that this test has saved and paid last; 0 before its first save.
    Seconds test_timer_time{};
    PlacementTask task;
    Ref<o_marshman> ret_man; ///< The token that reports a tap.

    /// Gives the sentence's words from that position on back to their tokens.
    void take_back(int position);

private:
    /// The pictures that come with the game's package.
    struct Pictures {
        Sprite board;
        Sprite path;
        std::array<Sprite, 2> steps;
    };

    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_global_release() override;
    void on_draw_interface() override;
    void on_opening() override {}
    void on_opened() override;
    void on_closing() override;

    // From stage to stage.
    void take_content();
    void set_up_mode();
    void go_to(int stage);
    void build();
    void clear(bool fade);
    void end_mode(bool right);
    bool grant_retry();
    void save_result(int level);
    void fail();
    void show_overlay(int level);
    bool is_trial() const { return try_count < practice_rounds; }

    // One round.
    void offer_round();
    void begin_round();
    void add_tokens();
    void add_slots();
    void repeat_word();
    void add_tap();
    void judge();
    std::string prompt() const;

    // Round the window's centre.
    Vec2 token_place(int index) const;
    Vec2 slot_place(int index) const;
    void draw_how_to_play() const;
    void draw_stage() const;
    void draw_top_row() const;
    void draw_practice_tag() const;
    void draw_task_text() const;

    Pictures pictures;
    TaskDealer dealer;
    Seconds text_fade_time{};
    double content_alpha = 0;
    bool already_progressed = false;
    int next_stage = stage::listening;
    int cur_round = 1;

    bool test_timer_tock = false; ///< The test clock runs.
    bool tock = false;            ///< A round is open, and its clock runs.
    Seconds cur_time{};           ///< What is left of the round.
    bool shows_practice = false;
    int max_hint = 0; ///< Times the word was repeated in this round.
    std::string top_text;
    std::string round_text;
    DelayedCall tokens_due;
    std::vector<Ref<o_marshman>> inputs; ///< The tokens tapped so far.
    std::vector<Ref<o_marshman>> slots;

    Widgets round_widgets;
    Ref<btn_parent> b_yes;
    Ref<btn_parent> b_hint;
    Ref<> b_gui;
    Ref<> hand;
};

} // namespace wb
