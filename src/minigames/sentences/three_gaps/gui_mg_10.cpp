/*
 * Runs the game from loading its sentences to the result and the review. Alone, show_sentence puts
 * up a sentence with its chips, a tap comes back through take_pick, and finish_blank leads to the
 * next gap or, after the last, to the next sentence or the results. cur_round and curr_blank say
 * where play stands, and round_ready lets in one pick at a time. The pauses are timers set with
 * after, so the state a timer reads must be right when it fires, not when it is set. Duels branch
 * off in take_mode, show_sentence and take_pick.
 */
#include "minigames/sentences/three_gaps/gui_mg_10.hpp"

#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "core/audio.hpp"
#include "core/text.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "minigames/sentences/three_gaps/btn_choice.hpp"
#include "minigames/sentences/three_gaps/mg10_q_test.hpp"
#include "minigames/sentences/three_gaps/three_gaps_result.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "rewards/fwd.hpp"
#include "runtime/random.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

// Lines wrap at 842 * 0.8 = 673.6, so they run from 300 to about 974, inside the board's 262 to
// 1014.
constexpr Vec2 sentence_at{300, 128};
constexpr double sentence_scale = 0.8;
constexpr double chip_first_x = screen_centre.x - 300;
// Chips are 240 wide, so this step leaves 44 between them; the columns lie at -300, -16 and 268
// from the screen's centre.
constexpr double chip_step = 284;
constexpr double chip_rows[] = {screen_centre.y + 154, screen_centre.y + 222};
constexpr Vec2 review_arrow_offset{430, 0};
constexpr Vec2 review_back_at{screen_centre.x, screen_centre.y + 270};

constexpr Seconds first_sentence_after = 0.5s;
constexpr Seconds chips_ready_after = 1.3s;
constexpr Seconds ready_after_wrong = 1.4s;
constexpr Seconds ready_after_right = 1.8s;
constexpr Seconds blink_step = 0.5s;
// Must be even for the marks to end empty. Flips at 0, 0.5, 1.0 and 1.5 s are over before the next
// gap opens at 1.8 s.
constexpr int blinks = 4;
constexpr Seconds marks_clear_after = 0.5s;
constexpr Seconds sentence_done_after = 0.9s;
constexpr Seconds next_load_after = 0.1s;
constexpr Seconds next_show_after = 0.5s;

const std::vector<std::string> sentence_fields{"Question", "Choice", "Answer"};

} // namespace

/// A sentence of the module found by its id in the shipped content, as the host of a duel names it.
std::optional<gui_mg_10::Sentence> gui_mg_10::read_sentence(int question_id)
{
    const auto fields = scp_mg_analytics_question_recycler_read_record_meta_data(question_id, sentence_fields);
    // The size is checked before a field is read; a first field of "0" also counts as no record.
    if (!fields || fields->size() < 3 || (*fields)[0] == "0") return std::nullopt;
    Sentence sentence{question_id, three_gaps::prepare_sentence((*fields)[0]), three_gaps::split_words((*fields)[1]),
                      three_gaps::split_words((*fields)[2])};
    // With fewer answers than gaps, a gap would have no word that fills it.
    if (std::ssize(sentence.answers) < three_gaps::n_of_blanks || sentence.choices.empty()) return std::nullopt;
    return sentence;
}

void gui_mg_10::on_create()
{
    Super::on_create();
    scene = spr::mg10_scene;
    leaderboard_score = is_online() ? "Online" : "Offline";
    set_up_game({.mg_index = 10, .restart_event = restart, .finish_event = finish});
}

void gui_mg_10::on_questions_ready()
{
    // A record that cannot be read leaves the game with a message rather than reading it again and again.
    for (auto& [question_id, fields] : read_questions(three_gaps::total_round, sentence_fields))
        sentences.push_back({question_id, three_gaps::prepare_sentence(fields[0]), three_gaps::split_words(fields[1]),
                             three_gaps::split_words(fields[2])});
    // front() below needs a sentence; without one the game is not started.
    if (sentences.empty()) return;
    const std::string category =
        scp_mg_analytics_question_recycler_get_category_name_by_question_id(sentences.front().question_id);
    s_category_name_for_draw = three_gaps::category_title(scp_get_human_friendly_category_name(category));
    start_game();
}

void gui_mg_10::on_opened()
{
    Super::on_opened();
    // A friend's challenge or a rematch is a duel already: the search starts without the choice.
    if (opens_as_duel()) return take_mode(duel_mode);
    show_mode_choice();
}

void gui_mg_10::show_mode_choice()
{
    const ModeButtons choice = make_mode_buttons(*this, elements_layer(), mode_chosen);
    solo_button = widgets.add(choice.solo);
    duel_button = widgets.add(choice.duel);
}

