/*
 * Runs the game from choosing its words to handing over the result. Every change of word goes
 * through slide_card, which brings in the next open slot or ends play when none is left. The clock
 * and the last word both lead to end_play, which takes effect once and then hands over to launch
 * and show_results by delayed calls. The listening and drawing code work on the same slots and
 * word_index, while is_changing_word and timeup keep late taps and late speech from counting.
 */
#include "minigames/cards/hear_and_say/gui_mg_12.hpp"

#include "art/kit.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "minigames/cards/hear_and_say/btn_mg_12_inherited_mic1.hpp"
#include "minigames/cards/hear_and_say/hear_and_say_result.hpp"
#include "minigames/cards/hear_and_say/mg12_word_pages.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "rewards/fwd.hpp"
#include "speech/listening.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr double side_buttons_x = 1140;
constexpr double microphone_y = 614;

constexpr int points_per_word = 48;
constexpr int most_skip_count = 9;
constexpr int power_to_fly = 3;
constexpr Frames microphone_delay{20};
constexpr double flight_height = 1000;
constexpr double hop_height = 100;

} // namespace

void gui_mg_12::on_create()
{
    Super::on_create();
    scene = spr::mg12_scene;
    set_up_game({.mg_index = 12, .restart_event = restart, .finish_event = finish});
}

void gui_mg_12::on_destroy()
{
    scp_dismiss_timers_by_object_id(this);
    Super::on_destroy();
}

void gui_mg_12::on_questions_ready()
{
    for (PictureWord& entry : take_picture_words(total_round)) {
        entry.word = to_lower(entry.word);
        slots.push_back({entry});
    }
    if (!slots.empty()) start_game();
}

// The order matters: prepare_speech and show_word both use the microphone button, so it is created
// before them.
void gui_mg_12::on_opened()
{
    Super::on_opened();
    microphone = widgets.add(createButtonTargeted<btn_mg_12_inherited_mic1>(card_at.x, microphone_y, elements_layer(),
                                                                            {this, microphone_pressed}));
    replay_button = widgets.add(
        createButtonTargeted<btn_icon_center>(word_box.x - 58, word_box.centre().y, elements_layer(), {this, action},
                                              {.action = say_again, .frame = tone::blue, .icon = spr::glyph_speaker}));
    skip_button = widgets.add(
        createButtonTargeted<btn_icon_center>(side_buttons_x, card_at.y, elements_layer(), {this, action},
                                              {.action = skip, .frame = tone::yellow, .icon = spr::mg12_skip}));
    countdown =
        scp_register_timer(Seconds(round_duration), this, tick, {.notify_on_ticks = true, .autodismiss = false});
    prepare_speech();
    scp_audio_permisions_check();
    show_word();
}

// The clock stands still behind every dialog: the one that says the microphone is missing, and the one that asks to
// leave.
void gui_mg_12::on_step()
{
    Super::on_step();
    const bool hold = dialog_is_open();
    // The timer is touched only when the state changes. Once end_play has dismissed the countdown,
    // there is nothing left to pause or resume.
    if (hold == clock_held || !scp_timer_exists(countdown)) return;
    clock_held = hold;
    hold ? scp_pause_timer(countdown) : scp_resume_timer(countdown);
}

void gui_mg_12::on_closing()
{
    scp_dismiss_timers_by_object_id(this);
    stop_sound(snd::mg12_engine);
    Super::on_closing();
}

void gui_mg_12::on_user_event(int event)
{
    switch (event) {
    case action: return action_id == skip ? skip_word() : speak_again();
    case tick: return count_second();
    case microphone_pressed: return listen();
    case toggle_review: return toggle_word_pages();
    default: return Super::on_user_event(event);
    }
}

std::string gui_mg_12::word() const
{
    const std::string& entry = slots[word_index].word;
    return char_count(entry) == 1 ? to_upper(entry) : entry;
}

void gui_mg_12::show_word()
{
    is_changing_word = false;
    microphone->disable = true;
    // timeup is read when the delay is over, so a game that ended in between keeps its microphone
    // disabled.
    after(microphone_delay, [this] { microphone->disable = timeup; });
    stt_stop_collecting();
    say_word(word());
}

void gui_mg_12::speak_again()
{
    report_play("UseHint");
    // While the review pages are open, the word of the current page is spoken instead of the word
    // in play.
    say_word(pages ? slots[pages->curr_page].word : word());
}

// Called by check once the heard text matches. The raised iCorrect is also the target of
// power_shown, so battery and glow climb to it smoothly.
void gui_mg_12::take_right_answer()
{
    Slot& slot = slots[word_index];
    slot.round_status = Outcome::won;
    slot.spoken_word = slot.word;
    skip_count += 2;
    tween(power_shown).to(++iCorrect).over(0.4s).ease(Ease::out_cubic);
    fxPlay(snd::correct);
    report_round(true);
    slide_card(0.5s);
}

