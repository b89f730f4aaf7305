/*
 * Plays six spelling rounds as a chain of delayed callbacks, each step scheduling the next.
 * `next_round` brings in the card, whose speaker button sends `audio_played`, and `start_typing`
 * then opens the text box and starts the timer. A complete word can be sent for checking letter by
 * letter, after which `give_verdict` pays out stars or has the spelling revealed. Both ways return
 * to `next_round`, which ends in `show_results`. `mg_state` and the flags in `round` decide which
 * events count at any moment.
 */
#include "minigames/speaking/spelling/gui_mg_6.hpp"

#include "art/kit.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "minigames/speaking/spelling/spelling_buttons.hpp"
#include "minigames/speaking/spelling/spelling_result.hpp"
#include "runtime/input.hpp"
#include "runtime/random.hpp"

#include <algorithm>
#include <span>

namespace wb {

namespace {

constexpr int round_timer_group = 997;
constexpr int hints_per_round = 3;
constexpr double hint_spacing = 85;
constexpr Seconds time_per_letter = 2s;
constexpr Seconds check_step = 0.3s;
constexpr Seconds star_step = 0.2s;
constexpr Seconds reveal_step = 0.2s;

/// "1.Farm_Animals" reads "Farm Animals".
std::string category_title(const std::string& name)
{
    // Without a dot `find` gives `npos`, and adding 1 wraps it to 0, so the whole name is kept.
    return replace_all(name.substr(name.find('.') + 1), "_", " ");
}

} // namespace

void gui_mg_6::on_create()
{
    Super::on_create();
    scene = spr::mg6_scene;
    set_up_game({.mg_index = 6, .restart_event = restart, .finish_event = finish});
}

void gui_mg_6::on_destroy()
{
    put_keyboard_away();
    Super::on_destroy();
}

void gui_mg_6::on_questions_ready()
{
    words = take_picture_words(total_round);
    if (words.empty()) return;
    s_category_name_for_draw = category_title(scp_get_human_friendly_category_name(
        scp_mg_analytics_question_recycler_get_category_name_by_question_id(words.front().question_id)));
    // The category has been read from the first entry, so that entry may now move. The last one
    // takes round one and stays there, as only those after it are shuffled.
    std::swap(words.front(), words.back());
    std::span later_rounds = std::span(words).subspan(1);
    shuffle(later_rounds);
    for (PictureWord& entry : words) entry.word = with_blanks(entry.word);
    start_game();
    tween(board_in).to(1).delay(0.2s).over(item_spawn()).ease(Ease::in_out_back);
    after(0.2s, [this] { next_round(); });
}

void gui_mg_6::on_closing()
{
    put_keyboard_away();
    Super::on_closing();
}

void gui_mg_6::on_user_event(int event)
{
    switch (event) {
    case audio_played: return start_typing();
    case check: return start_check();
    case hint: return give_hint();
    default: return Super::on_user_event(event);
    }
}

void gui_mg_6::next_round()
{
    // A tick still waiting from the last word would otherwise cost the new one a star.
    cancel_group(round_timer_group);
    perform_event<btn_mg6_hint>(btn_parent::dismiss);
    if (round_num == total_round) return show_results();
    // `round_num` counts from 1 and `current()` reads `words[round_num - 1]`, so it must go up
    // before the new `Round` takes its word.
    scp_mg_analytics_set_current_round(++round_num);
    mg_state = State::introduction;
    round = {.typed = {current().word}};

    const Seconds beat = item_spawn();
    tween(round.banner).to(1).delay(beat * 1.2).over(beat * 0.75).ease(Ease::out_cubic);
    tween(round.banner).to(0).delay(beat * 2.5).over(beat * 0.75).ease(Ease::in_cubic);
    tween(round.card).to(1).delay(beat * 3.5).over(beat * 0.3).ease(Ease::out_back);
    after(beat * 3.5, [this] {
        widgets.add(createButtonTargeted<btn_mg6_play_audio>(card_at.x, card_at.y, elements_layer(),
                                                             {this, audio_played}, {.size = {170, 170}}));
        after(2s, [this] { round.draw_hand = mg_state == State::introduction; });
    });
}

void gui_mg_6::start_typing()
{
    mg_state = State::typing;
    round.draw_hand = false;
    const Seconds beat = item_spawn();
    tween(round.card_turn).to(1).over(beat * 0.25);
    tween(round.card_aside).to(1).delay(beat).over(beat).ease(Ease::in_out_back);
    tween(round.text_box).to(1).delay(beat * 2.5).over(beat).ease(Ease::out_cubic);
    after(beat, [this] { say_word(to_lower(current().word)); });
    after(beat * 3.5, [this] { add_hint_buttons(); });
    after(beat * 3.5 + 1s, [this] {
        round.tb_ready = true;
        // Five letters give 1.5 + 0.5 = 2 seconds of grace. The first tick falls as soon as it
        // ends, since the timer counts on entry.
        const Seconds grace_time = 1.5s + 0.1s * round.typed.length_word();
        after(grace_time, [this] { scp_mg6_timer_round(); }).in_group(round_timer_group);
    });
}

void gui_mg_6::add_hint_buttons()
{
    for (int place = 0; place < hints_per_round; ++place)
        widgets.add(createButtonTargeted<btn_mg6_hint>(layout().hints_at.x + (place - 1) * hint_spacing,
                                                       layout().hints_at.y, elements_layer(), {this, hint},
                                                       {.scale = 0.8}));
}

void gui_mg_6::on_global_release()
{
    if (mg_state != State::typing || round.card_aside < 1 || closed || dialog_is_open()) return;
    if (layout().card_aside.contains(pointer().position)) after(0.1s, [this] { say_word(to_lower(current().word)); });
}

// Five letters allow 10 seconds, so ticks come one second apart. While a dialog is open the calls
// go on but count nothing, so that time is free. The star count stops at 1 however many hints and
// ticks there are.
void gui_mg_6::scp_mg6_timer_round()
{
    const Seconds totTime = time_per_letter * round.typed.length_word();
    if (takes_keys()) {
        round.potent_star = std::max(round.potent_star - 1, 1);
        tween(round.time_bar).to(1.0 * ++round.ticks / stars_per_word).over(0.2s);
    }
    if (round.ticks < stars_per_word)
        after(totTime / stars_per_word, [this] { scp_mg6_timer_round(); }).in_group(round_timer_group);
}

void gui_mg_6::start_check()
{
    // The OK button and the enter key both lead here. `is_checking` refuses a second call and
    // makes `takes_keys()` false, which stops the typing and the ticks.
    if (mg_state != State::complete || round.is_checking) return;
    round.is_checking = true;
    perform_event(std::exchange(btn_ok, {}), btn_parent::dismiss);
    for (btn_mg6_hint* button : all<btn_mg6_hint>()) button->used = true;
    after(check_step, [this] { check_next_letter(); });
}

void gui_mg_6::check_next_letter()
{
    if (round.total_checked == round.typed.length_word()) return give_verdict();
    // The count goes up before the comparison because positions run from 1. A right third letter
    // rings at pitch 1.3.
    if (scp_mg6_check_char(++round.total_checked, round.typed.input_txt, current().word))
        fxPlay(snd::mg_ding, {.pitch = 1 + round.total_checked / 10.0});
    after(check_step, [this] { check_next_letter(); });
}

void gui_mg_6::give_verdict()
{
    // One entry is added each round, right or wrong, so `show_results` can pair answers and words
    // by index.
    first_answers.push_back(round.typed.input_txt);
    round.verdict = round.typed.input_txt == to_upper(current().word);
    report_round(*round.verdict);
    play_varied(*round.verdict ? snd::correct : snd::wrong);
    if (*round.verdict) {
        after(item_spawn() / 2, [this] { move_star(); });
        return;
    }
    after(0.35s, [this] {
        mg_state = State::wrong;
        after(0.25s, [this] { reveal_next_letter(); });
    });
}

// Moves one star per call from the word to the pool, so a word still worth 3 takes three calls.
// The worth is at least 1 on entry, which lets the first call move a star before testing for more.
void gui_mg_6::move_star()
{
    fxPlay(snd::mg_ding, {.pitch = 1 + ++star_pool / 10.0});
    if (--round.potent_star > 0) {
        after(star_step, [this] { move_star(); });
        return;
    }
    mg_state = State::right;
    destroy_all<btn_mg6_hint>();
    tween(round.well_done).to(1).over(item_spawn() * 0.2);
    after(1s, [this] { next_round(); });
}

void gui_mg_6::reveal_next_letter()
{
    // For a word of four letters the fourth call shows the last letter and schedules the next
    // round instead of another letter.
    if (++round.revealed < round.typed.length_word())
        after(reveal_step, [this] { reveal_next_letter(); });
    else
        after(1.2s, [this] { next_round(); });
}

void gui_mg_6::show_results()
{
    mg_state = State::over;
    SpellingResult spelt{.first_answers = first_answers};
    double sum = 0;
    for (int index = 0; index < total_round; ++index) {
        const int accuracy = scp_mg6_accuracy_count(first_answers[index], words[index].word);
        record_answer(words[index].question_id, accuracy == 100);
        spelt.words.push_back(words[index].word);
        spelt.accuracy.push_back(accuracy);
        sum += accuracy;
    }
    const MinigameResult result{.stars_won = spelling_star_reward(iCorrect, star_pool),
                                .total_score = round_even(sum / total_round),
                                .details = std::move(spelt)};
    scp_calculate_qr_progressions();
    end_game(result, {.cards_after = open_time * 4.5});
}

} // namespace wb
