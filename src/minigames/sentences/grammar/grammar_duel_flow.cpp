/*
 * Runs the two-player side of the grammar game: finding an opponent, starting rounds in step,
 * taking the opponent's answers and building the result. A step that needs both sides parks itself
 * with hold_at, and resume carries it out once both_ready has come, whichever of the two arrives
 * first. Player and opponent answer independently, setting p_select and e_select, and
 * settle_question moves on when both are set. Against a bot, fixed delays take the place of that
 * waiting.
 */
#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "core/timers.hpp"
#include "minigames/sentences/grammar/btn_choice_box.hpp"
#include "minigames/sentences/grammar/gui_mg_7.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/fwd.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "server/telemetry/analytics.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {

namespace {

constexpr Seconds bot_start_after = 1.8s;
constexpr Seconds bot_next_after = 1s;
constexpr Seconds search_reset_after = 0.5s;
constexpr Seconds duel_cards_after = 9s;
constexpr std::string_view timed_out = "Timed out!";

/// 201 to 250 points give 5 stars, 151 to 200 give 4, and so on down to 0 for no points.
int duel_stars(int points)
{
    // The integer division counts whole fifties missing from 250: 120 points miss 130, which is 2
    // fifties, so 3 stars. At 0 points all 5 are lost.
    return std::clamp(5 - (grammar::max_score - points) / 50, 0, 5);
}

} // namespace

void gui_mg_7::begin_duel()
{
    Analytics_SendEvent(fmt::format("MG7MPEnter_{}", granular));
    Analytics_SendEvent("ShowMG7MP", as_screen_view);
    phase = Phase::searching;
    search_for_opponent(widgets, buttons_layer(), OpponentObject::as_it_is);
}

/// The learner gave up waiting: the link logs out with the opponent, and the choice comes back.
void gui_mg_7::stop_search()
{
    if (!end_search()) return;
    // take_mode refuses a choice while mode is not 0, so mode has to be cleared before the buttons
    // return.
    after(search_reset_after, [this] {
        mode = 0;
        show_mode_choice();
    });
}

void gui_mg_7::duel_bot_ready()
{
    if (!is_duel() || !enemy) return;
    if (phase != Phase::searching) {
        // The link gave up mid-duel: the bot takes the opponent's place where the duel stands, under its own name.
        opponent = face_of(*enemy);
        duel.reset();
        // The choices were opened while the opponent was still live, so the bot has to be given
        // them now. Before timer_stat is set, ask_question's own timer will do it.
        if (phase == Phase::question && timer_stat && !e_select) hand_choices_to_opponent();
        // No pair of "round_ready" records will come any more, so the step parked in hold is run
        // from here on a delay.
        if (hold == Hold::after_answers) after(bot_next_after, [this] { after_answers(); });
        if (hold == Hold::round_start) {
            // An empty q_passed means a guest still waiting for the host's round; it takes the
            // round from its own records. A host has already loaded its question and keeps it.
            if (q_passed.empty()) load_question(0);
            after(bot_start_after, [this] { start_round(); });
        }
        hold = Hold::none;
        return;
    }
    is_host = true;
    duel.reset();
    load_question(0);
    show_match();
    after(bot_start_after, [this] { start_round(); });
}

void gui_mg_7::duel_confirmed(bool host)
{
    is_host = host;
    // The host must load before it writes, since the record names the question on screen. A guest
    // has nothing to load until take_host_round.
    if (host) {
        load_question(0);
        write_host_round();
    }
    show_match();
    hold_at(Hold::round_start);
}

void gui_mg_7::write_host_round()
{
    const Record& record = records[std::min<std::size_t>(curr_round - 1, records.size() - 1)];
    GrammarHostRound round{.s_category_name_for_draw = s_category_name_for_draw,
                           .s_category_meta_file =
                               scp_mg_analytics_question_recycler_get_category_name_by_question_id(record.question_id),
                           .record_id = curr_round - 1};
    for (const Record& each : records) round.questions_list.push_back(each.question_id);
    // The question on screen first, then those still waiting: numbered from 1.
    round.q_passed.push_back(shown_number + 1);
    // With a shuffled order of 2, 0, 3, 1, load_question has already taken 2 into shown_number,
    // and the record carries 3, 1, 4, 2.
    for (int number : q_passed) round.q_passed.push_back(number + 1);
    duel->send_host_round(round);
}

