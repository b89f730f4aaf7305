#include "minigames/cards/tap_and_say/gui_mg_5.hpp"

#include "core/clock.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/board/round_pacing.hpp"
#include "minigames/cards/tap_and_say/tap_and_say_result.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "multiplayer/enemy_player.hpp"
#include "rewards/fwd.hpp"
#include "runtime/random.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/missing_microphone.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace wb {

namespace {

constexpr Seconds set_up_after = 1s;
constexpr Seconds retry_round_after = 1s;
constexpr Seconds cards_open_after = 0.6s;
constexpr Seconds cards_enabled_after = 0.2s;
constexpr Seconds banner_after = 0.5s;
constexpr double review_lift = 50;
constexpr double review_back_below = 290;
constexpr double least_time_to_open = 1;

} // namespace

void gui_mg_5::on_create()
{
    Super::on_create();
    time_max = iTime = clock_seconds;
    set_up_game({.mg_index = 5, .restart_event = restart, .finish_event = finish});
}

void gui_mg_5::on_closing()
{
    listening_limit.cancel();
    Super::on_closing();
}

void gui_mg_5::on_user_event(int event)
{
    switch (event) {
    case start_round: return begin_round();
    case toggle_review: return toggle_cards_review();
    default: return Super::on_user_event(event);
    }
}

void gui_mg_5::on_alarm(int number)
{
    if (number != enable_cards) return Super::on_alarm(number);
    for (const auto card : image_objects_list) card->can_click = true;
}

std::string gui_mg_5::clock_text() const
{
    // A second is shown until it has run out: 01:30 at the start, 00:00 only at the end.
    return "0" + scp_format_time(Seconds(std::ceil(std::clamp(iTime, 0.0, time_max))));
}

void gui_mg_5::start_play()
{
    // A card opens only to her voice: without a microphone she is told how to go on.
    check_microphone_or_offer_way_out(self(), finish_event);
    prepare_speech();
    if (!tap_card) {
        tap_card = widgets.add(create<obj_tap_card>(screen_centre, depth - 10));
        tap_card->text = localizedString("cards_tap_card");
    }
    round_result = widgets.add(create<result_banner>(screen_centre, banner_layer()));
    round_result->window = Ref<p_card_game>(id);
    // The other side of a live duel plays the host's cards, and none of its own.
    const bool takes_deal = against_live() && !is_host;
    for (const CardWord& entry : takes_deal ? dealt : words) {
        question_id_list.push_back(entry.question_id);
        if (!takes_deal) word_list.push_back(entry.word);
    }
    const std::vector<CardWord> in_slot_order = takes_deal ? dealt : in_card_order();
    for (const CardWord& entry : in_slot_order) {
        scp_mg_review_add_word_to_review_list(to_lower(entry.word));
        scp_mg_review_add_incorrect_word(to_lower(entry.word));
    }
    after(set_up_after, [this, in_slot_order] {
        scp_mg4_set_up_cards(in_slot_order);
        // A duel gives each card one attempt.
        if (mode == duel)
            for (const auto card : image_objects_list) {
                card->attemps_number = 1;
                card->draw_attempts = false;
            }
    });
    if (against_live()) return write_deal(in_slot_order);
    event_after(first_round_after, start_round);
    if (against_bot()) start_bot_picks();
}

void gui_mg_5::begin_round()
{
    if (gameplay_state != playing) return;
    if (dialog_is_open()) {
        event_after(retry_round_after, start_round);
        return;
    }
    for (const auto card : image_objects_list) {
        const bool may_open =
            card->image_alpha_2 < 1 || (mode == solo && card->button_collor != btn_image_object::right);
        if (!may_open || card->is_grey()) {
            card->can_click = false;
            continue;
        }
        card->dont_enable_button = false;
        card->event_after(cards_open_after, btn_image_object::playback_end);
    }
    after(cards_enabled_after, [this] { scp_mg5_enable_cards(); });
    already_marked = false;
    elapse_time = true;
}

void gui_mg_5::scp_mg5_enable_cards()
{
    alarm[enable_cards] = 1;
}

bool gui_mg_5::may_open(const btn_image_object& card) const
{
    if (card_opened) return false;
    if (review) return true;
    if (card.attemps_used >= card.attemps_number) return false;
    return elapse_time && iTime > least_time_to_open && gameplay_state == playing;
}

void gui_mg_5::take_opening(btn_image_object& card)
{
    card_opened = true;
    round_repeated = false;
    lastselect = card.self();
    elapse_time = false;
    if (review && b_close_review_word) b_close_review_word->can_click = false;
    // The recogniser may stay silent; the card then counts as missed rather than holding the round.
    give_up_listening_after(longest_listening);
}

bool gui_mg_5::takes_verdict() const
{
    return iTime > 0 && !already_marked && gameplay_state == playing;
}

void gui_mg_5::take_verdict(btn_image_object& card, bool is_right)
{
    listening_limit.cancel();
    card_opened = false;
    if (review) {
        for (const auto shown : image_objects_list) shown->can_click = true;
        if (b_close_review_word) b_close_review_word->can_click = true;
        return;
    }
    after(Frames{1}, [this] { scp_mg4_start_stop_countdown(); });
    report_round(is_right);
    if (mode == duel) card.blue_arrow_alpha = 1;
    if (is_right) {
        ++iCorrect;
        p_score += points_per_round;
        already_marked = true;
        if (std::ranges::count(correct_ids_list, card.question_id) == 0) correct_ids_list.push_back(card.question_id);
        std::erase(wrong_words_list, to_lower(card.word));
        book_answer(card, card.ret_text, true);
    } else {
        ++iWrong;
        if (mode == solo) ++iRounds;
        if (card.attemps_used >= card.attemps_number) book_answer(card, card.word, false);
        if (card.is_grey()) card.lock();
        round_result->next_ = true;
    }
    round_result->correct = is_right;
    after(banner_after, [this] {
        if (round_result) round_result->user_event(result_banner::start);
    });
}