void gui_mg_10::take_mode(int chosen)
{
    // Once mode has left 0 a further choice is ignored, so a second press cannot start the search
    // or the first sentence again.
    if ((chosen != solo_mode && chosen != duel_mode) || mode != 0) return;
    mode = chosen;
    destroy_instance(std::exchange(solo_button, {}));
    destroy_instance(std::exchange(duel_button, {}));
    if (chosen == duel_mode) return start_search();
    Analytics_SendEvent(fmt::format("MG10SPEnter_{}", granular));
    after(first_sentence_after, [this] { show_sentence(); });
}

void gui_mg_10::on_user_event(int event)
{
    switch (event) {
    case search_cancelled: return stop_search();
    case mode_chosen:
        // A mode button's press under a dialog is not taken; a challenge or a rematch starts its duel regardless.
        if (!dialog_is_open()) take_mode(action_id);
        return;
    case clock_ran_out: return duel_time_up();
    case toggle_review: return toggle_sentence_review();
    case review_page: return turn_review_page(action_id);
    case restart:
        if (!did_shutdown_game) Analytics_SendEvent("MG10ResultPlayAgain");
        return Super::on_user_event(event);
    default: return Super::on_user_event(event);
    }
}

void gui_mg_10::on_closing()
{
    // Leaving before a mode is chosen, or after the end, is not reported as an early exit.
    if (!has_ended && mode != 0) report_play(is_duel() ? "MPExitEarly" : "SPExitEarly");
    Super::on_closing();
}

void gui_mg_10::on_destroy()
{
    destroy_instance(enemy);
    destroy_all<obj_emoji_container>();
    clear_duel_hand_over(!reset_rematch_mode);
    Super::on_destroy();
}

void gui_mg_10::on_step()
{
    Super::on_step();
    if (deferred_picks.empty() || dialog_is_open()) return;
    // The list is emptied before the picks run, so one that is put off again lands in a fresh list
    // and waits for a later step.
    for (const auto& pick : std::exchange(deferred_picks, {})) pick();
}

bool gui_mg_10::is_running() const
{
    return mode != 0 && !has_ended && !searching;
}

void gui_mg_10::show_sentence()
{
    const Sentence& sentence = sentences[cur_round - 1];
    for (const std::string& word : sentence.answers) c_answer_list.push_back(word);
    q = widgets.add(create<mg10_q_test>(sentence_at, elements_layer()));
    q->text = sentence.question;
    q->curr_blank = 0;
    q->highlight = true;
    q->scale = sentence_scale;
    // Comes after text and scale are set, as both decide the widths.
    q->lay_out();
    make_chips();
    // The gate opens at once, but make_chips left the chips locked, so alone the first tap waits
    // for the 1.3 s unlock.
    round_ready = true;
    if (is_duel()) return start_duel_blank(chips_ready_after);
    unlock_chips(chips_ready_after);
}

void gui_mg_10::make_chips()
{
    std::vector<std::string> words = sentences[cur_round - 1].choices;
    shuffle(words);
    // The grid below has two rows of three, so words_to_choose must not exceed six: a seventh word
    // would read past chip_rows. Index 4 lands in the second column of the second row.
    words.resize(std::min<std::size_t>(words.size(), three_gaps::words_to_choose));
    chips.clear();
    for (std::size_t index = 0; index < words.size(); ++index) {
        const double x = chip_first_x + chip_step * (index % 3);
        const auto chip = widgets.add(
            createButtonTargeted<btn_choice>(x, chip_rows[index / 3], elements_layer(), {}, {.text = words[index]}));
        chip->game = self().as<gui_mg_10>();
        chip->lock_now();
        chips.push_back(chip);
    }
}

void gui_mg_10::unlock_chips(Seconds delay)
{
    // Used chips are passed over, so a word that filled a gap stays locked for the rest of the
    // sentence.
    for (const auto& chip : chips)
        if (chip && !chip->disable) chip->unlock_after(delay);
}

void gui_mg_10::take_pick(Ref<btn_choice> chip)
{
    // Duel picks leave first, so the dialog and round_ready checks below hold only for play alone,
    // where a pick under a dialog is dropped.
    if (is_duel() && chip) return take_duel_pick(*chip);
    if (dialog_is_open() || !round_ready || !q || !chip) return;
    // Closed before judging. A wrong pick with tries left opens it again at once; otherwise
    // next_blank or show_sentence does.
    round_ready = false;
    // Each try overwrites the one before, so a lost gap is left with its last wrong word, which
    // the result and the review then show.
    picks[curr_blank] = chip->text;
    const Sentence& sentence = sentences[cur_round - 1];
    const bool right =
        curr_blank < std::ssize(sentence.answers) && three_gaps::fills_gap(chip->text, sentence.answers[curr_blank]);
    q->answer[curr_blank] = chip->text;
    q->is_correct_answ[curr_blank] = right;
    right ? take_right_pick(*chip) : take_wrong_pick(*chip);
}