// The first skip leaves the slot open, so next_word will come round to it again; the second marks
// it lost. iWrong counts skips and not words: a word skipped twice adds 2.
void gui_mg_12::skip_word()
{
    if (is_changing_word || timeup) return;
    is_changing_word = true;
    Slot& slot = slots[word_index];
    if (++slot.skips == 2) slot.round_status = Outcome::lost;
    ++iWrong;
    after(0.5s, [this] {
        // A skip adds 1 to skip_count and a right answer adds 2, but the limit is tested here
        // alone. From 9, the next skip makes 10 and the button goes.
        if (++skip_count > most_skip_count) perform_event(std::exchange(skip_button, {}), btn_parent::dismiss);
        fxPlay(snd::wrong);
        report_round(false);
        slide_card(0.2s);
    });
}

/// The card leaves to the left, and comes back from the right with the next word.
void gui_mg_12::slide_card(Seconds until_next)
{
    // A right answer comes here without having set the flag, so it is set for both paths before
    // the card moves.
    is_changing_word = true;
    if (std::ranges::count(slots, Outcome::open, &Slot::round_status) == 0) return end_play();
    tween(card_shift).to(-1).over(until_next).ease(Ease::in_back);
    after(until_next + Frames{1}, [this] {
        tween(card_shift).from(1).to(0).over(0.5s).ease(Ease::out_cubic);
        // If the clock runs out during the slide, the card still comes back, but no new word is
        // begun.
        if (!timeup) next_word();
    });
}

// The search starts after the current slot and wraps from 4 to 0. It ends because slide_card has
// found an open slot, which may be the current one when it is the last left.
void gui_mg_12::next_word()
{
    do word_index = (word_index + 1) % total_round;
    while (slots[word_index].round_status != Outcome::open);
    show_word();
}

void gui_mg_12::count_second()
{
    const int left = std::max(to_int(round_even(scp_timer_get_current_time_left(countdown).count())), 0);
    // A game that was held up goes on from the time it showed.
    if (left < cur_time - 1) return scp_change_timer_duration(countdown, Seconds(cur_time));
    cur_time = left;
    if (cur_time > 0) return;
    fxPlay(snd::mg_time_up);
    tween(explosion).from(1).to(0).over(1s);
    tween(sad_face).to(1).delay(1s).over(1s).ease(Ease::out_back);
    end_play();
}

void gui_mg_12::end_play()
{
    // The clock may run out while a last answer is being handled; the exchange lets the first call
    // through and drops the second.
    if (std::exchange(timeup, true)) return;
    scp_dismiss_timers_by_object_id(this);
    cur_time = 0;
    stt_stop_collecting();
    microphone->disable = true;
    perform_event(std::exchange(skip_button, {}), btn_parent::dismiss);
    // All five words give a fast flight of 2 s, three or four a slower one of 4 s, and fewer give
    // 0 s, which launch and the heading read as no flight.
    fly_speed = iCorrect == total_round ? 2s : iCorrect >= power_to_fly ? 4s : 0s;
    after(2.5s, [this] { launch(); });
}

// A hop burns for 2 s as well, but reaches a height of 100 instead of 1000. The engine's pitch
// follows the burn: 2 / 2 = 1 for the short one, 2 / 4 = 0.5 for the long one. Results come right
// after a flight, and 4 s after the burn of a hop, which leaves time for the fall.
void gui_mg_12::launch()
{
    const bool flies = fly_speed > 0s;
    const Seconds burn = flies ? fly_speed : 2s;
    has_flames = true;
    fxPlay(snd::mg12_engine, {.pitch = 2s / burn});
    tween(altitude).to(flies ? flight_height : hop_height).over(burn).ease(Ease::in_circ);
    after(flies ? burn : burn + 4s, [this] { show_results(); });
    if (flies) return;
    // The extra frame lets the rise finish before the fall starts to move the same altitude.
    after(burn + Frames{1}, [this] {
        has_flames = false;
        tween(altitude).to(0).over(0.6s).ease(Ease::out_bounce);
    });
}

// A word both skipped and won is reported as correct and then as wrong. One still open without a
// skip when time ran out is reported as neither. Four right words score 48 * 4 = 192.
void gui_mg_12::show_results()
{
    HearAndSayResult words;
    for (const Slot& slot : slots) {
        // A word that took a skip is not known yet, even if it was said in the end.
        if (slot.round_status == Outcome::won) scp_mg_analytics_question_recycler_answer_correct(slot.question_id);
        if (slot.skips > 0) scp_mg_analytics_question_recycler_answer_wrong(slot.question_id);
        words.d_word.push_back(slot.word);
        words.spoken_word.push_back(slot.spoken_word);
    }
    stt_close();
    widgets.dismiss();
    end_game({.stars_won = iCorrect,
              .iCorrect = iCorrect,
              .iWrong = iWrong,
              .p_score = 1.0 * points_per_word * iCorrect,
              .total_round = total_round,
              .details = std::move(words)},
             {.cards_after = open_time * 3.8, .has_review = true, .sends_result_view = false});
}

void gui_mg_12::toggle_word_pages()
{
    // The pages belong to the result screen, so nothing happens before it exists or while a reward
    // card covers it.
    if (did_shutdown_game || exists<gui_card_reward>() || !exists<gui_mg_result>()) return;
    scp_mg_review_hide_helper();
    the<gui_mg_result>().set_hidden(review);
    if (!review) {
        destroy_instance(pages);
        return scp_mg_review_create_review_button();
    }
    report_review();
    destroy_instance(b_review);
    pages = widgets.add(create<mg12_word_pages>(screen_centre, review_layer()));
}

} // namespace wb
