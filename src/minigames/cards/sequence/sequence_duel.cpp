#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/board/round_pacing.hpp"
#include "minigames/cards/sequence/gui_mg_4.hpp"
#include "multiplayer/enemy_player.hpp"
#include "player/_player.hpp"
#include "runtime/random.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/town.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/effects/overlays.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace wb {

namespace {

constexpr Seconds banner_after = 0.5s;
constexpr Seconds arrow_fade = 0.3s;
constexpr Seconds host_deals_after = 1s;
constexpr std::string_view too_slow = "Too slow!";
constexpr std::string_view timed_out = "Timed out!";

} // namespace

void gui_mg_4::on_destroy()
{
    bot_pick.cancel();
    if (mode == duel) {
        destroy_all<enemy_player>();
        if (const auto town = first<_town>()) town->clear_after_duel(!reset_rematch_mode);
    }
    Super::on_destroy();
}

bool gui_mg_4::against_bot() const
{
    return mode == duel && enemy && enemy->is_bot();
}

void gui_mg_4::on_playback_end()
{
    if (against_live() && user_picked) {
        // The opponent took the round during the playback.
        elapse_time = false;
        lock_cards();
    }
    if (!against_bot()) return;
    user_picked = enemy_picked = false;
    schedule_bot_pick();
}

void gui_mg_4::schedule_bot_pick()
{
    // The bot thinks a whole number of seconds, longer as the sequence grows.
    bot_pick.cancel();
    bot_pick = after(Seconds(random_int(2 + iRound, 6 + iRound)), [this] {
        if (!enemy || gameplay_state != playing) return;
        enemy->_interactable = {{.right = true}, {.right = false}};
        enemy->user_event(enemy_player::refresh_choices);
        enemy->user_event(enemy_player::pick);
    });
}

void gui_mg_4::duel_opponent_pick(const OpponentPick& pick)
{
    if (!against_bot() || gameplay_state != playing || enemy_picked) return;
    d_enemy_sequence_list = d_sequence_list;
    if (!pick.right) shuffle(d_enemy_sequence_list);
    enemy_picked = true;
    e_images_to_mark.clear();
    if (std::ssize(enemys_rows) < iRound) enemys_rows.resize(iRound);
    bool right = true;
    for (int place = 0; place < iRound; ++place) {
        const auto card = image_objects_list[d_enemy_sequence_list[place]];
        e_images_to_mark.push_back(card);
        enemys_rows[iRound - 1].push_back(card->word);
        if (d_enemy_sequence_list[place] != d_sequence_list[place]) {
            right = false;
            break;
        }
    }
    const bool has_entry = std::ssize(enemys_answers_booleans) >= iRound;
    if (!has_entry) enemys_answers_booleans.push_back(right ? 1 : 0);
    if (right) {
        if (std::ssize(users_answers_booleans) < iRound) users_answers_booleans.push_back(0);
        lock_cards();
        destroy_all<obj_hand_animation>();
        if (!has_entry) e_score += points_per_round;
        mark_opponent_cards(true);
        elapse_time = false;
        Analytics_SendEvent(fmt::format("MG4RoundPassed_{}", granular));
        if (iRound >= iRounds) {
            perform_event(std::exchange(quit_button, {}), btn_parent::dismiss);
            perform_event<p_gui_user_confirm>(open_or_close);
        } else {
            d_player_sequence_list.clear();
        }
        return start_duel_banner(false);
    }
    // The learner may still get it right, unless she has already failed the round.
    if (!user_picked) return;
    mark_opponent_cards(false);
    elapse_time = false;
    start_duel_banner(false);
}

void gui_mg_4::mark_opponent_cards(bool right)
{
    for (const auto card : e_images_to_mark) {
        card->tween(card->orange_arrow_alpha).from(0).to(1).over(arrow_fade);
        card->button_collor = right ? btn_image_object::right : btn_image_object::wrong;
    }
}