void gui_mg_10::take_wrong_pick(btn_choice& chip)
{
    ++iRoundWrong;
    play_varied(snd::mg10_pick_wrong, 0.15);
    report_play("SPQuestionFailed");
    // Reads answer_chance before it is lowered: with 3, 2 and 1 tries left, marks 0, 1 and 2 turn
    // wrong.
    answers[three_gaps::total_answer_chance - answer_chance] = 0;
    if (--answer_chance > 0) {
        round_ready = true;
        // Only the tapped chip is given a new unlock here. It is not disabled, since its word may
        // still fit a later gap.
        chip.unlock_after(chip.p_lock_delay);
        return;
    }
    // The sentence's last gap lost is reported a second time; finishing the gap moves on to the next one.
    if (curr_blank == three_gaps::n_of_blanks - 1) report_play("SPQuestionFailed");
    finish_blank(false);
    // finish_blank has already given back the three tries, but the marks stay up half a second so
    // that the last wrong one is seen.
    after(marks_clear_after, [this] { answers.fill(-1); });
}

void gui_mg_10::take_right_pick(btn_choice& chip)
{
    report_play("SPQuestionPassed");
    fxPlay(snd::correct, {.pitch = random_real(0.9, 1.2)});
    // Must be set before finish_blank, whose unlock_chips would otherwise free this chip again for
    // the next gap.
    chip.disable = true;
    chip.lock_now();
    ++iCorrect;
    p_score += three_gaps::score_per_correct_answer;
    blink_marks(blinks);
    finish_blank(true);
}

/// The gap is done: its word is kept, and play moves to the next gap or on from the sentence.
void gui_mg_10::finish_blank(bool right)
{
    // Added before finish_sentence runs, which judges the sentence by the last three entries.
    answer_iscorrect.push_back(right);
    answer_chance = three_gaps::total_answer_chance;
    q->highlight = false;
    if (curr_blank < three_gaps::n_of_blanks - 1) return next_blank(right ? ready_after_right : ready_after_wrong);
    finish_sentence();
}

void gui_mg_10::finish_sentence()
{
    const Sentence& sentence = sentences[cur_round - 1];
    answered.push_back(scp_array_to_string({picks.begin(), picks.end()}, ","));
    for (const std::string& pick : picks) answer_list.push_back(pick);
    // The list grows over the whole game, so only its tail belongs to this sentence: after the
    // second sentence that is entries 3 to 5 of six.
    const bool all_right =
        std::all_of(answer_iscorrect.end() - three_gaps::n_of_blanks, answer_iscorrect.end(), [](int r) { return r; });
    if (!all_right) {
        scp_mg_analytics_question_recycler_answer_wrong(sentence.question_id);
        scp_mg_review_add_incorrect_word(sentence.question);
    } else if (iRoundWrong == 0) {
        // Needs a sentence without a single wrong try. If all gaps were filled but one took two
        // tries, iRoundWrong is 1: the round is reported as failed, yet the sentence is recorded
        // neither as right nor as wrong.
        report_play("SPRoundPassed");
        scp_mg_analytics_question_recycler_answer_correct(sentence.question_id);
    } else {
        report_play("SPRoundFailed");
    }
    after(sentence_done_after, [this] { cur_round < three_gaps::total_round ? next_sentence() : show_results(); });
}

/// Green, empty, green, empty: the gap was filled.
void gui_mg_10::blink_marks(int flips_left)
{
    if (flips_left == 0) return;
    // Wrong marks turn green too: {0, 0, -1} becomes {1, 1, 1}, then {-1, -1, -1}, so every mark
    // is in step after the first flip.
    for (int& mark : answers) mark = mark == 1 ? -1 : 1;
    after(blink_step, [this, flips_left] { blink_marks(flips_left - 1); });
}

void gui_mg_10::next_blank(Seconds ready_after)
{
    ++curr_blank;
    q->curr_blank = curr_blank;
    q->highlight = true;
    // Opens with the chips' unlock, after the same delay; opened later, it would swallow the first
    // taps.
    after(ready_after, [this] { round_ready = true; });
    unlock_chips(ready_after);
}

