/*
 * Runs the rounds of the word scramble and the practice that follows them. Questions become
 * puzzles, next_round lays one out as a rack of tiles, and the rack and the clock answer with user
 * events that end the round in check_word or miss_word; each of these schedules the next round
 * until show_results. The flag rd_over keeps an ended round from being judged again, and
 * countdown_group ties the hints to the clock so that one cancel stops them. Practice reuses
 * lay_out and check_word, but starts no countdown and records no answer.
 */
#include "minigames/speaking/scramble/gui_mg_1.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "core/numbers.hpp"
#include "core/timers.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/window/review_widgets.hpp"
#include "minigames/speaking/scramble/mg1_tiles.hpp"
#include "rewards/fwd.hpp"
#include "runtime/services.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr Vec2 tiles_at{screen_centre.x, 362};
constexpr Vec2 back_button_at{screen_centre.x, 50};

constexpr Seconds hint_times[] = {6s, 15s, 30s};
constexpr Seconds hint_fade_time = 1s;
constexpr Seconds letter_shift_time = 0.25s;
constexpr Seconds first_time_step = 0.5s;
constexpr int first_time_letters = 3;
constexpr Seconds short_pause = 1.25s;
constexpr Seconds pause_after_miss = 6s;

std::string with_quotes(std::string_view text)
{
    return replace_all(text, "&quot;", "\"");
}

} // namespace

void gui_mg_1::on_create()
{
    Super::on_create();
    scene = spr::mg1_scene;
    first_time_hint_done = current_account().prompts.has_played(1);
    set_up_game({.mg_index = 1, .restart_event = restart, .finish_event = finish});
}

void gui_mg_1::on_questions_ready()
{
    for (const auto& [question_id, field] :
         read_questions(iRounds, {"Word", "Word_Size", "Word_Type", "Word_Definition", "Hint_String1", "Hint_String2",
                                  "Hint_String3"})) {
        // A positive Word_Size cuts the word to that many characters, so "cats" with 3 becomes
        // "cat". Zero or less keeps the whole word.
        const int word_length = zero_or_int(field[1]);
        puzzles.push_back({question_id,
                           word_length > 0 ? substring(field[0], 0, word_length) : field[0],
                           field[2],
                           url_decode(with_quotes(field[3])),
                           {with_quotes(field[4]), with_quotes(field[5]), with_quotes(field[6])}});
    }
    // An empty list must leave here, since front() needs an element and the game must not start
    // without words.
    if (puzzles.empty()) return;
    // draw_play reads `puzzle` even before next_round lays out a word, so the first one is put
    // there already.
    puzzle = puzzles.front();
    start_game();
}

void gui_mg_1::on_opened()
{
    Super::on_opened();
    next_round();
}

void gui_mg_1::on_user_event(int event)
{
    switch (event) {
    case check_tiles: return check_word();
    case time_up: return miss_word();
    case close_reviewed_word: return scp_mg_1_close_review_word_helper();
    case toggle_review: return toggle_review_list();
    case practise_word: return review_word();
    default: return Super::on_user_event(event);
    }
}

bool gui_mg_1::is_running() const
{
    return first_time_hint_done && !dialog_is_open();
}

void gui_mg_1::next_round()
{
    // iCurrentRound counts the rounds already started. At 6 the puzzles 0 to 5 have been used;
    // during a round it is one more than the index of its puzzle, hence the "- 1" elsewhere.
    if (iCurrentRound == iRounds) return show_results();
    // The new word shows its whole minute, as the clock's hand does, until its countdown starts.
    iTime = iTimeRound;
    lay_out(puzzles[iCurrentRound++]);
    if (iCurrentRound > 1) scp_mg_analytics_set_current_round(iCurrentRound);
    schedule_hints();
    if (first_time_hint_done)
        start_countdown(iCurrentRound == 1 ? open_time / 2 + short_pause : short_pause);
    else
        after(2s, [this] { give_first_time_hint(); });
}

void gui_mg_1::lay_out(const Puzzle& next)
{
    puzzle = next;
    // From here a release of a tile can be judged again; end_round closes the round.
    rd_over = false;
    destroy_instance(tiles);
    tiles = widgets.add(create<mg1_tiles>(tiles_at, elements_layer()));
    tiles->deal(puzzle.s_word);
    tiles->when_released = {this, check_tiles};
    // In play the tiles wait for the clock, which starts when they may be moved; a reviewed word has no clock.
    tiles->can_drag = reviewing_word && first_time_hint_done;
}

/// The hints share the countdown's group, so that the end of a round stops both.
void gui_mg_1::schedule_hints()
{
    // The times run from the laying out, not from the start of the clock. In the second round the
    // clock starts after 1.25 s, so the first hint appears when it has run for about 4.75 s.
    for (std::size_t hint = 0; hint < hint_alpha.size(); ++hint)
        after(hint_times[hint], [this, hint] {
            fxPlay(snd::mg_chime);
            tween(hint_alpha[hint]).to(1).over(hint_fade_time);
        }).in_group(countdown_group);
    after(hint_times[2] + hint_fade_time * 0.75, [this] {
        // Set before the letter starts walking, so that a drag cannot work against it. A first
        // letter lying at index 3 needs three swaps, 0.25 s apart. If this spells the word, the
        // learner still has to tap it, because a hint's swap does not raise check_tiles.
        tiles->color_first = true;
        tiles->place_letters(1, letter_shift_time);
    }).in_group(countdown_group);
}

