/*
 * Drives a conversation game from its questions to its results. The questions fill
 * `question_list`, opening the window sends the first `advance`, and after a short pause the
 * square is built with one person for each question. The talking state opens a chat screen for the
 * person in `char_id_for_convo`. A `recount` reads the outcome from the people themselves and
 * raises `end` when nobody is left to talk to, which records the stars and builds the results
 * screen. The three game classes differ mainly in the reply mode and number they set.
 */
#include "minigames/conversation/conversation_game.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/conversation.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "minigames/conversation/answer_chips.hpp"
#include "minigames/conversation/mg_11_chat_screen.hpp"
#include "minigames/conversation/mg_11_results_screen.hpp"
#include "minigames/conversation/townspeople.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "player/_player.hpp"
#include "player/prompt_boxes.hpp"
#include "rewards/fwd.hpp"
#include "runtime/random.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

// Where a person stands, how large they are drawn, and how long after the square is built they
// appear.
struct Place {
    Vec2 at;
    double scale;
    Seconds shown_after;
};

// Nearer places are larger.
constexpr std::array<Place, places_on_square> places{{{{230, 460}, 0.40, 0.2s},
                                                      {{395, 410}, 0.30, 0.8s},
                                                      {{573, 430}, 0.35, 1.4s},
                                                      {{752, 400}, 0.30, 2.0s},
                                                      {{930, 430}, 0.30, 2.6s},
                                                      {{1070, 390}, 0.28, 3.2s}}};
// Must not be smaller than the number of places, because each look is handed out once per square.
constexpr int looks = 11;
constexpr double square_scale = 0.78;
constexpr double square_drop = 20;

} // namespace

void gui_mg_11::set_mode()
{
    game_type = ReplyMode::pick;
    mg_index = 11;
}

void gui_mg_13::set_mode()
{
    game_type = ReplyMode::speak;
    mg_index = 13;
}

void gui_mg_14::set_mode()
{
    game_type = ReplyMode::build;
    mg_index = 14;
}

void p_conversation_game::on_create()
{
    set_mode();
    Super::on_create();
    const int game = mg_index;
    set_up_game({.mg_index = game, .restart_event = restart, .finish_event = finish});
    has_played = current_account().prompts.has_played(mg_index);
    random_char_hint = random_int(0, places_on_square - 1);
}

void p_conversation_game::mark_played()
{
    has_played = true;
}

void p_conversation_game::on_questions_ready()
{
    if (!take_questions(questions_wanted, 1)) return;
    for (const WordRecord& record : scheduled_words_list) {
        question_list.push_back(record.id);
        // The empty value is three false flags, so a question whose talk was not held is reported
        // as wrong at the end.
        results_map[record.id] = {};
    }
    // With four questions only four places are filled, which keeps `question_list[place]` within
    // range and lets the game end after four outcomes.
    people = std::min<int>(std::ssize(question_list), places_on_square);
    s_category_name_for_draw = scp_get_human_friendly_category_name(
        scp_mg_analytics_question_recycler_get_category_name_by_question_id(question_list.front()));
    start_game();
}

void p_conversation_game::on_opened()
{
    Super::on_opened();
    // With the voice off, the game stays in its loading state until the reminder is answered; the
    // answer then sends the `advance` that is skipped here.
    if (!global().button_speak && the<_player>().b_show_conversation_voice_notif) return remind_of_voice();
    user_event(advance);
}

void p_conversation_game::remind_of_voice()
{
    const auto dialog = scpGetUserConfirm({.owner = this,
                                           .title = "info",
                                           .body = "please_enable_voice",
                                           .yes_text = "ok",
                                           .on_yes = [this] { user_event(advance); },
                                           .isAcknowledge = true});
    // When no dialog could be made, nobody can press its button, so the game moves on by itself
    // instead of waiting for good.
    if (!dialog) return user_event(advance);
    dialog->never_show_again = never_show_voice_reminder();
}

void p_conversation_game::on_user_event(int event)
{
    switch (event) {
    case state_step: return step_state();
    // Moves to the next state and runs it at once, while `state_step` runs the current state
    // again. A value past `talking` has no case in `step_state` and does nothing.
    case advance: mg_state = static_cast<State>(static_cast<int>(mg_state) + 1); return step_state();
    case finish: return leave_or_announce();
    case restart: Analytics_SendEvent(fmt::format("MG{}ResultPlayAgain", mg_index)); return restart_minigame();
    case recount: return count_outcomes();
    case end: return show_results();
    default: return Super::on_user_event(event);
    }
}