void gui_mg_10::next_sentence()
{
    iRoundWrong = 0;
    // With q empty, take_pick refuses a tap alone until show_sentence makes the next view.
    destroy_instance(std::exchange(q, {}));
    for (const auto& chip : chips) {
        if (!chip) continue;
        // Locked before it is dismissed, which also cancels an unlock still pending.
        chip->lock_now();
        perform_event(chip, btn_parent::dismiss);
    }
    chips.clear();
    curr_blank = 0;
    picks.fill("skipped");
    answers.fill(-1);
    // Raised before the timer starts, since show_sentence picks its sentence by cur_round.
    scp_mg_analytics_set_current_round(++cur_round);
    after(next_load_after + next_show_after, [this] { show_sentence(); });
}

void gui_mg_10::show_results()
{
    destroy_instance(std::exchange(q, {}));
    for (const auto& chip : chips) perform_event(chip, btn_parent::dismiss);
    chips.clear();
    star_won = three_gaps::stars_for(p_score);
    // iWrong counts lost gaps, not wrong tries: a gap filled on its third try counts as right.
    end_game({.stars_won = star_won,
              .iCorrect = iCorrect,
              .iWrong = static_cast<int>(std::count(answer_iscorrect.begin(), answer_iscorrect.end(), 0)),
              .p_score = static_cast<double>(p_score),
              .total_round = three_gaps::total_round,
              .details = ThreeGapsResult{.n_of_blanks = three_gaps::n_of_blanks,
                                         .answer_list = answer_list,
                                         .c_answer_list = c_answer_list,
                                         .answer_iscorrect = answer_iscorrect}},
             {.cards_after = open_time * 2.5, .has_review = true, .mode = "SP"});
    Analytics_SendEvent(fmt::format("MG10Complete_{}", granular));
}

void gui_mg_10::toggle_sentence_review()
{
    if (did_shutdown_game || !has_ended || exists<gui_card_reward>()) return;
    scp_mg_review_hide_helper();
    Analytics_SendEvent("ShowMG10Review", as_screen_view);
    const auto result = first<gui_mg_result>();
    // By now review holds the state being entered: when set, the result is hidden and the first
    // page built; when clear, the review is taken down.
    if (result) result->set_hidden(review);
    if (!review) return close_sentence_review();
    perform_event(std::exchange(b_review, {}), btn_parent::dismiss);
    review_question = 1;
    show_review_page();
    for (const auto direction : {previous, next}) {
        const double side = direction == previous ? -1 : 1;
        review_buttons.push_back(widgets.add(createButtonTargeted<btn_parent>(
            screen_centre.x + side * review_arrow_offset.x, screen_centre.y, review_layer(), {this, review_page},
            {.action = direction,
             .sprite = spr::button_round,
             .frame = tone::blue,
             .icon = direction == previous ? spr::glyph_left : spr::glyph_right})));
    }
    // Kept with the arrows, so that closing the review removes all three buttons together.
    review_buttons.push_back(widgets.add(
        scp_mg_review_create_exit_review_button(review_back_at.x, review_back_at.y, review_layer(), toggle_review)));
}

void gui_mg_10::turn_review_page(int direction)
{
    if (!review) return;
    // Pages wrap round from 1 to 3. Going back adds 1 rather than taking 2 away, which keeps the
    // remainder from going negative: 1 gives 2 % 3 + 1 = 3, and 3 gives 4 % 3 + 1 = 2.
    review_question = direction == previous ? (review_question + 1) % 3 + 1 : review_question % 3 + 1;
    show_review_page();
}

/// The sentence with the words the learner left in its gaps.
void gui_mg_10::show_review_page()
{
    // One view serves all pages. Its highlight is left false, so an empty gap does not glow here.
    if (!review_view) review_view = widgets.add(create<mg10_q_test>(sentence_at.x, sentence_at.y + 60, review_layer()));
    // The answer lists run on across sentences, three entries each, so page 2 starts at entry 3.
    const int first = (review_question - 1) * three_gaps::n_of_blanks;
    review_view->text = sentences[review_question - 1].question;
    for (int blank = 0; blank < three_gaps::n_of_blanks; ++blank) {
        // Past the end of the list the gap is shown empty, and the short circuit below keeps
        // answer_iscorrect from being read there.
        const bool known = first + blank < std::ssize(answer_list);
        review_view->answer[blank] = known ? answer_list[first + blank] : "";
        review_view->is_correct_answ[blank] = known && answer_iscorrect[first + blank] == 1;
    }
    review_view->scale = sentence_scale;
    review_view->lay_out();
}

void gui_mg_10::close_sentence_review()
{
    Analytics_SendEvent("MG10ResultReviewBack");
    // The references are emptied as the widgets go, so opening the review again builds a new view
    // and new buttons.
    destroy_instance(std::exchange(review_view, {}));
    for (const auto& button : std::exchange(review_buttons, {})) destroy_instance(button);
    b_close_review_word = {};
    scp_mg_review_create_review_button();
}

} // namespace wb
