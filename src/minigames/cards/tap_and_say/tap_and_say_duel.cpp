#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/board/round_pacing.hpp"
#include "minigames/cards/tap_and_say/gui_mg_5.hpp"
#include "multiplayer/enemy_player.hpp"
#include "player/_player.hpp"
#include "runtime/random.hpp"
#include "town/town.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace wb {

namespace {

constexpr int first_pick_earliest = 6; // Seconds after the first round starts.
constexpr int next_pick_earliest = 5;
constexpr int next_pick_latest = 15;
constexpr Seconds arrow_fade = 0.4s;
constexpr double clock_after_a_finish = 16;
constexpr std::string_view too_slow = "Too slow!";

constexpr Seconds host_deals_after = 1s;
constexpr Seconds live_start_after = 2.1s; // The round banner's time, as both sides start after it.
constexpr Seconds game_end_after = 2s;
constexpr double clock_after_a_live_finish = 15;

/// How the recogniser hands back a right answer: in lower case and without punctuation.
std::string as_heard(const std::string& word)
{
    std::string heard;
    for (const char letter : word)
        if (!std::ispunct(static_cast<unsigned char>(letter)))
            heard += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return heard;
}

} // namespace

void gui_mg_5::on_destroy()
{
    bot_pick.cancel();
    if (mode == duel) {
        destroy_all<enemy_player>();
        if (const auto town = first<_town>()) town->clear_after_duel(!reset_rematch_mode);
    }
    Super::on_destroy();
}

bool gui_mg_5::against_bot() const
{
    return mode == duel && enemy && enemy->is_bot();
}

int gui_mg_5::right_answers() const
{
    return static_cast<int>(std::ranges::count(users_answers_booleans, 1));
}

void gui_mg_5::schedule_bot_pick(Seconds wait)
{
    bot_pick.cancel();
    bot_pick = after(wait, [this] {
        if (!enemy || gameplay_state != playing) return;
        // The bot needs no choices to press: it only chooses whether its pick is right.
        enemy->_interactable = {{.right = true}, {.right = false}};
        enemy->user_event(enemy_player::refresh_choices);
        enemy->user_event(enemy_player::pick);
    });
}

void gui_mg_5::start_bot_picks()
{
    schedule_bot_pick(first_round_after + Seconds(random_int(first_pick_earliest, first_pick_earliest + 3 + iRound)));
}

void gui_mg_5::duel_opponent_pick(const OpponentPick& pick)
{
    if (!against_bot() || gameplay_state != playing || bot_done) return;
    std::vector<Ref<btn_image_object>> left;
    for (const auto card : image_objects_list)
        if (std::ranges::count(bot_picked, card) == 0) left.push_back(card);
    if (left.empty()) return;
    const auto card = random_item(left);
    bot_picked.push_back(card);
    if (pick.right) e_score += points_per_round;
    card->tween(card->orange_arrow_alpha).from(0).to(1).over(arrow_fade);
    enemys_answers.push_back(card->word);
    enemys_answers_booleans.push_back(pick.right ? 1 : 0);
    if (std::ssize(bot_picked) < card_count)
        return schedule_bot_pick(Seconds(random_int(next_pick_earliest, next_pick_latest)));
    if (!user_done) {
        // The bot finished first: its bonus, and the learner has sixteen seconds left, however many there were.
        e_score += points_per_round;
        iTime = clock_after_a_finish;
        start_count_down = true;
    }
    bot_done = true;
}

void gui_mg_5::learner_finished()
{
    if (user_done) return;
    user_done = true;
    const bool first = std::ssize(enemys_answers) < card_count;
    if (first) p_score += points_per_round;
    if (against_live()) {
        finish_bonus = first;
        elapse_time = false;
        after(game_end_after, [this] { send_game_end(); });
    } else if (first) {
        iTime = clock_after_a_finish;
        elapse_time = true;
    }
    for (const auto card : image_objects_list) card->can_click = false;
    destroy_instance(tap_card);
    tap_card = widgets.add(create<obj_tap_card>(screen_centre, depth - 10));
    tap_card->text = localizedString("cards_waiting_for_opponent");
    tap_card->stays = true;
    tap_card->stop_tweens(tap_card->image_alpha);
    tap_card->image_alpha = 1;
}

void gui_mg_5::tick_clock()
{
    if (!start_count_down) return;
    const int second = static_cast<int>(std::ceil(iTime));
    if (second != last_tick && last_tick != -1) fxPlay(snd::tick);
    last_tick = second;
}

