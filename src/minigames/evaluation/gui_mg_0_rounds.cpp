/*
 * Runs a single round. offer_round clears the previous one and shows the play button, begin_round
 * deals a task and starts the clocks, add_tokens brings the tokens, add_tap collects the taps and
 * judge decides. tock marks the open round, and taps, repeats and take-backs outside it are
 * ignored. judge then schedules the next build_screen or hands over to end_mode or fail. In the
 * sentence stage inputs and slots run in parallel, so the slot at an index shows the word tapped
 * at that index.
 */
#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/evaluation/gui_mg_0.hpp"
#include "minigames/evaluation/o_marshman.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/voice.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/effects/overlays.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace wb {
namespace {

constexpr Vec2 play_button_at{0, -10};
constexpr Vec2 speaker_at{0, -130};
constexpr Vec2 hand_offset{30, -20};
constexpr double slot_scale = 0.68;
constexpr int most_repeats = 3;

} // namespace

void gui_mg_0::offer_round()
{
    task = {};
    inputs.clear();
    slots.clear();
    max_hint = 0;
    // The test clock stands still while the round waits for its play button.
    test_timer_tock = false;
    // This is settled once per round, because judge raises try_count before end_mode asks whether
    // the round was practice.
    shows_practice = is_trial();
    // The category's name is not known before the deal, so that stage shows a waiting text for
    // now.
    top_text = display_stage == stage::categories ? localizedString_en("mg0_type_2_waiting") : prompt();
    round_text = fmt::format("{}/{}", test_cur_round, test_total_round);
    Analytics_SendEvent(fmt::format("MG0Stage{}Play", test_cur_round));

    const bool listens = display_stage == stage::listening;
    round_widgets.add(createButtonTargeted<btn_PlayAudio>(
        x + play_button_at.x, y + play_button_at.y, elements_layer(), {this, start_round},
        {.text = listens ? "LISTEN" : "PLAY", .icon = listens ? spr::glyph_speaker : spr::glyph_play}));
    stop_tweens(content_alpha);
    tween(content_alpha).to(1).over(text_fade_time);
}

std::string gui_mg_0::prompt() const
{
    // Only listening has a prompt for each mode: its second mode reads mg0_type_1_top_2, while
    // other stages end in 1.
    const int variant = display_stage == stage::listening ? mode : 1;
    const std::string text = localizedString_en(fmt::format("mg0_type_{}_top_{}", display_stage, variant));
    return replace_all(text, "&&CAT_NAME&&", task.text);
}

void gui_mg_0::begin_round()
{
    task = dealer.deal(display_stage, mode);
    // prompt fills in task.text, so it has to follow the deal.
    top_text = prompt();
    tock = true;
    // Practice uses up round time but no test time.
    test_timer_tock = !shows_practice;
    cur_time = Seconds(rules_of(display_stage).round_seconds);
    after(0.1s, [] { perform_event<btn_PlayAudio>(btn_parent::dismiss); });

    const bool listens = display_stage == stage::listening;
    if (listens) round_widgets.add(create<obj_first_hint>(position() + speaker_at, depth - 3));
    if (display_stage != stage::reading)
        forceVoice(listens ? task.marshmen_answers.front() : top_text, global().lang_en_country);
    // The round's own clock is already running during this wait.
    tokens_due = event_after(listens || display_stage == stage::reading ? 1.5s : 0.4s, place_tokens);
}

void gui_mg_0::add_tokens()
{
    for (int index = 0; const std::string& value : task.marshmen_values) {
        const Vec2 place = position() + token_place(index++);
        const auto token = round_widgets.add(
            createButtonTargeted<o_marshman>(place.x, place.y, depth - 2, {this, take_tap}, {.text = value}));
        token->dvalue = value;
        token->is_answer = std::ranges::count(task.marshmen_answers, value) > 0;
        // A word of a sentence is right only in its place, so its token cannot be judged alone.
        token->judges_itself = display_stage != stage::sentence;
        if (display_stage == stage::reading) token->make_card();
        if (display_stage == stage::listening && mode == 1 && token->is_answer)
            hand = round_widgets.add(create<obj_hand_animation>(place + hand_offset, depth - 3));
    }
    if (display_stage == stage::sentence) add_slots();
    if (display_stage == stage::listening)
        b_hint = round_widgets.add(createButtonTargeted<btn_icon_center>(
            x + speaker_at.x, y + speaker_at.y, elements_layer(), {this, hint}, {.icon = spr::glyph_speaker}));
}

