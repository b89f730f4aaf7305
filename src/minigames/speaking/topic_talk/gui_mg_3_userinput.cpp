/*
 * Counts down the time to prepare, then collects speech in pieces until the speaking time is up.
 * Timers send the events that move it on: `start_listening` opens the recogniser, whose reports
 * come to `scp_mg3_stt_responder`, and `time_over` stops it. `finish_collecting` then makes
 * `on_step` try for the done button, which waits for late words. That button copies the text and
 * the pause count into the game and queues its `advance`.
 */
#include "minigames/speaking/topic_talk/gui_mg_3_userinput.hpp"

#include "art/kit.hpp"
#include "art/topic_talk.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/timers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/guides.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3.hpp"
#include "runtime/sound.hpp"
#include "runtime/time.hpp"
#include "town/town_scene.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr Seconds prep_starts_after = 3s;
constexpr Seconds least_time_to_listen = 1s;
constexpr Seconds longest_wait_for_words = 20s;
constexpr Vec2 done_offset{280, -100};
constexpr Vec2 picture_offset{-200, -128};

std::string preparation_line(int seconds)
{
    return localizedString("mg3_startsin") + "  " + scp_format_time(Seconds(seconds));
}

} // namespace

void gui_mg_3_userinput::on_create()
{
    Super::on_create();
    set_transition({.closed_at = closed_at, .open_at = open_at});
    // The topic's own times must be in place before the first countdown line is written below.
    if (const auto game = first<gui_mg_3>()) {
        iPrepTime = game->iReviewTime;
        iTime = game->iSpeakTime;
    }
    sTitle = localizedString("mg3_prep");
    sOutput = preparation_line(iPrepTime);
    open_window();
    stt_prepare(
        self(), 3, {}, [this](const SpeechResponse& heard) { scp_mg3_stt_responder(heard); },
        CollectionType::free_text);
}

void gui_mg_3_userinput::on_destroy()
{
    resume_all_sounds();
    // Ends what `stt_prepare` began in `on_create`; the responder given there refers to this
    // panel, which is going.
    stt_close();
    Super::on_destroy();
}

void gui_mg_3_userinput::on_opened()
{
    tween(text_alpha).to(1).over(open_time / 2);
    after(prep_starts_after, [this] {
        scp_timer(
            iPrepTime, 1, *this, start_listening,
            [this](double left) {
                iPrepTime = static_cast<int>(left);
                // Once `listen` has put up its own text, a late tick must not write the countdown
                // over it.
                if (is_prep) sOutput = preparation_line(iPrepTime);
            },
            dialog_is_open);
    });
}

void gui_mg_3_userinput::on_closing()
{
    tween(text_alpha).to(0).over(open_time / 2);
}

void gui_mg_3_userinput::on_user_event(int event)
{
    switch (event) {
    case make_done_button: return offer_done_button();
    case done: return hand_over();
    case start_listening: return listen();
    case time_over: return end_of_speaking();
    default: return Super::on_user_event(event);
    }
}

void gui_mg_3_userinput::on_step()
{
    Super::on_step();
    if (finish_collecting) offer_done_button();
}

/// The preparation is over. Without a microphone the learner is told once and may go on, or leave.
void gui_mg_3_userinput::listen()
{
    // `is_prep` is cleared at once, so a second `start_listening` cannot start another speaking
    // timer.
    if (closed || !is_prep) return;
    is_prep = false;
    sTitle = localizedString("mg3_ts");
    sOutput = localizedString("mg3_listen");
    if (!global().has_record_audio) scp_audio_permisions_check();
    // Read again because the permission check may have changed it.
    if (!global().has_record_audio) {
        has_no_microphone = true;
        sOutput = localizedString("mg3_no_microphone");
        // Makes `on_step` offer the done button straight away. Nothing was collected, so the game
        // then gets an empty text and no pauses.
        finish_collecting = true;
        return;
    }
    stt_collect("", no_question);
    is_collecting = true;
    scp_timer(
        iTime, 1, *this, time_over, [this](double left) { iTime = static_cast<int>(left); }, dialog_is_open);
}

void gui_mg_3_userinput::listen_again()
{
    // With one second or less to go, no new piece is begun, and `do_err` stays as it was.
    if (!is_collecting || iTime <= least_time_to_listen.count()) return;
    after(reset_timer, [this] {
        // The speaking time may run out during the 0.75 seconds of waiting, so the state is tested
        // again before listening.
        if (is_collecting) stt_collect("", no_question);
    });
    do_err = true;
}