void gui_mg_5::end_duel_play()
{
    bot_pick.cancel();
    while (std::ssize(enemys_answers) < card_count) {
        enemys_answers.emplace_back(too_slow);
        enemys_answers_booleans.push_back(0);
    }
}

void gui_mg_5::duel_matched()
{
    if (mode != duel || gameplay_state != mode_taken) return;
    move_to_next_state();
    show_opponent();
    if (is_host) event_after(host_deals_after, advance);
}

void gui_mg_5::duel_records(const nlohmann::json& own, const nlohmann::json& opponent)
{
    if (mode != duel || gameplay_state > playing) return;
    // The host's cards are the sign of the match when its confirmation was replaced before this side read it.
    if (gameplay_state == mode_taken && record_kind(opponent) == "cards_sequence") {
        is_host = false;
        move_to_next_state();
        show_opponent();
    }
    const auto steps = exchange.take(own, opponent, is_host);
    if (steps.refused_deal) return refuse_deal();
    if (steps.deal && gameplay_state == passing) {
        if (!take_dealt_words(*steps.deal)) return refuse_deal();
        return user_event(advance);
    }
    if (steps.start_play) {
        live_play_started = true;
        event_after(live_start_after, start_round);
    }
    if (steps.opponent_answers) take_opponent_answers(*steps.opponent_answers);
    if (steps.opponent_finished && iTime > clock_after_a_live_finish) {
        iTime = clock_after_a_live_finish;
        start_count_down = true;
    }
    if (steps.write) send_session_record(*steps.write);
    if (steps.end_game) return end_live_duel();
    // A finish that the session lost is written again.
    if (sent_game_end && record_kind(own) != "game_end") send_game_end();
}

void gui_mg_5::take_opponent_answers(const TapAndSayAnswers& answers)
{
    enemys_answers = answers.answers;
    enemys_answers_booleans = answers.answers_bools;
    for (std::size_t index = 0; index < enemys_answers.size(); ++index) {
        const auto named = std::ranges::find_if(image_objects_list, [&](const auto& card) {
            return card->word == enemys_answers[index] || as_heard(card->word) == as_heard(enemys_answers[index]);
        });
        // A right answer must name one of the cards: the opponent cannot score with words of its own.
        if (named == image_objects_list.end()) {
            enemys_answers_booleans[index] = 0;
            continue;
        }
        if ((*named)->orange_arrow_alpha <= 0)
            (*named)->tween((*named)->orange_arrow_alpha).from(0).to(1).over(arrow_fade);
    }
    e_score = points_per_round * (std::ranges::count(enemys_answers_booleans, 1) + (answers.finish_bonus ? 1 : 0));
}

void gui_mg_5::send_game_end()
{
    sent_game_end = true;
    send_session_record(TapAndSayExchange::game_end(users_answers, users_answers_booleans, finish_bonus));
}

void gui_mg_5::end_live_duel()
{
    elapse_time = false;
    card_opened = false;
    listening_limit.cancel();
    stt_stop_collecting();
    // Both sides fill both records alike, so that the two results show the same columns.
    while (std::ssize(users_answers) < card_count) {
        users_answers.emplace_back(too_slow);
        users_answers_booleans.push_back(0);
    }
    end_duel_play();
    for (const auto card : image_objects_list) card->can_click = false;
    user_event(advance);
}

void gui_mg_5::write_deal(const std::vector<CardWord>& in_slot_order)
{
    if (!is_host) return send_session_record(TapAndSayExchange::round_ready());
    dealt = in_slot_order;
    std::vector<int> question_ids;
    for (const CardWord& entry : in_slot_order) question_ids.push_back(entry.question_id);
    send_session_record(TapAndSayExchange::cards_sequence(question_ids, s_category_name_for_draw, the<_player>().iUID));
}

void gui_mg_5::bot_takes_over()
{
    if (gameplay_state != playing || !against_bot()) return;
    e_leaderboard_score = "Offline";
    if (sent_game_end) {
        // This side had finished: the duel ends as it stands, the opponent's missing cards too slow.
        return close_play();
    }
    if (!live_play_started) {
        live_play_started = true;
        event_after(first_round_after, start_round);
        return start_bot_picks();
    }
    // The bot goes on with the cards that the opponent has not answered.
    bot_picked.clear();
    for (const auto card : image_objects_list)
        if (std::ranges::count(enemys_answers, card->word) > 0) bot_picked.push_back(card);
    schedule_bot_pick(Seconds(random_int(next_pick_earliest, next_pick_latest)));
}

} // namespace wb