bool gui_mg_7::take_host_round(const GrammarHostRound& round)
{
    // Everything shown comes from this side's own content, found by the host's question ids.
    std::vector<int> held;
    for (const Record& record : records) held.push_back(record.question_id);
    // The order counts as well as the ids, because entry curr_round - 1 is the one played in a
    // round.
    if (held != round.questions_list) {
        std::vector<Record> hosted;
        for (int id : round.questions_list) {
            auto record = read_record(id);
            // Leaving here keeps the records untouched: the hosted ones replace them only when
            // every id could be read.
            if (!record) return false;
            hosted.push_back(std::move(*record));
        }
        records = std::move(hosted);
    }
    const std::string category =
        scp_mg_analytics_question_recycler_get_category_name_by_question_id(records.front().question_id);
    if (!category.empty()) s_category_name_for_draw = scp_get_human_friendly_category_name(category);
    q_passed.clear();
    for (int number : round.q_passed) q_passed.push_back(number - 1);
    // This takes the first number off q_passed, so it must precede send_round_ready, whose record
    // names the question by how many are still waiting.
    show_next_question();
    duel->send_round_ready();
    return true;
}

void gui_mg_7::both_ready()
{
    // Kept as a flag because the pair may be seen before this side has reached its hold.
    round_may_start = true;
    resume();
}

void gui_mg_7::hold_at(Hold step)
{
    hold = step;
    resume();
}

void gui_mg_7::resume()
{
    if (hold == Hold::none || !round_may_start) return;
    // The permission is used up by one step; left set, it would let the next hold pass without a
    // new pair.
    round_may_start = false;
    const Hold step = std::exchange(hold, Hold::none);
    if (step == Hold::round_start) return after(bot_start_after, [this] { start_round(); }), void();
    after_answers();
}

GrammarQuestionAt gui_mg_7::question_on_screen() const
{
    // The count is 3 on a round's first question and 0 on its bonus question. It is also 0 for a
    // guest that has entered a new round but not yet received the host's record.
    return {.round = curr_round, .waiting = static_cast<int>(q_passed.size())};
}

std::optional<GrammarOwnAnswer> gui_mg_7::own_answer() const
{
    if (!p_select || previous_answer < 0) return std::nullopt;
    return GrammarOwnAnswer{.right = previous_answer == 1, .picked = previous_picked, .score = p_score};
}

void gui_mg_7::take_opponent_answer(const std::string& text, int claimed_score)
{
    // Stored first, since the answer can arrive before this side's choices are open;
    // hand_choices_to_opponent tries it again then.
    waiting_opponent_answer = {text, claimed_score};
    apply_opponent_answer();
}

/// The bot's thinking starts on the choices as they are now; a live opponent's answer may already be here.
void gui_mg_7::hand_choices_to_opponent()
{
    if (!enemy) return;
    enemy->_interactable.clear();
    // An empty slot still gets an entry, so the list keeps the same positions as buttons.
    for (const auto& button : buttons)
        enemy->_interactable.push_back(
            {.text = button ? button->text : std::string(), .right = button && button->answer});
    enemy->user_event(enemy_player::think);
    apply_opponent_answer();
}

void gui_mg_7::apply_opponent_answer()
{
    if (!waiting_opponent_answer || phase != Phase::question || !timer_stat || e_select) return;
    const auto [text, claimed] = *std::exchange(waiting_opponent_answer, std::nullopt);
    const int before = e_score;
    // The opponent's choices were shuffled separately, so its pick is matched by text and not by
    // position. Whether it is right is judged by this side's button.
    const auto button = std::ranges::find_if(buttons, [&](const auto& each) { return each && each->text == text; });
    const bool right = button != buttons.end() && (*button)->answer;
    if (button != buttons.end())
        (*button)->press_for_opponent();
    else
        take_opponent_pick(text.empty() ? std::string(timed_out) : text, false);
    // A live opponent's points are those its record claims, as far as its answer can have earned them.
    const int most = right ? grammar::answer_points(grammar::timer_round, is_bonus_round) : 0;
    // With 50 points before and a right ordinary answer, the claim is held between 50 and 75: 71
    // stands, 200 becomes 75. After a wrong answer the range is 50 to 50.
    e_score = std::clamp(claimed, before, before + most);
}