void gui_mg_5::book_answer(btn_image_object& card, const std::string& text, bool is_right)
{
    if (std::exchange(card.has_answer, true)) return;
    users_answers.push_back(text);
    users_answers_booleans.push_back(is_right ? 1 : 0);
    ++road_to_end;
    if (against_live() && gameplay_state == playing)
        send_session_record(TapAndSayExchange::picked_answer(users_answers, users_answers_booleans));
}

void gui_mg_5::end_round(bool)
{
    if (gameplay_state != playing) return;
    if (mode == duel && std::ssize(users_answers) >= card_count) return learner_finished();
    if (!std::exchange(round_repeated, false)) ++iRound;
    for (const auto card : image_objects_list) {
        card->frame_color = btn_image_object::resting;
        if (card->image_alpha_4 > 0 && card->is_collect) {
            card->ret_text.clear();
            card->is_collect = false;
        }
        card->frame_color = card->frame_color_index;
    }
    already_marked = false;
    user_event(start_round);
}

void gui_mg_5::on_step()
{
    Super::on_step();
    if (gameplay_state != playing || did_shutdown_game) return;
    scp_mg_analytics_set_current_round(iRound);
    if (elapse_time && !clock_holds()) iTime = std::clamp(iTime - Seconds(Frames{1}).count(), 0.0, time_max);
    if (mode != duel) {
        if (iTime <= 0 || road_to_end >= card_count) close_play();
        return;
    }
    tick_clock();
    if (against_live()) {
        // This side is done: it waits for the other's end, with its clock standing.
        if ((iTime <= 0 || right_answers() >= card_count) && !sent_game_end) {
            elapse_time = false;
            send_game_end();
        }
        return;
    }
    if (iTime <= 0 || right_answers() >= card_count || (user_done && bot_done)) close_play();
}

void gui_mg_5::close_play()
{
    elapse_time = false;
    card_opened = false;
    listening_limit.cancel();
    stt_stop_collecting();
    for (const auto card : image_objects_list) {
        card->is_collect = false;
        book_answer(*card, card->word, false);
    }
    if (mode == duel) end_duel_play();
    user_event(advance);
}

void gui_mg_5::end_play()
{
    destroy_instance(tap_card);
    iRound = card_count;
    hide_cards();
    for (const int question_id : correct_ids_list) scp_mg_analytics_question_recycler_answer_correct(question_id);
    if (mode == duel) {
        DuelResult result = duel_result();
        result.player.answers = users_answers;
        result.player.answers_correct = users_answers_booleans;
        const int stars = result.player.stars;
        // The duel counts as a game of tap-and-say too, and shows the game's own result view.
        report_play("Complete");
        Analytics_SendEvent(fmt::format("ShowMG{}Result", mg_index), as_screen_view);
        return end_game(
            {.stars_won = stars,
             .iCorrect = iCorrect,
             .iWrong = iWrong,
             .p_score = p_score,
             .iRounds = card_count,
             .details = std::move(result)},
            {.cards_after = 9s, .sends_result_view = false, .mode = "MP", .duel = true, .won_duel = p_score > e_score});
    }
    report_play("SPComplete");
    const int stars = scp_mg_reward_star(mg_index, std::clamp(iCorrect, 0, card_count + 1));
    end_game(
        {.stars_won = stars,
         .iCorrect = iCorrect,
         .iWrong = iWrong,
         .p_score = p_score,
         .iRounds = card_count,
         .details = TapAndSayResult{.users_answers = users_answers, .users_answers_booleans = users_answers_booleans}},
        {.has_review = true});
}

void gui_mg_5::toggle_cards_review()
{
    if (did_shutdown_game || exists<gui_card_reward>() || !exists<gui_mg_result>() || card_opened) return;
    stt_stop_collecting();
    scp_mg_review_hide_helper();
    the<gui_mg_result>().set_hidden(review);
    show_cards_for_review(review);
    if (!review) {
        Analytics_SendEvent(fmt::format("MG{}ReviewBack", mg_index));
        Analytics_SendEvent(fmt::format("ShowMG{}Result", mg_index), as_screen_view);
        perform_event(std::exchange(b_close_review_word, {}), btn_parent::dismiss);
        return scp_mg_review_create_review_button();
    }
    report_review();
    perform_event(std::exchange(b_review, {}), btn_parent::dismiss);
    scp_mg_review_create_exit_review_button(screen_centre.x, y + review_back_below, review_layer(), toggle_review);
}

void gui_mg_5::show_cards_for_review(bool shown)
{
    const bool lift = shown && !std::exchange(moved_for_review, true);
    table_raised = shown ? review_lift : 0;
    for (const auto card : image_objects_list) {
        card->hide = !shown;
        card->can_click = shown;
        card->dont_enable_button = !shown;
        card->sequence_playing = false;
        card->show_image = true;
        card->button_collor = btn_image_object::plain;
        card->image_alpha_2 = card->image_alpha_3 = 1;
        if (lift) card->y -= review_lift;
    }
}

} // namespace wb
