#pragma once

#include "minigames/conversation/conversation_rules.hpp"
#include "minigames/framework/window/p_gui_mg_parent.hpp"

#include <array>
#include <map>

namespace wb {

class mg_11_character;
class mg_11_chat_screen;
class mg_11_header;
class mg_11_results_screen;

/// A townsperson as the results screen shows them (`conversation_person_entry`).
struct PersonEntry {
    int look = 0;
    std::string name;
    bool met = false; ///< The talk made a friend.
    int question_id = 0;
};

/// How a reply is given in a talk.
enum class ReplyMode { pick = 1, speak = 2, build = 3 };

/// The town square of the three conversation games. Up to six townspeople stand on it, one for each talk that the
/// recycler serves; a tap on one opens the chat screen, and a talk finished within its attempts makes a friend. When
/// everyone on the square is a friend or has been failed, the stars are the friends less one, and the game's own
/// results screen takes over.
class p_conversation_game : public Kind<p_conversation_game, p_gui_mg_parent> {
public:
    enum Event { state_step = 1, advance = 3, finish = 6, restart = 7, recount = 8, end = 13 };

    /// Each advance moves on to the next.
    enum class State : int { loading = 0, pause = 1, square = 2, talking = 3 };

    static constexpr int questions_wanted = 6;

    ReplyMode game_type = ReplyMode::pick;
    State mg_state = State::loading;
    int total_person = places_on_square;
    int people = places_on_square;
    std::vector<int> question_list;
    std::map<int, std::array<bool, 3>> results_map; ///< All three set for a talk that made a friend.
    std::vector<Ref<mg_11_character>> people_obj_array;
    int people_talked_to = 0;
    std::vector<int> people_talked_to_array; ///< 1 friend, 0 failed, for each talk that ended.
    int total_made_friend = 0;
    int char_id_for_convo = 0;
    int last_pep_count = 0;
    int last_failed = 0;
    int count_r = 0;
    bool has_played = false;
    int random_char_hint = 0;
    bool any_character_clicked = false;
    std::string s_category_name_for_draw;
    int background_image_index = 1;
    int final_score = 0;

    Ref<mg_11_header> header;
    Ref<mg_11_chat_screen> chat_screen;
    Ref<mg_11_results_screen> results_screen;

    /// The first-time hints go for good.
    void mark_played();

    /// The talk's turns; none when its record cannot be read.
    std::vector<Exchange> exchanges_of(int question_id) const;

    int people_layer() const { return depth - 1; }
    int talk_layer() const { return depth - 3; }

protected:
    void on_create() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_user_event(int event) override;
    void on_destroy() override;
    void on_closing() override;
    void on_draw_interface() override;

    /// Set by each game before the parent's creation runs.
    virtual void set_mode() = 0;

private:
    void step_state();
    void build_square();
    void open_chat();
    void count_outcomes();
    void show_results();
    void leave_or_announce();
    void remind_of_voice();
};

/// Pick a Reply: the learner taps one of four written replies.
class gui_mg_11 : public Kind<gui_mg_11, p_conversation_game> {
    void set_mode() override;
};

/// Say a Reply: the learner taps the right reply, then says it.
class gui_mg_13 : public Kind<gui_mg_13, p_conversation_game> {
    void set_mode() override;
    void on_create() override;
    void on_destroy() override;
};

/// Build a Reply: the learner puts the right reply's words in order, by tapping or dragging tiles.
class gui_mg_14 : public Kind<gui_mg_14, p_conversation_game> {
    void set_mode() override;
};

} // namespace wb