void gui_mg_4::fail_duel_round()
{
    note_first_failure();
    if (std::ssize(users_answers_booleans) < iRound) users_answers_booleans.push_back(0);
    user_picked = true;
    d_player_sequence_list.clear();
    lock_cards();
    if (against_live()) return send_live_answer(false);
    // The round goes on until the bot has answered too; then both see how it went.
    if (enemy_picked) {
        mark_opponent_cards(std::ssize(enemys_answers_booleans) >= iRound && enemys_answers_booleans[iRound - 1] == 1);
        start_duel_banner(false);
    }
}

void gui_mg_4::win_duel_round()
{
    if (std::ssize(users_answers_booleans) < iRound) {
        users_answers_booleans.push_back(1);
        p_score += points_per_round;
    }
    ++iCorrect;
    report_round(true);
    user_picked = true;
    if (against_live()) {
        lock_cards();
        return send_live_answer(true);
    }
    // The bot's answer of this round, should it come, is too late.
    if (enemy_picked) mark_opponent_cards(false);
    enemy_picked = true;
    if (std::ssize(enemys_answers_booleans) < iRound) enemys_answers_booleans.push_back(0);
    if (iRound >= iRounds) {
        waiting_for_animations = true;
        for (std::size_t place = 0; place < d_player_sequence_list.size(); ++place) {
            const auto card = d_player_sequence_list[place];
            if (card->question_id != -1 && std::ranges::count(wrong_questions_list, card) == 0)
                if (std::ranges::count(correct_ids_list, card->question_id) == 0)
                    correct_ids_list.push_back(card->question_id);
        }
        perform_event(std::exchange(quit_button, {}), btn_parent::dismiss);
        perform_event<p_gui_user_confirm>(open_or_close);
    } else {
        d_player_sequence_list.clear();
    }
    start_duel_banner(true);
}

void gui_mg_4::start_duel_banner(bool won)
{
    bot_pick.cancel();
    round_result->correct = won;
    round_result->next_ = true;
    after(banner_after, [this] {
        if (round_result) round_result->user_event(result_banner::start);
    });
}

void gui_mg_4::end_duel()
{
    bot_pick.cancel();
    hide_cards();
    for (const int question_id : correct_ids_list) scp_mg_analytics_question_recycler_answer_correct(question_id);
    for (const int question_id : wrong_ids_list) scp_mg_analytics_question_recycler_answer_wrong(question_id);
    DuelResult result = duel_result(users_answers, enemys_rows);
    result.player.answers_correct = users_answers_booleans;
    result.opponent.answers_correct = enemys_answers_booleans;
    end_game({.stars_won = result.player.stars,
              .iCorrect = iCorrect,
              .iWrong = iWrong,
              .p_score = p_score,
              .iRounds = iRounds,
              .details = result},
             {.cards_after = 9s, .mode = "MP", .duel = true, .won_duel = p_score > e_score});
}

void gui_mg_4::duel_matched()
{
    if (mode != duel || gameplay_state != mode_taken) return;
    move_to_next_state();
    show_opponent();
    round_may_start = false;
    if (is_host) event_after(host_deals_after, advance);
}

void gui_mg_4::write_deal()
{
    round_may_start = false;
    if (!is_host) return send_session_record(exchange.round_ready(std::nullopt));
    std::vector<int> question_ids;
    for (const CardWord& entry : dealt) question_ids.push_back(entry.question_id);
    send_session_record(
        SequenceExchange::cards_sequence(question_ids, s_category_name_for_draw, d_sequence_list, the<_player>().iUID));
}

void gui_mg_4::duel_records(const nlohmann::json& own, const nlohmann::json& opponent)
{
    if (mode != duel || gameplay_state > playing) return;
    // The host's cards are the sign of the match when its confirmation was replaced before this side read it.
    if (gameplay_state == mode_taken && record_kind(opponent) == "cards_sequence") {
        is_host = false;
        move_to_next_state();
        show_opponent();
    }
    const auto steps = exchange.take(own, opponent, {.round = iRound, .is_host = is_host});
    if (steps.refused_deal) return refuse_deal();
    if (steps.deal && gameplay_state == passing) {
        if (!take_dealt_words(steps.deal->question_ids)) return refuse_deal();
        d_sequence_list = steps.deal->order;
        return user_event(advance);
    }
    if (steps.start_play) round_may_start = true;
    if (steps.opponent_answer) take_live_answer(*steps.opponent_answer);
    if (steps.write) send_session_record(*steps.write);
    if (steps.end_round) end_live_round();
}

