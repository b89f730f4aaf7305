/*
 * Takes the picture belt through a duel, from the search to the result, against a live opponent or
 * a bot. The lengths of `user_picked` and `enemy_picked` against `curr_round` tell who has
 * answered, so a turn must add exactly one entry to its list and one to the matching verdicts.
 * Against a bot the code here ends the round itself; against a live opponent it sends this side's
 * answer and waits for ConveyorDuel to call both_ready. Two timers feed the seconds shown under
 * the players' cards.
 */
#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "core/text.hpp"
#include "minigames/framework/stars.hpp"
#include "minigames/sentences/conveyor/conveyor_buttons.hpp"
#include "minigames/sentences/conveyor/gui_mg_8.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/fwd.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "server/telemetry/analytics.hpp"

#include <fmt/format.h>

#include <cmath>

namespace wb {

namespace {

constexpr Seconds bot_start_after = 1.5s;
constexpr Seconds bot_round_end_after = 2s;
constexpr double bot_think_earliest = 6;
constexpr double bot_think_bound_low = 8;
constexpr double bot_think_bound_high = 12;
constexpr std::string_view bot_wrong = "Wrong!";

} // namespace

void gui_mg_8::start_search()
{
    Analytics_SendEvent(fmt::format("MG8MPEnter_{}", granular));
    phase = Phase::searching;
    search_for_opponent(widgets, elements_layer() - 1, OpponentObject::fresh, !opens_as_duel());
}

/// The learner gave up waiting. A challenge or a rematch looks again at once; otherwise the choice comes back.
void gui_mg_8::stop_search()
{
    if (!end_search()) return;
    mode = 0;
    if (opens_as_duel()) return take_mode(duel_mode);
    show_mode_choice();
}

void gui_mg_8::show_match()
{
    sentence_duel::show_match();
    phase = Phase::waiting;
}

void gui_mg_8::duel_bot_ready()
{
    if (!is_duel() || !enemy) return;
    if (!searching && phase != Phase::searching) {
        // The link gave up mid-duel: the bot takes the opponent's place where the duel stands, under its own name.
        opponent = face_of(*enemy);
        duel.reset();
        // What is left to do depends on how far the duel got. In round 3, with two opponent
        // answers, the bot starts thinking; with three from each side the round is closed here, as
        // no ready pair will come; with three against this player's two, the player's turn simply
        // goes on.
        if (first_round) return begin_rounds();
        if (phase != Phase::round || round_ended) return;
        if (std::ssize(enemy_picked) < curr_round) return start_duel_round();
        if (std::ssize(user_picked) >= curr_round) scp_mg8_next_round();
        return;
    }
    is_host = true;
    duel.reset();
    show_match();
    // In a live duel both_ready clears this, but only the exchange calls it, and that was dropped
    // above.
    first_round = false;
    after(bot_start_after, [this] { begin_rounds(); });
}

void gui_mg_8::duel_confirmed(bool host)
{
    is_host = host;
    show_match();
    if (host) write_host_rounds();
}

void gui_mg_8::write_host_rounds()
{
    // The first position goes out twice, alone and at the head of `indexes`, because the receiver
    // reads round 1 from the single field. The lists filled below keep the served order that the
    // positions point into.
    ConveyorHostRounds hand_over{.s_category_name_for_draw = s_category_name_for_draw,
                                 .question_index_on_sprite_list = round_positions.front(),
                                 .indexes = round_positions};
    for (const PictureWord& each : served) {
        hand_over.sprite_locations.push_back(each.location);
        hand_over.question_ids.push_back(each.question_id);
        hand_over.words.push_back(each.word);
    }
    duel->send_host_rounds(hand_over);
}

bool gui_mg_8::take_host_rounds(const ConveyorHostRounds& hand_over)
{
    // What is shown and heard comes from this side's own content, found by the host's question ids.
    std::vector<PictureWord> hosted;
    for (int id : hand_over.ids_in_round_order()) {
        auto picture = read_picture_word(id);
        // The pictures gather in a separate list, so an id that can't be read here leaves `rounds`
        // untouched.
        if (!picture) return false;
        picture->word = with_blanks(picture->word);
        hosted.push_back(std::move(*picture));
    }
    rounds = std::move(hosted);
    const std::string category =
        scp_mg_analytics_question_recycler_get_category_name_by_question_id(rounds.front().question_id);
    const std::string name = replace_all(scp_get_human_friendly_category_name(category), "_", " ");
    if (!name.empty()) s_category_name_for_draw = name;
    duel->send_round_ready();
    return true;
}

void gui_mg_8::both_ready()
{
    if (std::exchange(first_round, false)) return begin_rounds();
    scp_mg8_next_round();
}

/// The bot thinks from a random moment of the round on; a live opponent's answer comes when it comes.
void gui_mg_8::start_duel_round()
{
    // Emptying the handles keeps update_duel_clocks from counting these timers again, and -5 hides
    // both plates.
    scp_dismiss_timer_by_guid(std::exchange(respond_timer, {}));
    scp_dismiss_timer_by_guid(std::exchange(opponents_timer, {}));
    respond_time_draw = opponents_time_draw = -5;
    if (!enemy || !enemy->is_bot()) return;
    // A right answer can end the round while the bot still thinks; left running, that thought
    // could answer for the next picture.
    bot_think.cancel();
    // The latest moment is drawn first: a bound of 8 leaves 6 to 8 seconds, a bound of 12 leaves 6
    // to 12, so early answers come up more often than late ones.
    const double bound = random_real(bot_think_bound_low, bot_think_bound_high);
    bot_think = after(Seconds(random_real(bot_think_earliest, bound)), [this] {
        if (enemy) enemy->user_event(enemy_player::think);
    });
}

void gui_mg_8::duel_opponent_pick(const OpponentPick& pick)
{
    if (enemy && enemy->is_bot()) take_bot_answer(pick.right);
}

void gui_mg_8::take_bot_answer(bool right)
{
    if (has_ended || phase != Phase::round) return;
    if (!enemy || std::ssize(enemy_picked) >= curr_round)
        return log_debug("conveyor duel: the bot's answer came for a round that has one");
    if (right) {
        e_score += score_step;
        fxPlay(snd::correct);
        enemy_picked.push_back(current().word);
        enemy_correct.push_back(1);
        // draw_letter_row shows letters only when `hints_used` is above zero, so the count rises
        // along with the text to reveal the word.
        input_txt = word();
        ++hints_used;
        if (std::ssize(user_picked) < curr_round) give_up_turn();
    } else {
        enemy_picked.emplace_back(bot_wrong);
        enemy_correct.push_back(0);
    }
    // The window opens only after a wrong answer. After a right one in round 2, give_up_turn has
    // raised this player's one entry to two, and the test fails.
    if (std::ssize(user_picked) < curr_round)
        respond_timer = scp_register_timer(respond_time, self(), answer_window_ended);
    scp_dismiss_timer_by_guid(std::exchange(opponents_timer, {}));
    opponents_time_draw = -5;
    if (std::ssize(user_picked) >= curr_round) after(bot_round_end_after, [this] { scp_mg8_next_round(); });
}

/// After the solo game's judging, the duel's own consequences of this player's answer.
void gui_mg_8::judge_in_duel(bool is_right, const std::string& heard)
{
    scp_dismiss_timer_by_guid(std::exchange(respond_timer, {}));
    respond_time_draw = -5;
    b_mic->can_click = false;
    const bool opponent_answered = std::ssize(enemy_picked) >= curr_round;
    // Against a bot a right answer closes the round at once, so no window opens. This timer raises
    // no event: when it runs out, the round goes on waiting.
    if (!opponent_answered && (!is_right || against_live_opponent()))
        opponents_timer = scp_register_timer(opponents_time, self(), no_event);
    if (against_live_opponent()) return duel->send_picked_answer(is_right, heard);
    if (is_right && !opponent_answered) {
        enemy_picked.emplace_back(timed_out);
        enemy_correct.push_back(0);
    }
    // After a wrong answer with the bot still thinking, nothing happens here; take_bot_answer ends
    // the round later.
    if (std::ssize(enemy_picked) >= curr_round) scp_mg8_next_round();
}

/// The answer window after the opponent's wrong answer ran out.
void gui_mg_8::time_out_answer_window()
{
    if (std::ssize(user_picked) < curr_round) give_up_turn();
    scp_dismiss_timer_by_guid(std::exchange(respond_timer, {}));
    respond_time_draw = -5;
    if (against_live_opponent()) return duel->send_picked_answer(false, std::string(timed_out));
    scp_mg8_next_round();
}

/// This player's turn of the round is over unanswered: "Timed out!" is recorded but not judged.
void gui_mg_8::give_up_turn()
{
    user_picked.emplace_back(timed_out);
    user_correct.push_back(0);
    // A negative value means the clock still runs; setting it freezes the seconds that draw_top
    // shows.
    if (time_when_answered < 0) time_when_answered = reveal_cd;
    if (is_collect) stt_stop_collecting();
    is_collect = false;
    b_mic->can_click = false;
    hints_clickable = false;
    for (const auto& hint : hints) hint->lock();
}

void gui_mg_8::take_opponent_answer(const std::string& picked, bool correct)
{
    enemy_picked.push_back(picked);
    enemy_correct.push_back(correct ? 1 : 0);
    if (correct) {
        e_score += score_step;
        input_txt = word();
        hints_used = std::max(hints_used, 1);
        if (std::ssize(user_picked) < curr_round) {
            give_up_turn();
            // The exchange needs an answer from both sides before the round can close, even when
            // the opponent's was right. ConveyorDuel has already marked that one as received, so
            // this record acknowledges it.
            duel->send_picked_answer(false, std::string(timed_out));
        }
    }
    if (std::ssize(user_picked) < curr_round)
        respond_timer = scp_register_timer(respond_time, self(), answer_window_ended);
    scp_dismiss_timer_by_guid(std::exchange(opponents_timer, {}));
    opponents_time_draw = -5;
}

void gui_mg_8::update_duel_clocks()
{
    const auto seconds = [](const TimerGuid& timer) {
        if (timer.empty() || !scp_timer_exists(timer)) return -5;
        // Rounded up, so 3.2 seconds left read as 4, and 0 appears only at the end.
        return std::max(0, static_cast<int>(std::ceil(scp_timer_get_current_time_left(timer).count())));
    };
    respond_time_draw = seconds(respond_timer);
    // The end of this timer starts nothing, so the plate stays at 0 until the opponent's answer
    // empties the handle. The other plate disappears as soon as its timer is gone.
    if (!opponents_timer.empty()) opponents_time_draw = seconds(opponents_timer) == -5 ? 0 : seconds(opponents_timer);
}

void gui_mg_8::show_duel_results()
{
    phase = Phase::results;
    stt_close();
    perform_event(std::exchange(b_mic, {}), btn_parent::dismiss);
    for (auto& hint : hints) perform_event(std::exchange(hint, {}), btn_parent::dismiss);
    // The emotes go with the game's end, before the result comes over the board.
    destroy_all<obj_emoji_container>();
    stars_won = scp_mg_reward_star(mg_index, r_passed);
    // Only the learner's stars are handed over: the opponent's row of card places stays empty, as the opponent's
    // cards are dealt on the other side.
    DuelResult result =
        duel_result({.score = static_cast<double>(p_score),
                     .stars = stars_won,
                     .answers = user_picked,
                     .answers_correct = user_correct},
                    {.score = static_cast<double>(e_score), .answers = enemy_picked, .answers_correct = enemy_correct});
    end_rematch_mode();
    // A win takes more points than the opponent has: 150 against 150 is handed over as not won.
    end_game({.stars_won = stars_won,
              .iCorrect = r_passed,
              .iWrong = r_missed,
              .p_score = static_cast<double>(p_score),
              .total_round = max_round,
              .iRounds = max_round,
              .details = std::move(result)},
             {.cards_after = open_time * 3.8, .mode = "MP", .duel = true, .won_duel = p_score > e_score});
}

} // namespace wb
