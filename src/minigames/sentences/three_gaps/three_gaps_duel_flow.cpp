#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "core/text.hpp"
#include "core/timers.hpp"
#include "minigames/sentences/three_gaps/btn_choice.hpp"
#include "minigames/sentences/three_gaps/gui_mg_10.hpp"
#include "minigames/sentences/three_gaps/mg10_q_test.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/fwd.hpp"
#include "player/_player.hpp"
#include "runtime/random.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {

namespace {

constexpr Seconds bot_start_after = 1.8s;
constexpr Seconds first_sentence_after = 0.35s;
constexpr Seconds blank_ready_after = 1.2s;
constexpr Seconds think_after_blank = 1s;
constexpr Seconds settled_next_after = 0.9s;

/// Puts a gap's entry in its place of a result column; gives the change of its points, from -1 to 1.
int put_entry(std::vector<std::string>& answers, std::vector<int>& verdicts, std::size_t gap,
              const three_gaps::GapEntry& entry)
{
    const int before = gap < verdicts.size() ? verdicts[gap] : 0;
    if (answers.size() <= gap) answers.resize(gap + 1);
    if (verdicts.size() <= gap) verdicts.resize(gap + 1, 0);
    answers[gap] = entry.answer;
    verdicts[gap] = entry.right ? 1 : 0;
    return verdicts[gap] - before;
}

} // namespace

void gui_mg_10::start_search()
{
    Analytics_SendEvent(fmt::format("MG10MPEnter_{}", granular));
    search_for_opponent(widgets, elements_layer(), OpponentObject::fresh);
}

void gui_mg_10::stop_search()
{
    if (!end_search()) return;
    mode = 0;
    if (opens_as_duel()) return take_mode(duel_mode);
    show_mode_choice();
}

void gui_mg_10::duel_bot_ready()
{
    if (!is_duel() || !enemy) return;
    if (!searching) {
        // The link gave up mid-duel: the bot takes the opponent's place where the duel stands, under its own name.
        opponent = face_of(*enemy);
        duel.reset();
        if (!duel_started) return after(bot_start_after, [this] { start_duel(); }), void();
        if (blank_settled) return after_duel_blank();
        if (!e_select) hand_choices_to_opponent();
        return;
    }
    is_host = true;
    duel.reset();
    show_match();
    after(bot_start_after, [this] { start_duel(); });
}

void gui_mg_10::duel_confirmed(bool host)
{
    is_host = host;
    cur_round = 1;
    show_match();
    if (host)
        duel->send_host_sentences(word_records_text(scheduled_words_list), exists<_player>() ? the<_player>().iUID : 0);
}

bool gui_mg_10::take_host_sentences(const std::vector<int>& question_ids)
{
    // What is shown comes from this side's own content, found by the host's question ids.
    std::vector<Sentence> hosted;
    for (int id : question_ids) {
        auto sentence = read_sentence(id);
        if (!sentence) return false;
        hosted.push_back(std::move(*sentence));
    }
    sentences = std::move(hosted);
    const std::string category =
        scp_mg_analytics_question_recycler_get_category_name_by_question_id(sentences.front().question_id);
    if (!category.empty())
        s_category_name_for_draw = three_gaps::category_title(scp_get_human_friendly_category_name(category));
    duel->send_round_ready();
    return true;
}

void gui_mg_10::start_duel()
{
    if (std::exchange(duel_started, true)) return;
    cur_round = 1;
    show_duel_emotes(elements_layer());
    after(first_sentence_after, [this] { show_sentence(); });
}

void gui_mg_10::next_sentence_ready()
{
    if (!duel_started) return start_duel();
    after_duel_blank();
}

void gui_mg_10::next_blank_ready()
{
    after_duel_blank();
}

ThreeGapsAt gui_mg_10::at() const
{
    return {.sentence = cur_round, .blank = curr_blank, .started = duel_started && q, .settled = blank_settled};
}

std::optional<ThreeGapsOwnAnswer> gui_mg_10::own_answer() const
{
    if (!p_select) return std::nullopt;
    return ThreeGapsOwnAnswer{.answer = previous_answer, .is_correct = p_iscorrect, .time_left = previous_time};
}

/// A gap opens: a fresh five-second clock once the chips wake, and the opponent thinks.
void gui_mg_10::start_duel_blank(Seconds ready_after)
{
    p_iscorrect = e_iscorrect = -1;
    p_select = e_select = false;
    opponent_gap.reset();
    blank_settled = false;
    previous_answer.clear();
    cur_timer = blank_seconds;
    round_ready = true;
    if (duel) duel->blank_started();
    unlock_chips(ready_after);
    after(ready_after, [this] {
        if (!q || blank_settled) return;
        scp_timer(
            blank_seconds + 1, 1, *this, clock_ran_out, [this](double left) { cur_timer = std::max(0, to_int(left)); },
            dialog_is_open);
    });
    after(ready_after == blank_ready_after ? think_after_blank : ready_after, [this] { hand_choices_to_opponent(); });
}

