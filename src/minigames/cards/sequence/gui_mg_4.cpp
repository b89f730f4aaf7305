/*
 * Runs the rounds of the sequence game: the cards are revealed, an order is played back, and the
 * learner taps it in turn. take_pick just records a tap; on_step judges the records frame by frame
 * and goes on to win_round or fail_attempt. Alone, a failed round is played again and running out
 * of time ends the play, while a duel hands its results to its own methods and moves on. end_round
 * clears the taps and plays the same or the next order, and end_play reports and scores the whole.
 */
#include "minigames/cards/sequence/gui_mg_4.hpp"

#include "core/clock.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/board/round_pacing.hpp"
#include "minigames/cards/sequence/sequence_result.hpp"
#include "runtime/random.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/effects/overlays.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace wb {

namespace {

constexpr Seconds set_up_after = 0.35s;
constexpr Seconds reveal_after = 0.75s;
constexpr Seconds reveal_step = 0.15s;
constexpr Seconds playback_after = 2.25s;
constexpr Seconds banner_after = 0.5s;
constexpr Seconds next_playback_after = 1.5s;
constexpr Seconds mark_fade = 0.4s;
constexpr Seconds solo_cards_after = 2s; ///< From the result to the reward cards.

template <class T>
void add_once(std::vector<T>& list, const T& item)
{
    if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

} // namespace

void gui_mg_4::on_create()
{
    Super::on_create();
    time_max = iTime = time_per_attempt;
    round_may_start = true; // A live duel holds it until both sides are ready.
    set_up_game({.mg_index = 4, .restart_event = restart, .finish_event = finish});
}

void gui_mg_4::on_closing()
{
    destroy_all<obj_hand_animation>();
    Super::on_closing();
}

std::string gui_mg_4::clock_text() const
{
    // Rounds to the nearest second and pads to two digits, so 9.6 shows 00:10 and 4.8 shows 00:05.
    return fmt::format("00:{:02}", static_cast<int>(std::round(std::clamp(iTime, 0.0, time_max))));
}

void gui_mg_4::start_play()
{
    do_not_touch_object = widgets.add(create<do_not_touch>(screen_centre, blocker_layer()));
    do_not_touch_object->window = Ref<p_card_game>(id);
    do_not_touch_object->user_event(do_not_touch::pop_in);
    round_result = widgets.add(create<result_banner>(screen_centre, banner_layer()));
    round_result->window = Ref<p_card_game>(id);

    // The side that takes the deal lays out the cards already in dealt and shuffles nothing, so
    // dealt and d_sequence_list must be filled before this runs.
    const bool takes_deal = against_live() && !is_host;
    const std::vector<CardWord> in_slot_order = takes_deal ? dealt : in_card_order();
    // The delays keep the order: cards at 0.35 s, reveal at 0.75 s, playback at 2.25 s. The list
    // is captured by value, as the delayed call outlives this method.
    after(set_up_after, [this, in_slot_order] { scp_mg4_set_up_cards(in_slot_order); });
    after(reveal_after, [this] { scp_reveal_cards(reveal_step); });
    if (!takes_deal) {
        d_sequence_list.resize(card_count);
        std::iota(d_sequence_list.begin(), d_sequence_list.end(), 0);
        // A permutation of the card places, of which round n uses the first n: with 2, 0, 3, 1,
        // round 2 asks for card 2 and then card 0, and round 3 adds card 3.
        shuffle(d_sequence_list);
        dealt = in_slot_order;
    }
    if (against_live()) write_deal();
    after(playback_after, [this] { scp_mg4_play_sequence(iRound); });
}

void gui_mg_4::take_pick(btn_image_object& card)
{
    d_player_sequence_list.push_back(card.self());
    temp_array_users_picks.push_back(card.word);
    if (std::ssize(users_answers) < iRound) users_answers.resize(iRound);
    users_answers[iRound - 1].push_back(card.word);
}

void gui_mg_4::on_step()
{
    Super::on_step();
    if (gameplay_state != playing || !round_may_start || did_shutdown_game) return;
    scp_mg_analytics_set_current_round(iRound);
    if (elapse_time && !clock_holds()) iTime = std::clamp(iTime - Seconds(Frames{1}).count(), 0.0, time_max);
    // Runs in each step while a tap is listed, so the same tap is judged again until the list is
    // cleared; check_newest_tap therefore guards its marks.
    if (!d_player_sequence_list.empty()) check_newest_tap();
    // A live round's answer is written once: the taps stay on the cards until the round ends, and are not judged again.
    const bool answered_live = against_live() && own_answer;
    if (!d_player_sequence_list.empty() && std::ssize(d_player_sequence_list) >= iRound && !waiting_for_animations &&
        !answered_live)
        check_attempt();
    // Comes last, since an attempt settled above has stopped elapse_time and must not also count
    // as timed out.
    if (iTime <= 0 && elapse_time) return against_live() ? time_out_live() : run_out_of_time();
}

void gui_mg_4::check_newest_tap()
{
    const std::size_t place = d_player_sequence_list.size() - 1;
    const auto card = d_player_sequence_list.back();
    if (!card) return;
    if (place >= d_sequence_list.size()) return;
    // Compares the card itself, not its word, so two cards with the same word stay apart.
    const bool is_right = card == image_objects_list[d_sequence_list[place]];
    if (mode == duel) card->blue_arrow_alpha = 1;
    if (is_right) {
        // A mark above 0 is already fading in or shown; starting it again in each step would hold
        // it near 0.
        if (card->image_alpha_7 > 0) return;
        card->user_correct = true;
        card->button_collor = btn_image_object::right;
        card->tween(card->image_alpha_7).from(0).to(1).over(mark_fade);
        return;
    }
    // Alone the round is played again; a duel keeps what was tapped.
    if (mode != duel && users_answers.size() >= static_cast<std::size_t>(iRound)) users_answers[iRound - 1].clear();
    card->user_correct = false;
    card->button_collor = btn_image_object::wrong;
    if (card->image_alpha_7 <= 0) card->tween(card->image_alpha_7).from(0).to(1).over(mark_fade);
    fail_attempt(true);
}

void gui_mg_4::check_attempt()
{
    elapse_time = false;
    lock_cards();
    bool all_right = true;
    for (std::size_t place = 0; place < d_player_sequence_list.size() && place < d_sequence_list.size(); ++place)
        all_right = all_right && d_player_sequence_list[place] == image_objects_list[d_sequence_list[place]];
    // Two taps in one frame can break the order although the newest was right: the round fails, blaming no card.
    if (!all_right) return fail_attempt(false);
    win_round();
}

void gui_mg_4::note_first_failure()
{
    // A repeat of a failed round adds no further wrong answer: three failures of round 2 raise
    // iWrong once.
    if (round_repeated) return;
    ++iWrong;
    report_round(false);
}

void gui_mg_4::fail_attempt(bool blames_card)
{
    elapse_time = false;
    if (mode == duel) {
        if (blames_card) {
            // This is the card the round added to the order, wherever the tap went wrong: in round
            // 3 it is d_sequence_list[2], even if the first tap was the wrong one.
            const auto newest = image_objects_list[d_sequence_list[iRound - 1]];
            wrong_questions_list.push_back(newest);
            add_once(wrong_ids_list, newest->question_id);
        }
        return fail_duel_round();
    }
    if (blames_card && !round_repeated) {
        const auto newest = image_objects_list[d_sequence_list[iRound - 1]];
        wrong_questions_list.push_back(newest);
        add_once(wrong_ids_list, newest->question_id);
    }
    note_first_failure();
    // Set after note_first_failure, which returns early once this is true.
    round_repeated = true;
    user_picked = true;
    // Emptying the list keeps on_step from judging the same tap again.
    d_player_sequence_list.clear();
    temp_array_users_picks.clear();
    for (const auto card : image_objects_list) {
        card->can_click = false;
        card->dont_enable_button = true;
        card->user_event(btn_image_object::show);
    }
    start_banner(false);
}

void gui_mg_4::win_round()
{
    if (mode == duel) return win_duel_round();
    // One entry per round won, so points are given once per round. A round won at the second try
    // earns the same points and counts in both iCorrect and iWrong.
    if (std::ssize(users_answers_booleans) < iRound) {
        users_answers_booleans.push_back(1);
        p_score += points_per_round;
    }
    ++iCorrect;
    report_round(true);
    round_repeated = false;
    user_picked = true;
    if (iRound + 1 > iRounds) {
        // The taps are kept after the last round, as the ids are read from them, so this flag must
        // stop on_step from checking the finished attempt again.
        waiting_for_animations = true;
        for (std::size_t place = 0; place < d_player_sequence_list.size(); ++place) {
            const auto card = d_player_sequence_list[place];
            const bool in_place = card == image_objects_list[d_sequence_list[place]];
            // Cards blamed earlier stay out, so a card that failed a round is not also listed as
            // right; an id of -1 is passed over.
            if (in_place && card->question_id != -1 && std::ranges::count(wrong_questions_list, card) == 0)
                add_once(correct_ids_list, card->question_id);
        }
        perform_event(std::exchange(quit_button, {}), btn_parent::dismiss);
        perform_event<p_gui_user_confirm>(open_or_close);
    } else {
        d_player_sequence_list.clear();
        temp_array_users_picks.clear();
    }
    start_banner(true);
}

void gui_mg_4::start_banner(bool won)
{
    round_result->correct = won;
    after(banner_after, [this] {
        if (round_result) round_result->user_event(result_banner::start);
    });
}

void gui_mg_4::end_round(bool advances)
{
    if (gameplay_state != playing) return;
    for (const auto card : image_objects_list) {
        card->orange_arrow_alpha = 0;
        card->button_collor = btn_image_object::plain;
        card->frame_color = btn_image_object::resting;
    }
    // In a duel a lost round is not played again.
    if (advances || mode == duel) {
        // After the last round iRound stays as it is and the advance event takes over.
        if (iRound + 1 > iRounds) return user_event(advance);
        ++iRound;
    }
    d_player_sequence_list.clear();
    temp_array_users_picks.clear();
    do_not_touch_object->user_event(do_not_touch::pop_in);
    after(next_playback_after, [this] { scp_mg4_play_sequence(iRound); });
}

void gui_mg_4::run_out_of_time()
{
    destroy_all<obj_hand_animation>();
    elapse_time = false;
    generating_score = true;
    // With the clock full again and elapse_time off, on_step does not come back here in the next
    // frame.
    iTime = time_max;
    note_first_failure();
    add_once(wrong_ids_list, image_objects_list[d_sequence_list.front()]->question_id);
    hide_cards();
    perform_event(std::exchange(quit_button, {}), btn_parent::dismiss);
    perform_event<p_gui_user_confirm>(open_or_close);
    user_event(advance);
}

void gui_mg_4::end_play()
{
    generating_score = true;
    if (mode == duel) return end_duel();
    report_play("SPComplete");
    hide_cards();
    for (const int question_id : correct_ids_list) scp_mg_analytics_question_recycler_answer_correct(question_id);
    for (const int question_id : wrong_ids_list) scp_mg_analytics_question_recycler_answer_wrong(question_id);
    // The count is held between 0 and iRounds before the stars are worked out from it.
    const int stars = scp_mg_reward_star(mg_index, std::clamp(iCorrect, 0, iRounds));
    end_game({.stars_won = stars,
              .iCorrect = iCorrect,
              .iWrong = iWrong,
              .p_score = p_score,
              .iRounds = iRounds,
              .details = SequenceResult{.iRound = iRound, .picked_rows = users_answers}},
             {.cards_after = solo_cards_after});
}

} // namespace wb
