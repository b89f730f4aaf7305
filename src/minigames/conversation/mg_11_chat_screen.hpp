#pragma once

#include "minigames/conversation/conversation_rules.hpp"
#include "runtime/object.hpp"

namespace wb {

class btn_convo_back;
class mg_11_character;
class mg_11_convo_baloon;
class p_conversation_game;
enum class ReplyMode;

/// One talk between the learner and the townsperson just tapped. Each turn the learner replies, in the game's way,
/// and has three attempts; a right reply brings the townsperson's answer, and the last one makes a friend. Running out
/// of attempts fails the talk, and Back leaves it without an outcome.
class mg_11_chat_screen : public Kind<mg_11_chat_screen> {
public:
    enum Event { open_chat = 0, close_chat = 1, judged = 2, out_of_attempts = 3, ask_back = 4, restore_line = 7 };

    static constexpr std::string_view wrong_choice_text = "I'm sorry. I don't understand.";

    Ref<p_conversation_game> _parent;
    ReplyMode game_type{};
    int char_id_for_convo = 0;
    std::vector<Exchange> exchanges;
    int question_id = -1;
    int difficulty_level = 1;

    std::string npc_name;
    int round_index = 0;
    int attemps = attempts_per_exchange;
    bool player_chose_correct = false;
    Ref<mg_11_convo_baloon> player_baloon;
    Ref<mg_11_convo_baloon> npc_baloon;
    Ref<mg_11_character> chat_character;
    Ref<btn_convo_back> b_convo_back;
    bool back_button_confirmed = false;
    std::string previous_text;

    int figures_layer() const { return depth - 1; }
    int balloons_layer() const { return depth - 2; }

private:
    void on_user_event(int event) override;
    void on_destroy() override;

    void open();
    void close();
    void take_reply();
    void answer(bool right);
    void make_friend();
    void fail();
    void send_portrait_off();
    void show_attempts_after(Seconds delay);

    DelayedCall change_text_schedule;
    bool portrait_gone = false;
    bool has_shown_line = false;
};

/// Every balloon shows this many attempts.
void set_attemps_for_convo_ballon(int count);

} // namespace wb