void gui_mg_10::hand_choices_to_opponent()
{
    if (!enemy || !q || blank_settled || e_select) return;
    const std::string& answer = sentences[cur_round - 1].answers[curr_blank];
    enemy->_interactable.clear();
    for (const auto& chip : chips)
        enemy->_interactable.push_back(
            {.text = chip ? chip->text : std::string(), .right = chip && three_gaps::fills_gap(chip->text, answer)});
    enemy->user_event(enemy_player::think);
}

/// The learner's pick: one a gap, judged as the opponent's is.
void gui_mg_10::take_duel_pick(btn_choice& chip)
{
    if (dialog_is_open()) {
        // Kept until the dialog closes, so that the gap still settles.
        return deferred_picks.push_back([this, pick = chip.self().as<btn_choice>()] {
            if (pick) take_duel_pick(*pick);
        });
    }
    if (!q || !round_ready || p_select || e_iscorrect == 1 || blank_settled) return;
    round_ready = false;
    for (const auto& each : chips)
        if (each) each->lock_now();
    const std::string& answer = sentences[cur_round - 1].answers[curr_blank];
    const bool right = three_gaps::fills_gap(chip.text, answer);
    p_select = true;
    previous_answer = chip.text;
    p_current_answer = chip.text;
    p_current_answer_verdict = right;
    q->answer[curr_blank] = chip.text;
    q->is_correct_answ[curr_blank] = right;
    picks[curr_blank] = chip.text;
    answer_list.push_back(chip.text);
    answer_iscorrect.push_back(right);
    if (right) {
        report_play("MPQuestionPassed");
        fxPlay(snd::correct, {.pitch = random_real(0.9, 1.2)});
        previous_time = std::max(0.0, static_cast<double>(cur_timer));
        p_iscorrect = 1;
        chip.disable = true;
        ++iCorrect;
        p_score += three_gaps::score_per_correct_answer;
        if (!e_select) {
            e_answer_list.emplace_back(not_picked);
            e_answer_iscorrect.push_back(0);
            e_select = true;
        }
    } else {
        ++iRoundWrong;
        play_varied(snd::mg10_pick_wrong, 0.15);
        report_play("MPQuestionFailed");
        p_iscorrect = 0;
    }
    if (against_live_opponent()) duel->send_picked_answer();
    decide_duel_blank();
    settle_duel_blank();
}

void gui_mg_10::duel_opponent_pick(const OpponentPick& pick)
{
    if (!enemy || !enemy->is_bot() || !q) return;
    btn_choice* chip =
        pick.index >= 0 && pick.index < std::ssize(chips) && chips[pick.index] ? &*chips[pick.index] : nullptr;
    // A pick that comes after the clock ran out is a time-out, whatever word it is.
    if (cur_timer <= 0 || !chip) return take_opponent_pick(std::string(timed_out), nullptr);
    take_opponent_pick(chip->text, chip);
}

void gui_mg_10::take_opponent_answer(const std::string& answer, int is_correct, double time_left)
{
    if (!q || opponent_gap) return;
    opponent_gap = three_gaps::GapAnswer{answer, is_correct, time_left};
    // The opponent's pick shows at once, unless this side's right pick came first; answered first, a right one takes
    // the gap from this side for now. A record is not held back under a dialog as a tap is: the gap must end on this
    // side as it ends on the other.
    const auto chip = std::ranges::find_if(chips, [&](const auto& each) { return each && each->text == answer; });
    show_opponent_pick(answer, chip == chips.end() ? nullptr : &**chip);
    decide_duel_blank();
}

/// Both answers of the gap are in: its two entries, and their points, are what the rule gives on both sides.
void gui_mg_10::decide_duel_blank()
{
    const auto own = own_answer();
    if (!q || !own || !opponent_gap) return;
    const auto [mine, theirs] = three_gaps::settle_gap({own->answer, own->is_correct, own->time_left}, *opponent_gap,
                                                       sentences[cur_round - 1].answers[curr_blank]);
    const std::size_t gap = static_cast<std::size_t>((cur_round - 1) * three_gaps::n_of_blanks + curr_blank);
    const int gained = put_entry(answer_list, answer_iscorrect, gap, mine);
    iCorrect += gained;
    p_score += gained * three_gaps::score_per_correct_answer;
    e_score += put_entry(e_answer_list, e_answer_iscorrect, gap, theirs) * three_gaps::score_per_correct_answer;
    if (mine.answer == too_slow) {
        p_current_answer = mine.answer;
        p_current_answer_verdict = 0;
    }
    e_current_answer = theirs.answer;
    e_current_answer_verdict = theirs.right ? 1 : 0;
    settle_duel_blank();
}

/// The opponent's pick, judged as the learner's is, once no dialog is in the way.
void gui_mg_10::take_opponent_pick(const std::string& word, btn_choice* chip)
{
    if (dialog_is_open()) {
        return deferred_picks.push_back([this, word, pick = chip ? chip->self().as<btn_choice>() : Ref<btn_choice>()] {
            take_opponent_pick(word, pick ? &*pick : nullptr);
        });
    }
    show_opponent_pick(word, chip);
}

