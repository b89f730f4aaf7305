/*
 * Drives the part that the six-card picture games share, as a small state machine. Once exactly
 * six words have been read the game starts, and opening it sends run_state, which acts on the
 * current gameplay_state; advance moves to the next state and sends run_state again. A solo game
 * runs straight through to start_play, while a duel waits in mode_taken for its search. The cards
 * made here are kept by slot in image_objects_list, and the reveal, playback, hide and lock
 * helpers work on that list, so scp_mg4_set_up_cards has to come before them.
 */
#include "minigames/cards/board/p_card_game.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/cards.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/board/round_pacing.hpp"
#include "minigames/framework/pictures.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "multiplayer/pieces/duel_pieces.hpp"
#include "player/_player.hpp"
#include "runtime/random.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/town.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/effects/overlays.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

struct Slot {
    double x;
    double y;
};

// Round the window's centre: two cards above, four below.
constexpr Slot slots[p_card_game::card_count] = {{-384, 150}, {384, 150},  {-128, -130},
                                                 {128, -130}, {-128, 150}, {128, 150}};

constexpr Vec2 mode_button_at{screen_centre.x, screen_centre.y};
// As far apart as the sentence games' pair, so that the two big buttons never touch.
constexpr double solo_beside_duel_x = 0.325 * screen_width;
// Mirrors the solo button about the middle of the screen: 0.325 and 0.675 both lie 0.175 of the
// width from 0.5.
constexpr double duel_button_x = 0.675 * screen_width;

} // namespace

void p_card_game::on_create()
{
    Super::on_create();
    scene = spr::cards_scene;
    const _player& player = the<_player>();
    p_icon = player.i_curent_acc_avatar;
    p_name = player.s_curent_acc_chat;
    leaderboard_score = is_online() ? "Online" : "Offline";
}

void p_card_game::on_questions_ready()
{
    if (read_card_words()) start_game();
}

// Gives false unless exactly six words were read, and on_questions_ready then does not start the
// game. The later code indexes words from 0 to 5 and relies on this check.
bool p_card_game::read_card_words()
{
    for (const auto& [question_id, field] : read_questions(card_count, {"Image_Location", "Word", "Record_KEY"})) {
        CardWord entry;
        entry.question_id = question_id;
        entry.word = field[1];
        entry.picture = load_question_picture(field[0]);
        entry.record_key = zero_or_int(field[2]);
        words.push_back(std::move(entry));
    }
    if (words.size() != card_count) return false;
    // The lead is the word whose record key equals its own question id. Without a match the index
    // keeps the value it had, which starts as 1; with several matches the last one wins.
    for (int index = 0; index < card_count; ++index)
        if (words[index].record_key == words[index].question_id) question_index_on_sprite_list = index;
    const std::string category = scp_get_human_friendly_category_name(
        scp_mg_analytics_question_recycler_get_category_name_by_question_id(words.front().question_id));
    s_category_name_for_draw = replace_all(category, "_", " ");
    return true;
}

void p_card_game::on_opened()
{
    Super::on_opened();
    user_event(run_state);
}

void p_card_game::on_user_event(int event)
{
    switch (event) {
    case run_state:
        // An event that was still on its way when the game shut down must not start a new state.
        if (did_shutdown_game) return;
        switch (gameplay_state) {
        case choosing: return choose_mode();
        case mode_taken:
            // The exchange empties the member before the button is destroyed, so no reference to
            // it is left behind. In a duel that began without the choice both members are already
            // empty here.
            destroy_instance(std::exchange(solo_button, {}));
            destroy_instance(std::exchange(duel_button, {}));
            // The duel returns without an advance, so the state stays at mode_taken while the
            // search is on.
            if (mode == duel) return start_search();
            return user_event(advance);
        case passing: return user_event(advance);
        case playing:
            destroy_instance(std::exchange(spinner, {}));
            if (mode == duel) show_emotes();
            return start_play();
        case game_over: return end_play(); // The emotes stay at hand, in front of the result.
        case left_early: return;
        }
        return;
    case cancel_search: return stop_search();
    // Has two meanings. Before a mode is chosen it comes from a mode button, and action_id carries
    // the mode; afterwards it steps the state. Solo, for example, goes from 0 to 1 in take_mode,
    // from 1 to 2 once the buttons are gone, and from 2 to 3 through passing, where start_play is
    // called.
    case advance:
        if (mode == not_chosen) return take_mode(action_id);
        move_to_next_state();
        return user_event(run_state);
    default:
        // Both reports are sent before the parent handles the event, while the result screen that
        // report_leaving looks for can still be there.
        if (event == finish_event && !did_shutdown_game) report_leaving();
        if (event == restart_event && !did_shutdown_game)
            Analytics_SendEvent(fmt::format("MG{}ResultPlayAgain", mg_index));
        return Super::on_user_event(event);
    }
}