void gui_mg_3_userinput::scp_mg3_stt_responder(const SpeechResponse& response)
{
    switch (response.status) {
    case SpeechStatus::SpeechReady: blend_col = rgb(0x00FFFF); return;
    case SpeechStatus::SpeechStarted: blend_col = rgb(0x008000); return;
    case SpeechStatus::SpeechEnd:
        // The next piece is heard while this one is worked out.
        blend_col = rgb(0xFFFF00);
        return listen_again();
    case SpeechStatus::SpeechError:
        // A failed piece adds nothing, and the silence around it counts as one pause with the next piece.
        blend_col = rgb(0xFF0000);
        return listen_again();
    case SpeechStatus::SpeechToText:
        blend_col = colour::white;
        if (s_user_string.empty()) {
            s_user_string = response.collected_text;
        } else {
            s_user_string += " " + response.collected_text;
            if (do_err) ++i_user_pauses;
        }
        return listen_again();
    }
}

void gui_mg_3_userinput::end_of_speaking()
{
    // Starts the limit on waiting in `offer_done_button`. Pieces still being worked out are added
    // to the text when they arrive, but `listen_again` asks for no more once `is_collecting` is
    // false.
    time_over_at = uptime();
    stt_stop_collecting();
    sTitle = sOutput = localizedString("mg3_finished");
    finish_collecting = true;
    is_collecting = false;
    event_after(3s, make_done_button);
}

void gui_mg_3_userinput::offer_done_button()
{
    // Both `on_step` and the delayed event come here, so an existing button or a finished
    // hand-over ends the matter.
    if (b_yes || handed_over || closed) return;
    // The last pieces may still be worked out; a recogniser that never finishes holds nobody up for long.
    if (stt_is_busy() && uptime() - time_over_at < longest_wait_for_words) return;
    b_yes = widgets.add(createButtonTargeted(*chatter_next_button.type(), x + done_offset.x, y + done_offset.y,
                                             elements_layer(), {this, done}, {}));
}

void gui_mg_3_userinput::hand_over()
{
    if (closed || std::exchange(handed_over, true)) return;
    if (const auto game = first<gui_mg_3>()) {
        // Text and pauses go in before the advance is queued, because the game grades them as soon
        // as it takes that step.
        game->s_user_string_game_two = s_user_string;
        game->i_user_pauses_game_two = i_user_pauses;
        game->event_after(open_time + 0.1s, gui_mg_3::advance);
    }
    close_window();
}

void gui_mg_3_userinput::replay_after_speech_failure()
{
    forget_score_card_return();
    if (const auto game = first<gui_mg_3>()) game->replay_after_speech_failure();
}

void gui_mg_3_userinput::on_draw_interface()
{
    const Placed fading({.alpha = text_alpha});
    draw_nine_slice(spr::panel, Rect::centred(x, y, 960, 640));
    draw_title_ribbon(Rect::centred(x, y - 320, 450, 80), sTitle, tone::purple);
    draw_nine_slice(spr::pill, Rect::centred(x, y - 240, 520, 56));
    draw_label(Rect::centred(x, y - 240, 490, 48), sOutput, {.size = 28});
    // The picture changes every second, as if it were thinking or talking.
    const int beat = static_cast<int>(is_prep ? iPrepTime : iTime) % 2;
    // The frame follows the parity of the seconds left, so 15 shows frame 1 and 14 frame 0. When
    // collecting has finished, it rests on frame 0.
    draw_sprite(is_prep ? Sprite(spr::mg3_thinking) : Sprite(spr::mg3_talking), x + picture_offset.x,
                y + picture_offset.y, {.frame = finish_collecting ? 0 : beat, .scale = 0.8});
    // The clock and the microphone belong to the speaking time only. The tint shows the
    // responder's last report: cyan for ready, green for speech begun, yellow for ended, red for
    // an error and white once text has come.
    if (!is_collecting) return;
    draw_text(x + 280, y - 180, localizedString("mg3_time"), {.size = 26, .colour = colour::ink});
    draw_sprite(spr::glyph_microphone, x + 280, y - 108, {.scale = 0.9, .tint = blend_col});
    draw_text_outline_auto(x + 280, y - 40, scp_format_time(Seconds(iTime)), 40, 400);
}

} // namespace wb