void gui_mg_4::take_live_answer(const SequenceAnswer& given)
{
    // A round counts as taken only with the round's words in their order: a claim without them scores nothing.
    SequenceAnswer answer = given;
    if (answer.right) {
        std::vector<std::string> expected;
        for (int place = 0; place < iRound && place < std::ssize(d_sequence_list); ++place)
            expected.push_back(image_objects_list[d_sequence_list[place]]->word);
        answer.right = answer.words == expected;
    }
    enemy_picked = true;
    if (std::ssize(enemys_rows) < iRound) enemys_rows.resize(iRound);
    enemys_rows[iRound - 1] = answer.words;
    if (std::ssize(enemys_answers_booleans) < iRound) enemys_answers_booleans.push_back(answer.right ? 1 : 0);
    e_images_to_mark.clear();
    for (const auto card : image_objects_list)
        if (std::ranges::count(answer.words, card->word) > 0) e_images_to_mark.push_back(card);
    mark_opponent_cards(answer.right);
    if (answer.right) {
        e_score += points_per_round;
        lock_cards();
        destroy_all<obj_hand_animation>();
        if (!user_picked) {
            // The opponent was quicker: this side's round is lost.
            elapse_time = false;
            temp_array_users_picks = {std::string(too_slow)};
            if (std::ssize(users_answers_booleans) < iRound) users_answers_booleans.push_back(0);
            user_picked = true;
            return send_live_answer(false);
        }
    }
    // Both have answered: the round ends at the next pair.
    if (user_picked && own_answer) {
        elapse_time = false;
        send_session_record(exchange.round_ready(own_answer));
    }
}

void gui_mg_4::send_live_answer(bool right)
{
    elapse_time = false;
    // The round's row is what the opponent gets, so that both results show the round alike: the taps, with "Timed
    // out!" after them when the clock ran out, or only "Too slow!" when the opponent took the round first.
    if (std::ssize(users_answers) < iRound) users_answers.resize(iRound);
    users_answers[iRound - 1] = temp_array_users_picks;
    own_answer = SequenceAnswer{.round = iRound, .right = right, .words = temp_array_users_picks};
    if (exchange.has_opponent_answer(iRound))
        send_session_record(exchange.round_ready(own_answer));
    else
        send_session_record(exchange.picked_answer(*own_answer));
}

void gui_mg_4::time_out_live()
{
    elapse_time = false;
    if (user_picked) return;
    temp_array_users_picks.emplace_back(timed_out);
    if (std::ssize(users_answers_booleans) < iRound) users_answers_booleans.push_back(0);
    note_first_failure();
    user_picked = true;
    lock_cards();
    send_live_answer(false);
}

void gui_mg_4::end_live_round()
{
    user_picked = enemy_picked = false;
    own_answer.reset();
    elapse_time = false;
    d_player_sequence_list.clear();
    start_duel_banner(std::ssize(users_answers_booleans) >= iRound && users_answers_booleans[iRound - 1] == 1);
}

void gui_mg_4::bot_takes_over()
{
    if (gameplay_state != playing || !against_bot()) return;
    e_leaderboard_score = "Offline";
    round_may_start = true;
    // Both had answered and waited for the pair: the round ends now. Otherwise the bot answers this round.
    const bool learner_took_it =
        std::ssize(users_answers_booleans) >= iRound && users_answers_booleans[iRound - 1] == 1;
    if (user_picked && (enemy_picked || learner_took_it)) {
        if (std::ssize(enemys_answers_booleans) < iRound) enemys_answers_booleans.push_back(0);
        return end_live_round();
    }
    if (!enemy_picked) schedule_bot_pick();
}

} // namespace wb