void gui_mg_10::show_opponent_pick(const std::string& word, btn_choice* chip)
{
    if (!q || e_select || blank_settled) return;
    const bool right = chip && three_gaps::fills_gap(word, sentences[cur_round - 1].answers[curr_blank]);
    e_select = true;
    e_current_answer = word;
    e_current_answer_verdict = right;
    e_answer_list.push_back(word);
    e_answer_iscorrect.push_back(right);
    if (!right) {
        e_iscorrect = 0;
        if (word != timed_out) play_varied(snd::mg10_pick_wrong, 0.15);
        return settle_duel_blank();
    }
    fxPlay(snd::correct, {.pitch = random_real(0.9, 1.2)});
    e_iscorrect = 1;
    chip->disable = true;
    e_score += three_gaps::score_per_correct_answer;
    q->answer[curr_blank] = word;
    q->is_correct_answ[curr_blank] = true;
    if (!p_select) {
        p_select = true;
        p_iscorrect = -1;
        previous_answer = std::string(not_picked);
        answer_list.emplace_back(not_picked);
        answer_iscorrect.push_back(0);
        picks[curr_blank] = word;
        for (const auto& each : chips)
            if (each) each->lock_now();
        if (against_live_opponent()) duel->send_picked_answer();
    }
    settle_duel_blank();
}

/// The clock ran out before the learner picked.
void gui_mg_10::duel_time_up()
{
    if (!is_duel() || !q || blank_settled) return;
    if (!p_select) {
        round_ready = false;
        for (const auto& chip : chips)
            if (chip) chip->lock_now();
        p_select = true;
        p_iscorrect = 0;
        previous_answer = std::string(timed_out);
        previous_time = 0;
        p_current_answer = std::string(timed_out);
        p_current_answer_verdict = 0;
        answer_list.emplace_back(timed_out);
        answer_iscorrect.push_back(0);
        ++iRoundWrong;
        report_play("MPQuestionFailed");
        tween(time_up_alpha).from(1).to(0).delay(1.2s).over(0.4s);
        fxPlay(snd::mg_time_up);
        if (against_live_opponent()) duel->send_picked_answer();
        // The bot gives up its gap too: its forced pick counts as a time-out.
        if (enemy && enemy->is_bot() && !e_select) enemy->user_event(enemy_player::forced_wrong_pick);
    }
    decide_duel_blank();
    settle_duel_blank();
}

bool gui_mg_10::is_settled() const
{
    return p_iscorrect == 1 || e_iscorrect == 1 || (p_select && e_select);
}

void gui_mg_10::settle_duel_blank()
{
    if (blank_settled || !is_settled()) return;
    blank_settled = true;
    cancel_group(countdown_group);
    round_ready = false;
    for (const auto& chip : chips)
        if (chip) chip->lock_now();
    q->highlight = false;
    if (curr_blank + 1 >= three_gaps::n_of_blanks) {
        const Sentence& sentence = sentences[cur_round - 1];
        if (iRoundWrong == 0 && p_iscorrect == 1) {
            report_play("MPRoundPassed");
            scp_mg_analytics_question_recycler_answer_correct(sentence.question_id);
        } else {
            report_play("MPRoundFailed");
            scp_mg_analytics_question_recycler_answer_wrong(sentence.question_id);
        }
    }
    // Against a learner the exchange moves on once both hold both answers.
    if (!against_live_opponent()) after(settled_next_after, [this] { after_duel_blank(); });
}

/// The next gap, the next sentence, or the result.
void gui_mg_10::after_duel_blank()
{
    if (!q || has_ended) return;
    if (curr_blank + 1 < three_gaps::n_of_blanks) {
        ++curr_blank;
        q->curr_blank = curr_blank;
        q->highlight = true;
        return start_duel_blank(blank_ready_after);
    }
    answered.push_back(scp_array_to_string({picks.begin(), picks.end()}, ","));
    if (cur_round >= three_gaps::total_round) return show_duel_results();
    next_sentence();
}

void gui_mg_10::show_duel_results()
{
    if (std::exchange(game_ended, true)) return;
    if (enemy) enemy->game_finished = true;
    destroy_instance(std::exchange(q, {}));
    for (const auto& chip : chips) perform_event(chip, btn_parent::dismiss);
    chips.clear();
    star_won = three_gaps::stars_for(p_score);
    // The duel's result hands over no stars of either side, so both rows of card places stay empty there; the
    // learner's stars come as the reward cards that follow.
    DuelResult result = duel_result(
        {.score = static_cast<double>(p_score), .answers = answer_list, .answers_correct = answer_iscorrect},
        {.score = static_cast<double>(e_score), .answers = e_answer_list, .answers_correct = e_answer_iscorrect});
    end_rematch_mode();
    end_game({.stars_won = star_won,
              .iCorrect = iCorrect,
              .iWrong = static_cast<int>(std::ranges::count(answer_iscorrect, 0)),
              .p_score = static_cast<double>(p_score),
              .total_round = three_gaps::total_round,
              .details = std::move(result)},
             {.cards_after = 9s, .mode = "MP", .duel = true, .won_duel = p_score > e_score});
    Analytics_SendEvent(fmt::format("MG10Complete_{}", granular));
}

} // namespace wb