void gui_mg_7::duel_opponent_pick(const OpponentPick& pick)
{
    if (phase != Phase::question || e_select) return;
    if (pick.index >= 0 && pick.index < std::ssize(buttons) && buttons[pick.index])
        return buttons[pick.index]->press_for_opponent();
    take_opponent_pick(std::string(timed_out), false);
}

bool gui_mg_7::take_opponent_pick(std::string text, bool is_right)
{
    if (!is_duel() || phase != Phase::question || e_select) return false;
    e_select = true;
    // Uses asked, not curr_question: if the player answered first, score_pick has already raised
    // curr_question to the next slot.
    e_word[asked] = std::move(text);
    e_iscorrect[asked] = is_right ? 1 : 0;
    if (is_right) {
        play_varied(snd::correct, 0.2);
        // A live opponent's score is set by apply_opponent_answer from its record, so adding
        // points here as well would count on this side's clock.
        if (!against_live_opponent()) e_score += grammar::answer_points(curr_timer, is_bonus_round);
    }
    settle_question();
    return true;
}

/// The player let the time run out: a wrong choice is given in the player's name, without a hand on it.
void gui_mg_7::duel_time_out()
{
    if (phase != Phase::question || p_select) return;
    std::vector<Ref<btn_choice_box>> wrong;
    for (const auto& button : buttons)
        if (button && !button->answer && button->text != "?") wrong.push_back(button);
    shuffle(wrong);
    p_select = true;
    // score_pick sends this text to a live opponent, so a real choice is named; the "Not Picked"
    // text is used only when no wrong button is found.
    picked = wrong.empty() ? std::string(grammar::not_picked) : wrong.front()->text;
    last_right = false;
    for (const auto& button : buttons)
        if (button) button->picked = true;
    tween(time_up_alpha).from(1).to(0).delay(1.8s).over(0.5s);
    after(1.3s, [] { fxPlay(snd::mg_time_up); });
    score_pick();
}

void gui_mg_7::settle_question()
{
    // Called after either side's answer; the first call returns here and the second one settles.
    if (!p_select || !e_select) return;
    timer_stat = false;
    cancel_group(countdown_group);
    // Both scores that depend on the clock have been added by their callers before this reset.
    curr_timer = grammar::timer_round;
    if (!against_live_opponent()) return after(bot_next_after, [this] { after_answers(); }), void();
    // Clears round_ready_set, which may still stand from the round's start; otherwise the pair
    // that ends this question would be ignored.
    duel->answers_shown();
    hold_at(Hold::after_answers);
}

void gui_mg_7::after_answers()
{
    clear_question();
    after(1s, [this] { next_step(); });
}

void gui_mg_7::show_duel_results()
{
    phase = Phase::results;
    is_bonus_round = false;
    star_won = duel_stars(p_score);
    e_star_won = duel_stars(e_score);
    DuelResult result = duel_result(
        {.score = static_cast<double>(p_score), .stars = star_won, .answers = l_word, .answers_correct = l_iscorrect},
        {.score = static_cast<double>(e_score),
         .stars = e_star_won,
         .answers = e_word,
         .answers_correct = e_iscorrect});
    end_rematch_mode();
    // Equal scores do not count as a won duel, because won_duel asks for strictly more points.
    end_game({.stars_won = std::min(star_won, 5),
              .iCorrect = iCorrect,
              .iWrong = iWrong,
              .p_score = static_cast<double>(p_score),
              .details = std::move(result)},
             {.cards_after = duel_cards_after, .mode = "MP", .duel = true, .won_duel = p_score > e_score});
    Analytics_SendEvent(fmt::format("MG7Complete_{}", granular));
}

} // namespace wb