void gui_mg_0::add_slots()
{
    for (int index = 0; index < std::ssize(task.marshmen_answers); ++index) {
        const Vec2 place = position() + slot_place(index);
        const auto slot = round_widgets.add(
            createButtonTargeted<o_marshman>(place.x, place.y, depth - 2, {this, take_tap}, {.scale = slot_scale}));
        slot->can_return = true;
        slot->display_index = index;
        slot->show_word("");
        slots.push_back(slot);
    }
}

void gui_mg_0::repeat_word()
{
    if (!tock) return;
    round_widgets.add(create<obj_first_hint>(position() + speaker_at, depth - 3));
    forceVoice(task.marshmen_answers.front(), global().lang_en_country);
    // The third repeat takes the button away.
    if (++max_hint == most_repeats) perform_event(b_hint, btn_parent::dismiss);
}

void gui_mg_0::add_tap()
{
    // ret_man is emptied as it is read, so one report counts as one tap at most.
    const auto token = std::exchange(ret_man, {});
    if (!tock || !token) return;
    if (display_stage == stage::sentence) {
        // Before the push, inputs.size() is the index of the next free slot: after two taps, the
        // third fills slot 2.
        slots.at(inputs.size())->show_word(token->dvalue);
        token->show_word("");
    }
    inputs.push_back(token);
    if (inputs.size() == task.marshmen_answers.size()) judge();
}

// Taps are undone from the end, so inputs never has a hole: position 1 with three taps gives back
// the third and the second and keeps the first. After each pop, inputs.size() is the index of the
// slot to blank.
void gui_mg_0::take_back(int position)
{
    while (tock && std::ssize(inputs) > position) {
        inputs.back()->show_word(inputs.back()->dvalue);
        inputs.pop_back();
        slots.at(inputs.size())->show_word("");
    }
}

void gui_mg_0::on_step()
{
    // Running out of round time does not end the round; judge then counts even a correct answer as
    // wrong.
    if (tock) cur_time -= Frames{1};
    if (!test_timer_tock) return;
    test_timer_time -= Frames{1};
    if (test_timer_time > 0s) return;

    // Between two rounds there is nothing to judge; the next round then ends as it starts.
    test_timer_time = 0s;
    test_timer_tock = false;
    // Using up the retries here makes the next grant_retry refuse, so a mistake can no longer be
    // repaired.
    player_retrys = most_retries;
    if (tock) judge();
}

void gui_mg_0::judge()
{
    tock = false;
    // The test clock can end a round before its tokens have come, and they must not appear
    // afterwards.
    tokens_due.cancel();
    destroy_instance(hand);
    perform_event(b_hint, btn_parent::dismiss);
    for (o_marshman* token : all<o_marshman>()) token->did_once = true;

    Words taps;
    for (const auto token : inputs) taps.push_back(token->dvalue);
    const bool in_time = cur_time > 0s;
    const bool right = in_time && task.is_answered_by(taps);
    for (const auto slot : slots) slot->show_verdict(right);
    if (right) fxPlay(snd::correct, {.gain = 0.5});

    if (shows_practice) {
        // A practice round finished too late is not counted, so one more practice round follows.
        if (in_time) ++try_count;
        return end_mode(false);
    }
    if (right) test_cur_round = std::min(test_cur_round + 1, test_total_round);
    // The category stage pays for each wrong round here, since end_mode hears only about the last
    // round of a mode.
    if (!right && display_stage == stage::categories && !grant_retry()) {
        event_after(0.5s, clear_screen);
        return fail();
    }
    if (cur_round == rules_of(display_stage).rounds) return end_mode(right);
    ++cur_round;
    // The verdict stays for 0.65 s, then the round's widgets go without a fade, and 0.5 s later
    // the next round is offered.
    after(0.65s, [this] { clear(false); });
    event_after(1.15s, build_screen);
}

} // namespace wb
