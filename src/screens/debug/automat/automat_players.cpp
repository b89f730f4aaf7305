#include "core/text.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/hear_and_say/btn_mg_12_inherited_mic1.hpp"
#include "minigames/cards/hear_and_say/gui_mg_12.hpp"
#include "minigames/cards/pairs/gui_mg_9.hpp"
#include "minigames/cards/pairs/mg9_card.hpp"
#include "minigames/cards/sequence/gui_mg_4.hpp"
#include "minigames/cards/tap_and_say/gui_mg_5.hpp"
#include "minigames/conversation/answer_chips.hpp"
#include "minigames/conversation/conversation_buttons.hpp"
#include "minigames/conversation/conversation_game.hpp"
#include "minigames/conversation/mg_11_chat_screen.hpp"
#include "minigames/conversation/mg_11_convo_baloon.hpp"
#include "minigames/conversation/townspeople.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/sentences/conveyor/conveyor_buttons.hpp"
#include "minigames/sentences/conveyor/gui_mg_8.hpp"
#include "minigames/sentences/grammar/btn_choice_box.hpp"
#include "minigames/sentences/grammar/gui_mg_7.hpp"
#include "minigames/sentences/three_gaps/btn_choice.hpp"
#include "minigames/sentences/three_gaps/gui_mg_10.hpp"
#include "minigames/sentences/three_gaps/three_gaps_rules.hpp"
#include "minigames/speaking/drive/gui_mg_2.hpp"
#include "minigames/speaking/scramble/gui_mg_1.hpp"
#include "minigames/speaking/scramble/mg1_tiles.hpp"
#include "minigames/speaking/spelling/gui_mg_6.hpp"
#include "minigames/speaking/spelling/spelling_buttons.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_questions.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_userinput.hpp"
#include "minigames/speaking/topic_talk/topic_rules.hpp"
#include "platform/key.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/finger.hpp"
#include "runtime/log.hpp"
#include "screens/debug/automat/_Automat.hpp"
#include "screens/tutorial/guides/chatter_buttons.hpp"
#include "screens/tutorial/guides/p_girl.hpp"
#include "speech/engines.hpp"
#include "ui/buttons/microphone_buttons.hpp"

#include <fmt/format.h>

#include <algorithm>