// A result screen means that the game was finished; without one, a chosen mode means that it was
// left midway. Leaving before the choice reports nothing.
void p_card_game::report_leaving() const
{
    if (exists<gui_mg_result>())
        Analytics_SendEvent(fmt::format("MG{}ResultFinish", mg_index));
    else if (mode != not_chosen)
        report_play("SPExitEarly");
}

bool p_card_game::is_running() const
{
    return mode != not_chosen;
}

void p_card_game::choose_mode()
{
    // A friend challenge or a rematch is a duel from the start.
    if (const auto town = first<_town>(); offers_duel() && town && town->starts_as_duel()) {
        // Setting the mode here bypasses take_mode, so no button is made and no enter event is
        // reported. The mode has to be set before run_state is sent, because mode_taken reads it
        // to decide on the search.
        mode = duel;
        move_to_next_state();
        return user_event(run_state);
    }
    const auto add_mode = [this](double at_x, Mode chosen, std::string_view label, int frame) {
        // Its label is read aloud also when the buttons' speech is off, and a press under a question does nothing.
        const auto button = widgets.add(createButtonTargeted<btn_play_mode>(
            at_x, mode_button_at.y, buttons_layer(), {this, advance},
            {.action = chosen, .text = localizedString(label), .sprite = spr::cards_play_mode, .frame = frame}));
        button->mode = chosen;
        button->draw_texts = true;
        button->text_yoff = 82; // On the card's foot, below its picture window.
        button->text_size = 34;
        return button;
    };
    // Alone, the solo button takes the centre; it moves aside when the duel button stands beside
    // it.
    solo_button = add_mode(offers_duel() ? solo_beside_duel_x : mode_button_at.x, solo, "solo", play_mode::solo);
    if (offers_duel()) duel_button = add_mode(duel_button_x, duel, "duel", play_mode::duel);
}

void p_card_game::take_mode(int chosen)
{
    // Accepts solo, or duel where the game offers it, and nothing while a dialog is open. A
    // refused press leaves mode at not_chosen, so the next advance is again treated as a choice.
    if ((chosen != solo && (chosen != duel || !offers_duel())) || dialog_is_open()) return;
    mode = chosen;
    report_play(chosen == duel ? "MPEnter" : "SPEnter");
    move_to_next_state();
    user_event(run_state);
}

// With lead index 2, words 0, 1, 3, 4 and 5 are shuffled and word 2 is then put in front of them.
// The words as served keep their order.
std::vector<p_card_game::CardWord> p_card_game::in_card_order() const
{
    std::vector<CardWord> rest;
    for (int index = 0; index < card_count; ++index)
        if (index != question_index_on_sprite_list) rest.push_back(words[index]);
    shuffle(rest);
    rest.insert(rest.begin(), words[question_index_on_sprite_list]);
    return rest;
}