void gui_mg_1::give_first_time_hint()
{
    // The tiles stay locked during the demonstration, as can_drag turns true only when the
    // countdown starts. The callback runs after the last of the three letters is home; it stores
    // in the account that the demonstration was seen, which on_create reads the next time.
    tiles->place_letters(first_time_letters, first_time_step, [this] {
        change_current_account([](AccountRecord& record) { record.prompts.played[1] = true; });
        first_time_hint_done = true;
        start_countdown(open_time / 2 + short_pause);
    });
}

void gui_mg_1::start_countdown(Seconds delay)
{
    after(delay, [this] {
        // The tiles are freed in the same call that starts the clock, so the learner neither loses
        // time nor gains any.
        tiles->can_drag = true;
        scp_timer(
            iTimeRound, 1, *this, time_up, [this](double left) { iTime = to_int(left); }, dialog_is_open);
    }).in_group(countdown_group);
}

void gui_mg_1::check_word()
{
    // Each release of a tile and each typed letter leads here, so most calls find an unfinished
    // word and do nothing. After the end of a round rd_over turns late events away.
    if (rd_over || !tiles->row.is_spelled()) return;
    end_round(true);
    tiles->celebrate();
    if (!reviewing_word) {
        after(short_pause, [this] { next_round(); });
        return;
    }
    // Practice does not count for the recycler: the learner has just been shown the word.
    std::erase(wrong_words_list, puzzle.s_word);
    // The exit button raises the same event as the timed close below, so it is locked while that
    // one is pending.
    if (b_close_review_word) b_close_review_word->lock();
    event_after(short_pause, close_reviewed_word);
}

void gui_mg_1::miss_word()
{
    end_round(false);
    tiles->reveal();
    // The rack is gone after 5 s of reveal and 0.35 s of shrinking, so 6 s lets it finish before
    // lay_out destroys it.
    after(pause_after_miss, [this] { next_round(); });
}

void gui_mg_1::end_round(bool spelled)
{
    rd_over = true;
    was_spelled = spelled;
    // Stops the pending hints before they are faded out below; a hint that came later would light
    // up again over the verdict.
    cancel_group(countdown_group);
    report_round(spelled);
    fxPlay(spelled ? snd::correct : snd::mg_time_up);
    tween(verdict_alpha).from(0).to(1).over(spelled ? 1s : 2s).ease(Ease::out_quint).play(Play::there_and_back);
    for (double& alpha : hint_alpha) tween(alpha).to(0).over(open_time / 2);
    // Practice gets the sound, the verdict and the round's report, but leaves the marks and the
    // recorded answers as the game left them.
    if (reviewing_word) return;
    rd_data[iCurrentRound - 1] = spelled ? Outcome::won : Outcome::lost;
    record_answer(puzzle.question_id, spelled, puzzle.s_word);
}

void gui_mg_1::show_results()
{
    destroy_instance(tiles);
    // Scales the six rounds to five stars: 5 right give 4.17 and so 4 stars, 3 right give 2.5,
    // which rounds to the even 2, and 0 right are lifted to 1.
    const int rating = std::clamp(to_int(round_even(iCorrect * 5.0 / iRounds)), 1, most_stars);
    end_game({.stars_won = scp_mg_reward_star(mg_index, std::clamp(iCorrect, 1, iRounds)),
              .iCorrect = iCorrect,
              .iWrong = iWrong,
              .iRounds = iRounds},
             {.cards_after = open_time * 4, .achievement_stars = rating, .has_review = true});
}

void gui_mg_1::toggle_review_list()
{
    if (did_shutdown_game || reviewing_word || exists<gui_card_reward>()) return;
    scp_mg_review_show_hide();
    report_review();
}

void gui_mg_1::review_word()
{
    const auto chosen = std::ranges::find(puzzles, word_to_review, &Puzzle::s_word);
    // The result must exist, because practice hides it and brings it back on closing. A word that
    // is not among the puzzles is ignored.
    if (reviewing_word || chosen == puzzles.end() || !exists<gui_mg_result>()) return;
    // Must come before lay_out, which reads reviewing_word to decide whether the tiles can be
    // moved at once. The closing calls the same helper.
    scp_mg_review_reviewing_word_helper();
    the<gui_mg_result>().set_hidden(true);
    scp_mg_review_create_exit_review_button(back_button_at.x, back_button_at.y, review_layer(), close_reviewed_word);
    lay_out(*chosen);
    iTime = 0;
    for (double& alpha : hint_alpha) tween(alpha).to(1).over(open_time / 2);
}

void gui_mg_1::scp_mg_1_close_review_word_helper()
{
    // The exit button and the timed close can both ask for this; once the practice is over, a
    // further request does nothing.
    if (!reviewing_word || did_shutdown_game) return;
    rd_over = true;
    cancel_calls();
    // The tween has to stop first, or it would go on writing to the alpha that is set to 0 next.
    stop_tweens(verdict_alpha);
    verdict_alpha = 0;
    destroy_instance(tiles);
    destroy_instance(b_close_review_word);
    scp_mg_review_reviewing_word_helper();
    for (btn_word_review* row : all<btn_word_review>())
        row->correct = std::ranges::count(wrong_words_list, row->text) == 0;
    if (const auto result = first<gui_mg_result>()) result->set_hidden(false);
}

} // namespace wb