// The harness's players: each looks at its game's window and makes the move a learner who knows the answers would,
// through the same taps and keys, and says what is to be said into the microphone.
namespace wb {
namespace {

constexpr int frames_between_cards = 3;
constexpr int frames_between_pair_cards = 12;
constexpr int frames_per_drag_step = 2;
constexpr int frames_between_tiles = 10;
constexpr int conversation_replies = 4;
constexpr int frames_between_marks = 12;

/// Taps the instances one after another, that many frames apart; false when there is none to tap.
bool tap_in_turn(Object& owner, const std::vector<Ref<>>& targets, int spacing)
{
    for (int turn = 0; turn < std::ssize(targets); ++turn) {
        owner.after(Frames{1 + spacing * turn}, [target = targets[turn]] {
            if (target) tap_with_finger(*target);
        });
    }
    return !targets.empty();
}

bool tap_if_ready(const Ref<btn_parent>& button)
{
    if (!button || !button->can_click) return false;
    return tap_with_finger(*button);
}

/// Says the words beside the microphone, through the same path as the room's sound, for the recogniser to hear.
void say_aloud(const std::string& words)
{
    log_info("Automat saying the answer");
    SpeechServices& speech = speech_engines();
    speech.microphones->hear_next(words, *speech.synthesiser);
}

/// Opens the microphone with the button and says the words into it.
bool answer_aloud(const Ref<btn_parent>& microphone, const std::string& words)
{
    if (!microphone || !microphone->can_click || words.empty()) return false;
    say_aloud(words);
    return tap_with_finger(*microphone);
}

/// Memory sequence: plays alone, and once the round's cards have shown their order, taps them in it.
bool scp_automat_mg4(gui_mg_4& game)
{
    if (game.gameplay_state == p_card_game::choosing) return tap_if_ready(game.solo_button);
    if (game.gameplay_state != p_card_game::playing || !game.elapse_time || !game.d_player_sequence_list.empty())
        return false;
    const auto ready = [](const Ref<btn_image_object>& card) {
        return card && card->can_click && !card->sequence_playing;
    };
    if (!std::ranges::all_of(game.image_objects_list, ready)) return false;
    const int cards = std::min<int>(game.iRound, static_cast<int>(game.d_sequence_list.size()));
    for (int place = 0; place < cards; ++place) {
        const Ref<btn_image_object> card = game.image_objects_list[game.d_sequence_list[place]];
        game.after(Frames{1 + frames_between_cards * place}, [card] {
            if (card) tap_with_finger(*card);
        });
    }
    return true;
}

/// Listen and spell: plays the word, then types it and sends it.
bool scp_automat_mg6(gui_mg_6& game)
{
    using State = gui_mg_6::State;
    if (game.mg_state == State::introduction) {
        const auto play = first<btn_mg6_play_audio>();
        return play && tap_with_finger(*play);
    }
    if (game.mg_state != State::typing || !game.round.tb_ready || !game.round.typed.input_txt.empty()) return false;
    type_by_hand(game.round.typed.word);
    press_key_by_hand(Key::enter);
    return true;
}

/// Grammar: plays alone and taps the right answer of each question.
bool scp_automat_mg7(gui_mg_7& game)
{
    if (game.solo_button) return tap_if_ready(game.solo_button);
    if (!game.timer_stat) return false;
    for (const Ref<btn_choice_box>& choice : game.choice_buttons())
        if (choice && choice->answer) return tap_with_finger(*choice);
    return false;
}

/// Word scramble: drags the letters home one after another, each drag from where the next one wanted lies.
void drag_next_letter(gui_mg_1& game)
{
    const auto tiles = game.tiles;
    if (!tiles || !tiles->can_drag || tiles->row.is_spelled()) return;
    int place = 0;
    while (tiles->row.find_letter_for(place) == place) ++place;
    int index = tiles->row.find_letter_for(place);
    InputState& input = Game::current().input;
    input.push(pointer_event(InputEvent::Kind::move, tiles->place_of(index)));
    input.push(pointer_event(InputEvent::Kind::press, tiles->place_of(index)));
    int frame = 1;
    for (; index > place; ++frame) {
        const Vec2 next = tiles->place_of(--index);
        game.after(Frames{frame * frames_per_drag_step},
                   [next] { Game::current().input.push(pointer_event(InputEvent::Kind::move, next)); });
    }
    const Vec2 home = tiles->place_of(place);
    game.after(Frames{frame * frames_per_drag_step},
               [home] { Game::current().input.push(pointer_event(InputEvent::Kind::release, home)); });
    const Ref<gui_mg_1> window(&game);
    game.after(Frames{(frame + 2) * frames_per_drag_step}, [window] {
        if (window) drag_next_letter(*window);
    });
}

bool scp_automat_mg1(gui_mg_1& game)
{
    if (!game.tiles || !game.tiles->can_drag || game.tiles->row.is_spelled()) return false;
    drag_next_letter(game);
    return true;
}

/// Memory pairs: turns each picture with its word, pair after pair.
bool play_pairs(gui_mg_9& game)
{
    if (game.mg_state != gui_mg_9::State::play) return false;
    std::vector<Ref<>> taps;
    for (const Ref<mg9_card>& picture : game.cards) {
        if (!picture || picture->card_type != mg9_card::Type::picture || picture->fliped) continue;
        for (const Ref<mg9_card>& word : game.cards)
            if (word && word->card_type == mg9_card::Type::word && word->glow_index == picture->glow_index)
                taps.insert(taps.end(), {picture, word});
    }
    return tap_in_turn(game, taps, frames_between_pair_cards);
}

/// Three gaps: fills the gaps of the sentence from left to right with the chips that fit them.
bool play_three_gaps(gui_mg_10& game)
{
    if (game.solo_button) return tap_if_ready(game.solo_button);
    if (!game.round_ready || game.cur_round < 1 || game.cur_round > std::ssize(game.sentences)) return false;
    const auto& answers = game.sentences[game.cur_round - 1].answers;
    if (game.curr_blank >= std::ssize(answers)) return false;
    for (const Ref<btn_choice>& chip : game.chips)
        if (chip && !chip->disable && chip->can_click && three_gaps::fills_gap(chip->text, answers[game.curr_blank]))
            return tap_with_finger(*chip);
    return false;
}

/// The right reply's chip of the turn, once all four can be tapped.
Ref<> right_reply(mg_11_convo_baloon& balloon)
{
    Ref<> right;
    int ready = 0;
    for (clickable_text* chip : all<clickable_text>()) {
        if (chip->owner != Ref<>(&balloon) || chip->choice_index < 0 || !chip->clickable || !chip->can_click) continue;
        ++ready;
        if (chip->choice_index == balloon.exchange.correct) right = Ref<>(chip);
    }
    return ready == conversation_replies ? right : Ref<>{};
}

/// The tiles of the turn's reply in the order of its slots, once all of them are in the pool.
std::vector<Ref<>> reply_in_order(mg_11_convo_baloon& balloon)
{
    const auto ready = [](const Ref<clickable_text>& tile) {
        return tile && tile->clickable && !tile->is_in_place_holder;
    };
    if (balloon.nr_of_words == 0 || std::ssize(balloon.tiles) != balloon.nr_of_words ||
        !std::ranges::all_of(balloon.tiles, ready))
        return {};
    std::vector<Ref<>> order;
    for (const auto& slot : balloon.top_place_holders) {
        for (const auto& tile : balloon.tiles) {
            const bool taken = std::ranges::find(order, Ref<>(tile)) != order.end();
            if (slot && !taken && tile->text == slot->correct_word) {
                order.push_back(tile);
                break;
            }
        }
    }
    return order;
}

/// Say a reply: picks the right reply of the turn, then says it.
bool say_reply(mg_11_convo_baloon& balloon)
{
    const auto speaker = balloon.speak_button;
    if (speaker && speaker->enabled) {
        if (speaker->is_collect) return false;
        return answer_aloud(speaker, balloon.exchange.options[balloon.exchange.correct]);
    }
    const Ref<> reply = right_reply(balloon);
    return reply && tap_with_finger(*reply);
}

/// Conversations: talks to the next person on the square, and gives each turn the right reply, picked, said or built.
bool play_conversation(p_conversation_game& game)
{
    const auto chat = first<mg_11_chat_screen>();
    if (!chat) {
        for (const Ref<mg_11_character>& person : game.people_obj_array)
            if (person && person->clickable && !person->already_clicked && !person->failed)
                return tap_with_finger(*person);
        return false;
    }
    const auto balloon = chat->player_baloon;
    if (!balloon) return false;
    if (game.is<gui_mg_14>()) return tap_in_turn(game, reply_in_order(*balloon), frames_between_tiles);
    if (game.is<gui_mg_13>()) return say_reply(*balloon);
    const Ref<> reply = right_reply(*balloon);
    return reply && tap_with_finger(*reply);
}

/// Speak-to-drive: opens the microphone for each word and says it.
bool scp_automat_mg2(gui_mg_2& game)
{
    if (game.game_over || game.user_input) return false;
    return answer_aloud(game.microphone, game.s_down_word);
}

/// The conveyor and hear-and-say: open the microphone once it wakes for the word, and say it.
bool scp_automat_mg8(gui_mg_8& game)
{
    if (game.solo_button) return tap_if_ready(game.solo_button);
    if (game.is_collect || !game.b_mic || game.b_mic->disable) return false;
    return answer_aloud(game.b_mic, game.word());
}

bool scp_automat_mg12(gui_mg_12& game)
{
    if (game.is_collect || game.is_changing_word || !game.microphone || game.microphone->disable) return false;
    if (game.word_index < 0 || game.word_index >= std::ssize(game.slots)) return false;
    return answer_aloud(game.microphone, game.slots[game.word_index].word);
}

/// Tap-and-say: plays alone, opens the first card that is still to be said right and says its word.
bool scp_automat_mg5(gui_mg_5& game)
{
    if (game.gameplay_state == p_card_game::choosing) return tap_if_ready(game.solo_button);
    if (game.gameplay_state != p_card_game::playing || game.card_opened || !game.elapse_time) return false;
    for (const Ref<btn_image_object>& card : game.image_objects_list) {
        if (!card || card->button_collor == btn_image_object::right || card->is_grey() || card->sequence_playing ||
            !game.may_open(*card))
            continue;
        return answer_aloud(card, card->word);
    }
    return false;
}

/// The guide's button that moves the topic on, once its line is written out; the tip is passed over.
Ref<btn_parent> guide_button()
{
    if (std::ranges::any_of(all<p_girl>(), &p_girl::isTypewriterWriting)) return {};
    Ref<btn_parent> found;
    for (p_managed_chatter_btn* button : all<p_managed_chatter_btn>()) {
        if (!button->can_click || button->is_imploding) continue;
        if (!button->is<btn_chatter_help>()) return Ref<btn_parent>(button);
        found = Ref<btn_parent>(button);
    }
    return found;
}

/// The free talk: the reply on the topic, again and again until it has the words the topic asks for.
std::string talk_about(const gui_mg_3& game)
{
    std::string talk;
    while (count_words(talk) < game.iWordCountGoal && count_words(game.sReply) > 0) talk += game.sReply + " ";
    return talk;
}

/// Topic speaking: follows the guides, marks each statement as the key has it, and talks freely on the topic once.
bool scp_automat_mg3(gui_mg_3& game, Ref<>& spoken_to)
{
    if (game.gameplay_state == gui_mg_3::grade_one) return tap_if_ready(game.btn_next);
    if (game.gameplay_state == gui_mg_3::marking && game.questions_panel && game.questions_panel->b_yes) {
        gui_mg_3_questions& panel = *game.questions_panel;
        const auto key = split_fields(game.sAnswerKey, '-');
        std::vector<Ref<>> taps;
        for (std::size_t row = 0; row < panel.toggles.size() && row < key.size(); ++row)
            if (panel.toggles[row] && panel.toggles[row]->state != (key[row] == "1"))
                taps.push_back(panel.toggles[row]);
        taps.push_back(panel.b_yes);
        return tap_in_turn(game, taps, frames_between_marks);
    }
    if (game.gameplay_state == gui_mg_3::speaking && game.speech_panel) {
        gui_mg_3_userinput& panel = *game.speech_panel;
        if (panel.b_yes) return tap_if_ready(panel.b_yes);
        if (!panel.is_collecting || spoken_to == Ref<>(&panel)) return false;
        spoken_to = Ref<>(&panel);
        say_aloud(talk_about(game));
        return true;
    }
    const Ref<btn_parent> next = guide_button();
    return next && tap_with_finger(*next);
}

} // namespace

Ref<> scp_automat_helper_get_gametarget(int game)
{
    const Type* window = minigame_traits(game).window;
    return window ? Ref<>(Target(*window).first()) : Ref<>();
}

bool scp_automat_helper_command_procces(int game, Object& window, Ref<>& spoken_to)
{
    switch (game) {
    case 1: return scp_automat_mg1(static_cast<gui_mg_1&>(window));
    case 2: return scp_automat_mg2(static_cast<gui_mg_2&>(window));
    case 3: return scp_automat_mg3(static_cast<gui_mg_3&>(window), spoken_to);
    case 4: return scp_automat_mg4(static_cast<gui_mg_4&>(window));
    case 5: return scp_automat_mg5(static_cast<gui_mg_5&>(window));
    case 6: return scp_automat_mg6(static_cast<gui_mg_6&>(window));
    case 7: return scp_automat_mg7(static_cast<gui_mg_7&>(window));
    case 8: return scp_automat_mg8(static_cast<gui_mg_8&>(window));
    case 9: return play_pairs(static_cast<gui_mg_9&>(window));
    case 10: return play_three_gaps(static_cast<gui_mg_10&>(window));
    case 12: return scp_automat_mg12(static_cast<gui_mg_12&>(window));
    case 11:
    case 13:
    case 14: return play_conversation(static_cast<p_conversation_game&>(window));
    default: return false;
    }
}

bool scp_automat_helper_result_ends_game(const Object& window)
{
    return !window.is<gui_mg_3>() || static_cast<const gui_mg_3&>(window).gameplay_state != gui_mg_3::grade_one;
}

} // namespace wb
