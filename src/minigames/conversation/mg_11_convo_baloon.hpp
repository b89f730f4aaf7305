#pragma once

#include "minigames/conversation/conversation_rules.hpp"
#include "runtime/object.hpp"

namespace wb {

class btn_hint_mg14;
class btn_next_round;
class clickable_text;
class mg_11_chat_screen;
class mg_11_speak_button;
class pl_holder_clickable_txt;
enum class ReplyMode;

/// A speech balloon of a talk. The partner's shows the townsperson's lines, and typing dots until the first. The
/// learner's offers the turn's reply and judges it: four written replies to pick from; the right one picked and then
/// said; or the words of the right one, shuffled, to be put into their slots.
class mg_11_convo_baloon : public Kind<mg_11_convo_baloon> {
public:
    enum Event {
        fade_out = 0,
        build = 1,
        picked = 2,
        show_line = 3,
        clear = 4,
        tiles_moved = 5,
        spoken = 6,
        reset_tiles = 8,
        unlock = 9,
        hint = 11,
        dots = 13
    };

    bool player = false;
    Ref<mg_11_chat_screen> parent;
    ReplyMode game_type{};
    Exchange exchange;      ///< The learner's turn.
    std::string text_array; ///< The partner's line to show next.
    int question_id = -1;
    int difficulty_level = 1;
    int round_index = 0;
    int attemps = attempts_per_exchange;
    bool fade_out_top = false;
    std::vector<Ref<>> elements_array;

    int user_choice = -1;
    std::string user_choice_text;

    // Speaking.
    Ref<mg_11_speak_button> speak_button;
    std::string collected_text;
    bool is_correct = false;
    bool length_diff_passed = false;
    bool word_diff_passed = false;
    bool shows_heard = false;

    // Building.
    int nr_of_words = 0;
    std::vector<Ref<pl_holder_clickable_txt>> top_place_holders;
    std::vector<Ref<pl_holder_clickable_txt>> pool_marks;
    std::vector<Ref<clickable_text>> tiles;
    Ref<btn_next_round> reset_sentence_button;
    std::vector<Ref<btn_hint_mg14>> hint_buttons;

    std::string animation_text;
    bool draw_animation_text = false;

    Vec2 size() const;
    Vec2 centre() const;
    bool any_hand_shown() const;

private:
    void on_user_event(int event) override;
    void on_destroy() override;
    void on_draw_interface() override;

    void make();
    void make_options();
    void make_tiles();
    void start_dots();
    void next_dot(int step);
    void show_held_line();
    void remove_elements();
    void judge_pick();
    void judge_speech();
    void judge_tiles();
    void send_tiles_home();
    void unlock_elements();
    void show_hint();
    void first_hint();
    void disappear();
    void tell_chat(bool right);
    void remove_pieces();

    void cancel_pending();

    std::string heard;
    DelayedCall dots_call;
    std::vector<DelayedCall> pending; ///< Replies and tiles still to come.
    bool removed = false;
};

Ref<mg_11_convo_baloon> scp_mg_11_create_chat_baloon(mg_11_chat_screen& chat, Vec2 at, int layer, bool is_player);

/// The townsperson's line, wrapped into its box. Presses do nothing to it.
class mg11_npc_text : public Kind<mg11_npc_text> {
public:
    std::string text;
    double max_width = 670;
    double max_height = 150;

private:
    void on_user_event(int event) override;
    void on_draw_interface() override;
};

Ref<mg11_npc_text> scp_mg_11_create_npc_text(Vec2 at, int layer, const std::string& text, double max_width,
                                             double max_height, Ref<> owner = {});

} // namespace wb