// Expects an entry for each of the six slots; entry i goes to slots[i], offset from the window's
// own position.
void p_card_game::scp_mg4_set_up_cards(const std::vector<CardWord>& in_slot_order)
{
    image_objects_list.clear();
    // Shuffling the six different codes gives each card of game 4 a frame colour index of its own,
    // in a new order at each set-up.
    std::vector<int> codes{1, 2, 3, 4, 5, 6};
    shuffle(codes);
    for (int slot = 0; slot < card_count; ++slot) {
        const CardWord& entry = in_slot_order[slot];
        const auto card =
            widgets.add(create<btn_image_object>(x + slots[slot].x, y + slots[slot].y, image_objects_layer()));
        card->parent = Ref<p_card_game>(id);
        // Cards start closed to taps; in memory sequence the end of the playback sends them
        // enable.
        card->can_click = false;
        std::string word = to_lower(entry.word);
        if (const auto blank = word.find('_'); blank != std::string::npos) word[blank] = ' ';
        // A single letter is shown as a capital, so "a" becomes "A", while "Cat" stays in lower
        // case as "cat".
        card->word = char_count(word) <= 1 ? to_upper(word) : word;
        card->image = entry.picture;
        card->question_id = entry.question_id;
        card->mg = mg_index;
        card->frame_color_index = mg_index == 4 ? codes[slot] : btn_image_object::resting;
        image_objects_list.push_back(card);
    }
}

void p_card_game::scp_reveal_cards(Seconds step)
{
    // With a step of 0.5 s the first card turns at once and the sixth after 2.5 s. Each callback
    // holds its own reference and tests it, since the card may be gone by then.
    for (std::size_t index = 0; index < image_objects_list.size(); ++index)
        after(step * static_cast<double>(index), [card = image_objects_list[index]] {
            if (card) card->user_event(btn_image_object::reveal);
        });
}

// For n = 3 the cards light up at 0, 2 and 4 s, and the board opens at 6 s. The time until the
// opening follows n, even if the hidden order is shorter.
void p_card_game::scp_mg4_play_sequence(int n)
{
    if (n >= 4) change_current_account([](AccountRecord& record) { record.prompts.played[4] = true; });
    // A sign that is already up is left alone, so its entrance does not play a second time.
    if (do_not_touch_object && !do_not_touch_object->is_visible) do_not_touch_object->user_event(do_not_touch::pop_in);
    // The round's time is refilled before the playback and starts to count after it.
    iTime = time_max;
    for (const auto card : image_objects_list) {
        card->sequence_playing = true;
        // Undoes what lock_cards set at the end of an earlier round.
        card->dont_enable_button = false;
    }
    for (int place = 0; place < n && place < std::ssize(d_sequence_list); ++place) {
        const auto card = image_objects_list[d_sequence_list[place]];
        card->sequence_number = place;
        after(2s * place, [card] {
            if (card) card->user_event(btn_image_object::show);
        });
    }
    destroy_all<obj_hand_animation>();
    after(2s * n, [this] {
        for (const auto card : image_objects_list) {
            card->user_event(btn_image_object::enable);
            card->user_event(btn_image_object::playback_end);
        }
        // The clock is switched after the cards have been told to open, and the hook comes last,
        // so a game that overrides it finds the round under way.
        scp_mg4_start_stop_countdown();
        on_playback_end();
    });
}

bool p_card_game::clock_holds() const
{
    return !against_live() && dialog_is_open();
}

void p_card_game::scp_mg4_start_stop_countdown()
{
    // In game 4 the flag flips, and the sign then sets it to true itself in go_out. With a sign
    // attached to this window the clock therefore runs whichever way the flip went.
    elapse_time = mg_index == 4 ? !elapse_time : false;
    if (do_not_touch_object) do_not_touch_object->user_event(do_not_touch::pop_out);
}

void p_card_game::hide_cards()
{
    for (const auto card : image_objects_list) {
        card->hide = true;
        card->can_click = false;
    }
}

// Besides refusing taps at once, this raises dont_enable_button, which scp_mg4_play_sequence
// lowers when the next playback begins.
void p_card_game::lock_cards()
{
    for (const auto card : image_objects_list) {
        card->can_click = false;
        card->dont_enable_button = true;
    }
}

} // namespace wb
