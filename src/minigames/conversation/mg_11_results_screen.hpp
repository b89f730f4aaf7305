#pragma once

#include "minigames/conversation/conversation_game.hpp"
#include "ui/panels/widgets.hpp"

namespace wb {

class clickable_text;
class mg11_npc_text;

/// A townsperson's portrait on the results screen: grey with a "?" for one who did not become a friend.
class mg_11_results_npc_avatar : public Kind<mg_11_results_npc_avatar> {
public:
    int char_id = 0;
    std::string char_name;
    bool disabled = false;
    int convo_id = 0;
    bool clickable = false;
    bool selected = false;
    Ref<> _parent;

    void move_to_place(Vec2 place);

private:
    void on_release() override;
    void on_draw_interface() override;
};

/// The end of a conversation game: the friends made, the stars as cards and the score. Its review goes through the
/// turns of anyone's talk, with the right reply marked.
class mg_11_results_screen : public Kind<mg_11_results_screen> {
public:
    enum Event {
        build_summary = 0,
        open_review = 1,
        back_to_summary = 2,
        select_tile = 3,
        summary_buttons = 4,
        turn_page = 5,
        show_turn = 6,
        mark_right = 7
    };
    enum Action { previous = 1, next = 2 };

    Ref<p_conversation_game> _parent;
    int star_won = 0;
    ReplyMode game_type{};
    std::vector<PersonEntry> arr_people;

    double unlock_at_value = 0;
    int total_score = 0;
    std::string score_in_percentage;
    bool draw_medal = false;
    std::vector<Ref<mg_11_results_npc_avatar>> characters;
    bool viewing_details = false;
    Ref<mg_11_results_npc_avatar> rw_selected_char;
    std::vector<Exchange> exchanges;
    int curr_sub_convo_index = 0;
    std::vector<Ref<clickable_text>> elements_array;
    Ref<mg11_npc_text> npc_text_obj;
    int round_index = 3; ///< Keeps the chips from adding their first-time hint.

    Ref<btn_parent> _btn_finish;
    Ref<btn_parent> _btn_replay;
    Ref<btn_parent> _btn_review;
    Ref<btn_parent> _btn_review_back;
    Ref<btn_parent> _btn_review_next;
    Ref<btn_parent> _btn_review_previous;

    /// Where the review draws the replies of a turn.
    Rect review_panel() const;
    /// Where the review draws the balloon behind the person's line.
    Rect line_panel() const;
    /// Where the review draws the upper part of the selected person's figure.
    Rect figure_box() const;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_destroy() override;
    void on_draw_interface() override;

    void summarise();
    void add_summary_buttons();
    void review();
    void load_selected();
    void show_exchange();
    void step_page();
    void back();
    void clear_turn();
    void draw_summary() const;
    void draw_review() const;

    Widgets summary_buttons_;
    Widgets review_buttons_;
    bool summarised = false;
};

} // namespace wb
