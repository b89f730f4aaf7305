#include "minigames/conversation/answer_chips.hpp"
#include "minigames/conversation/conversation_buttons.hpp"
#include "minigames/conversation/conversation_game.hpp"
#include "minigames/conversation/mg_11_chat_screen.hpp"
#include "minigames/conversation/mg_11_convo_baloon.hpp"
#include "minigames/conversation/townspeople.hpp"
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "runtime/finger.hpp"
#include "runtime/object.hpp"
#include "speech/speech_windows.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr int conversation_replies = 4;
constexpr int frames_between_tiles = 10;

// The auto-play harness talks to the next person on the square, and gives each turn of the talk the right reply,
// picked, said or built.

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

bool pick_reply(p_conversation_game&, mg_11_convo_baloon& balloon)
{
    const Ref<> reply = right_reply(balloon);
    return reply && tap_with_finger(*reply);
}

/// Picks the right reply of the turn, then says it.
bool say_reply(p_conversation_game& game, mg_11_convo_baloon& balloon)
{
    const auto speaker = balloon.speak_button;
    if (speaker && speaker->enabled) {
        if (speaker->is_collect) return false;
        return answer_aloud(speaker, balloon.exchange.options[balloon.exchange.correct]);
    }
    return pick_reply(game, balloon);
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

bool build_reply(p_conversation_game& game, mg_11_convo_baloon& balloon)
{
    return tap_in_turn(game, reply_in_order(balloon), frames_between_tiles);
}

/// Talks to the next person on the square, and once the talk is open answers the turn with `reply`.
template <bool (*reply)(p_conversation_game&, mg_11_convo_baloon&)>
bool converse(p_conversation_game& game)
{
    const auto chat = first<mg_11_chat_screen>();
    if (!chat) {
        for (const Ref<mg_11_character>& person : game.people_obj_array)
            if (person && person->clickable && !person->already_clicked && !person->failed)
                return tap_with_finger(*person);
        return false;
    }
    const auto balloon = chat->player_baloon;
    return balloon && reply(game, *balloon);
}

// The three talks with the townspeople. Their results have a screen of their own.

const MinigameRegistration pick_a_reply{{.number = 11,
                                         .question_module = 11,
                                         .window = &type_of<gui_mg_11>(),
                                         .title = "Pick a Reply",
                                         .selection_place = 11,
                                         .counts_people = true,
                                         .automat_move = automat_move<converse<pick_reply>>}};

const MinigameRegistration say_a_reply{{.number = 13,
                                        .question_module = 11,
                                        .window = &type_of<gui_mg_13>(),
                                        .title = "Say a Reply",
                                        .selection_place = 13,
                                        .star_achievements = AchievementRange{28, 30},
                                        .counts_people = true,
                                        .automat_move = automat_move<converse<say_reply>>}};

const MinigameRegistration build_a_reply{{.number = 14,
                                          .question_module = 11,
                                          .window = &type_of<gui_mg_14>(),
                                          .title = "Build a Reply",
                                          .selection_place = 14,
                                          .counts_people = true,
                                          .automat_move = automat_move<converse<build_reply>>}};

// In the spoken talk the wave of an easy verdict goes once it has played.
const SpeechWindows spoken_reply{{.window = &type_of<gui_mg_13>(), .ends_wave = true}};

} // namespace

} // namespace wb