void p_conversation_game::step_state()
{
    if (did_shutdown_game) return;
    switch (mg_state) {
    case State::pause: event_after(1s, advance); return;
    case State::square: return build_square();
    case State::talking: return open_chat();
    default: return;
    }
}

// Sets up a fresh square: the people of the last one are sent an event, the old header and results
// go, and the new people are scheduled to appear one after another.
void p_conversation_game::build_square()
{
    background_image_index = random_int(1, 2);
    // Has to come before the list is cleared below, since the people are reached through it.
    for (const auto& person : people_obj_array)
        if (person) person->user_event(mg_11_character::appear_or_leave);
    destroy_instance(header);
    destroy_instance(results_screen);
    header = create<mg_11_header>(position(), talk_layer());
    header->_parent = self();
    header->s_category_name_for_draw = s_category_name_for_draw;
    people_talked_to = 0;
    people_obj_array.clear();
    people_talked_to_array.clear();

    std::vector<int> free_looks(looks);
    std::iota(free_looks.begin(), free_looks.end(), 0);
    for (int place = 0; place < people; ++place) {
        const int look = free_looks[random_int(0, static_cast<int>(free_looks.size()) - 1)];
        // Taking the look out of the draw keeps two people from sharing it. `open_chat` relies on
        // this, because it finds the person by `avatar`.
        std::erase(free_looks, look);
        // `place` and `look` are captured by value because the loop is over by the time the
        // delayed call runs. The delays follow the places, so the first person appears after 0.2 s
        // and the sixth after 3.2 s.
        after(places[place].shown_after, [this, place, look] {
            scp_mg_11_create_chat_character({.at = places[place].at,
                                             .layer = people_layer(),
                                             .look = look,
                                             .scale = places[place].scale,
                                             .clickable = true,
                                             .parent = self(),
                                             .question_id = question_list[place],
                                             .place = place});
        });
    }
}

std::vector<Exchange> p_conversation_game::exchanges_of(int question_id) const
{
    const auto turns = read_record_groups(question_id, {"1", "2", "3", "4", "5"});
    return turns ? read_exchanges(*turns) : std::vector<Exchange>{};
}

void p_conversation_game::open_chat()
{
    // One talk at a time: a repeated step while a chat is open must not put a second screen on
    // top.
    if (chat_screen) return;
    // The account counts the game as played as soon as a talk opens. The window's own `has_played`
    // is separate and changes in `mark_played`.
    change_current_account([this](AccountRecord& record) { record.prompts.played[mg_index] = true; });
    // This is a fallback by the number of talks so far, or 0 past the end of the list. The person
    // with the chosen avatar overrides it, so people can be tapped in any order.
    int question_id = people_talked_to < std::ssize(question_list) ? question_list[people_talked_to] : 0;
    for (const auto& person : people_obj_array)
        if (person && person->avatar == char_id_for_convo) question_id = person->convo_id;
    chat_screen = create<mg_11_chat_screen>(position(), talk_layer());
    chat_screen->game_type = game_type;
    chat_screen->char_id_for_convo = char_id_for_convo;
    chat_screen->_parent = self();
    chat_screen->exchanges = exchanges_of(question_id);
    if (game_type != ReplyMode::speak) chat_screen->difficulty_level = cats_difficulty;
    if (game_type == ReplyMode::speak) chat_screen->question_id = question_id;
    // Sent last, once the exchanges, mode and person are filled in, so that the screen opens with
    // its data in place.
    chat_screen->user_event(mg_11_chat_screen::open_chat);
}

// Counts everyone afresh and compares the totals with those of the last count to learn how the
// latest talk ended.
void p_conversation_game::count_outcomes()
{
    if (did_shutdown_game || has_ended) return;
    int friends = 0;
    int failures = 0;
    for (const auto& person : people_obj_array) {
        if (!person) continue;
        friends += person->already_clicked;
        failures += person->failed;
        person->clickable = true;
    }
    // For example, friends going from 2 to 3 reports a passed round; with friends still at 2,
    // failures going from 1 to 2 reports a failed one. If neither has grown, nothing is reported.
    if (friends > last_pep_count)
        report_play("RoundPassed");
    else if (failures > last_failed)
        report_play("RoundFailed");
    if (quit_button) quit_button->total_pep = friends;
    last_pep_count = friends;
    last_failed = failures;
    if (game_type == ReplyMode::pick) {
        scp_mg_analytics_set_current_round(++count_r);
        if (quit_button) quit_button->round_count = count_r;
    }
    // With six people, four friends and two failures end the game. Someone who has not been met or
    // failed adds to neither count and keeps it open.
    if (friends + failures == people) user_event(end);
}

void p_conversation_game::show_results()
{
    if (has_ended) return;
    std::vector<PersonEntry> entries;
    // Two passes put the friends first and the others after them, each group in the order of the
    // square.
    for (const bool met : {true, false})
        for (const auto& person : people_obj_array)
            if (person && person->already_clicked == met)
                entries.push_back(
                    {person->avatar, scp_mg_11_get_char_name_by_id(person->avatar), met, person->convo_id});
    for (const auto& person : people_obj_array)
        if (person) person->clickable = false;
    // The results need the square to themselves.
    scp_mg11_show_hide_all_characters(false);
    final_score = conversation_stars(total_made_friend);
    if (header) header->visible = false;
    // A question counts as right only if all three of its flags are set; true, true, false is
    // reported as wrong.
    for (const auto& [question_id, flags] : results_map) {
        if (std::ranges::all_of(flags, std::identity{}))
            scp_mg_analytics_question_recycler_answer_correct(question_id);
        else
            scp_mg_analytics_question_recycler_answer_wrong(question_id);
    }
    record_ending(final_score, {.score = final_score});
    // `nothing_right` is passed separately because the stars cannot tell it: no friends and one
    // friend both give 0 stars.
    offer_cards(final_score,
                {.cards_after = open_time * 1.5, .has_own_buttons = true, .nothing_right = total_made_friend == 0});
    results_screen = create<mg_11_results_screen>(screen_centre, talk_layer());
    results_screen->_parent = self();
    results_screen->star_won = final_score;
    results_screen->game_type = game_type;
    results_screen->arr_people = std::move(entries);
    results_screen->user_event(mg_11_results_screen::build_summary);
}

void p_conversation_game::leave_or_announce()
{
    // With a reward card over the results the request is ignored, so the window does not close
    // beneath the card.
    if (did_shutdown_game || (results_screen && exists<gui_card_reward>())) return;
    if (results_screen) Analytics_SendEvent(fmt::format("MG{}ResultFinish", mg_index));
    for (clickable_text* chip : all<clickable_text>()) chip->clickable = false;
    // A newly unlocked game is looked up only after the game has ended; leaving early gives 0 and
    // takes the ordinary way out. If there is one, forwarding is switched off and this window
    // closes while the announcement waits 1.5 s.
    if (const int unlocked = has_ended ? game_to_announce(mg_index) : 0; unlocked > 0) {
        should_forward = false;
        announce_minigame_after(1.5s, unlocked);
        close_window();
        return;
    }
    finish_minigame();
}

void p_conversation_game::on_closing()
{
    destroy_instance(results_screen);
    for (const auto& person : people_obj_array)
        if (person) {
            person->clickable = false;
            if (person->spawned) person->user_event(mg_11_character::appear_or_leave);
        }
    Super::on_closing();
}

void p_conversation_game::on_destroy()
{
    destroy_instance(chat_screen);
    destroy_instance(header);
    destroy_instance(results_screen);
    // Destroyed by class and not through `people_obj_array`, so people of an earlier square, who
    // are no longer in the list, go too.
    destroy_all<mg_11_character>();
    destroy_all<mg_11_made_new_friend>();
    Super::on_destroy();
}

void gui_mg_13::on_create()
{
    Super::on_create();
    // The speak button binds the recogniser to itself when it is made; this only checks for a microphone.
    detect_microphone();
}

void gui_mg_13::on_destroy()
{
    // The recogniser is closed before the parent's clean-up, while the window still has its chat
    // screen and people.
    stt_close();
    Super::on_destroy();
}

void p_conversation_game::on_draw_interface()
{
    if (openness <= 0) return;
    // Relies on the order of the states: nothing is drawn while loading or pausing, and the square
    // stays behind an open talk.
    if (mg_state < State::square) return;
    // The image index is 1 or 2 while frames count from 0, hence the subtraction.
    draw_sprite(spr::mg11_square, x, y + square_drop,
                {.frame = background_image_index - 1, .scale = square_scale, .alpha = openness});
}

} // namespace wb
