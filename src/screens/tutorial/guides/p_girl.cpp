#include "screens/tutorial/guides/p_girl.hpp"

#include "core/audio.hpp"
#include "minigames/fwd.hpp"
#include "runtime/input.hpp"
#include "runtime/values.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/guides/chatter_buttons.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

// 0.5 + 0.5 = 1 second, by which time the words have been swapped and have faded in.
constexpr Seconds line_entrance = p_girl::show_time + p_girl::fade_time;
constexpr Seconds retry_delay = 0.05s;
constexpr Seconds skipped_actions_delay = 0.15s;
constexpr Vec2 left_guides_button{900, 320};
constexpr Vec2 right_guides_button{300, 320};

void dismiss_chatter_buttons()
{
    perform_event<p_managed_chatter_btn>(btn_parent::dismiss);
}

} // namespace

void p_girl::on_create()
{
    if (singleton()) return;
    visible = false;
    // Holds until the first reset, which puts the default of true back.
    isTypewriter = false;
}

void p_girl::on_user_event(int event)
{
    switch (event) {
    case play: return start_dialog();
    case next_line: return advance();
    case close: return end_dialog();
    case tap_skip: return skip();
    // The stored event is cleared before it runs again, so that passes_guard can store it anew if
    // the fade is still on.
    case run_deferred: return user_event(std::exchange(iActionEvent, no_event));
    case reset: return reset_record();
    case stop: return stop_dialog();
    }
}

void p_girl::on_step()
{
    if (is_playing && is_skipable && can_skip && pointer().released) user_event(tap_skip);
}

void p_girl::on_confirm_dialog(bool open)
{
    if (!open && !exists<gui_mg_result>()) can_skip = true;
}

// The pending call does nothing; it only marks the time in which others must wait. One event is
// remembered and tried again every 0.05 seconds, and further ones are dropped meanwhile. After a
// next_line at 0 s, a close at 0.3 s is kept and runs soon after 1 s, while a tap_skip at 0.4 s is
// lost.
bool p_girl::passes_guard(int event, Seconds length)
{
    if (!transition.pending()) {
        transition = after(length, [] {});
        return true;
    }
    if (iActionEvent == no_event) {
        iActionEvent = event;
        event_after(retry_delay, run_deferred);
    }
    return false;
}

void p_girl::clear_guard()
{
    transition.cancel();
    iActionEvent = no_event;
}

bool p_girl::is_on_last_line() const
{
    return chat_pointer + 1 >= std::ssize(chat_array);
}

const DialogLine& p_girl::line() const
{
    // Serves for a pointer outside the list, so callers need no check; an empty timed dialog
    // closes after the default 5 seconds.
    static const DialogLine silence;
    if (chat_pointer < 0 || chat_pointer >= std::ssize(chat_array)) return silence;
    return chat_array[static_cast<std::size_t>(chat_pointer)];
}

void p_girl::start_dialog()
{
    if (!passes_guard(play, show_time + 2 * fade_time)) return;
    cancel_line();
    visible = is_playing = true;
    chat_pointer = 0;
    fade(bubble_scale, 1, show_time).ease(Ease::out_bounce);
    fade(bubble_alpha, 1, fade_time);
    fade(text_alpha, 1, fade_time).delay(show_time);
    // show_text comes first because it works out the typing time that begin_line adds to its
    // timers.
    show_text(0s);
    begin_line();
}

void p_girl::advance()
{
    if (!is_playing || !passes_guard(next_line, 2 * fade_time)) return;
    Analytics_SendEvent("DialogSkip");
    if (!is_on_last_line()) ++chat_pointer;
    if (!line().text.empty()) {
        fade(text_alpha, 0, fade_time);
        // The second fade starts as the first ends, at the moment of the swap, so the words change
        // while they are invisible.
        fade(text_alpha, 1, fade_time).delay(fade_time);
        show_text(fade_time);
    }
    begin_line();
}

void p_girl::show_text(Seconds swap_delay)
{
    const std::string plain = replace_all(replace_all(dialogChatConstants(line().text), "&quot;", "\""), "&#39;", "'");
    const TaggedText prepared = take_colour_tags(plain);
    const auto swap = [this, prepared] {
        sTypewriterSourceString = prepared.text;
        tagged_colour = prepared.front;
        chat_text = isTypewriter ? "" : prepared.text;
    };
    text_swap.cancel();
    if (swap_delay > 0s)
        text_swap = after(swap_delay, swap);
    else
        swap();

    next_tick.cancel();
    isTypewriterWriting = isTypewriter;
    if (!isTypewriter) return;
    // 40 characters at 0.025 seconds and speed 1 make 1 second, at speed 2 half of that. The lower
    // bound prevents a division by zero.
    iTypewriterTimeForLine = iTypewriterTime * char_count(prepared.text) / std::max(iTypewriterSpeed, 0.01);
    next_tick = after(line_entrance, [this] { type_on(); });
}

void p_girl::type_on()
{
    if (chat_text == sTypewriterSourceString) {
        isTypewriterWriting = false;
        return;
    }
    if (sndTypewriterVoice) fxPlay(*sndTypewriterVoice);
    const int step = std::max(1, to_int(round_even(iTypewriterSpeed)));
    // An empty text counts as one character, so at speed 1 ten characters show as 2, 3 and so on;
    // the ninth tick shows them whole and the tenth ends the writing.
    const int shown = std::max(1, char_count(chat_text)) + step;
    chat_text = shown < char_count(sTypewriterSourceString) ? substring(sTypewriterSourceString, 0, shown)
                                                            : sTypewriterSourceString;
    next_tick = after(iTypewriterTime, [this] { type_on(); });
}

void p_girl::begin_line()
{
    const Seconds typing = isTypewriter ? iTypewriterTimeForLine : 0s;
    image_index = line().pose;
    if (line().button != ChatterButton::none) dismiss_chatter_buttons();
    schedule_line_actions(line_entrance + typing, true);
    scdChat.cancel();
    // Counted from the start of the line: 5 seconds plus 1 of typing makes 6. A manual dialog or a
    // time of line_waits sets no timer.
    if (iPlaybackType != PlaybackType::manual && line().time < line_waits)
        scdChat = event_after(line().time + typing, is_on_last_line() ? close : next_line);
}

void p_girl::schedule_line_actions(Seconds delay, bool with_button)
{
    if (line().button == ChatterButton::none && !line().command) return;
    // The line is copied into the call, because a script may rewrite chat_array before it runs.
    line_actions = after(delay, [this, with_button, shown = line()] {
        const Vec2 place = shown.button_at.value_or(is_left ? left_guides_button : right_guides_button);
        if (with_button) make_chatter_button(shown.button, place, elements_layer());
        if (shown.command) shown.command(*this);
    });
}

void p_girl::cancel_line()
{
    for (const DelayedCall& call : {scdChat, text_swap, next_tick, line_actions}) call.cancel();
    isTypewriterWriting = false;
}

void p_girl::skip()
{
    if (!is_playing || !passes_guard(tap_skip, 2 * fade_time)) return;
    if (isTypewriterWriting) return complete_line();
    // The guard just taken for this tap would hold up the next_line or close sent below, so it is
    // given back.
    clear_guard();
    cancel_line();
    finish_fades();
    if (skip_type == line_by_line) dismiss_chatter_buttons();
    const bool goes_on = !is_on_last_line() && (skip_type == line_by_line || isTypewriter);
    user_event(goes_on ? next_line : close);
}

void p_girl::complete_line()
{
    // Typing is slower than its estimate, so the line's actions may have run already.
    const bool actions_are_due = line_actions.pending();
    // This drops the automatic advance too, and it is not set again: a line completed by a tap
    // stays until another event moves it on.
    cancel_line();
    chat_text = sTypewriterSourceString;
    if (skip_type != line_by_line && skip_type != 0) {
        finish_fades();
        return clear_guard();
    }
    // While a button is still up, only the command is run, so that no second button appears.
    if (actions_are_due)
        schedule_line_actions(skipped_actions_delay,
                              std::ranges::all_of(all<p_managed_chatter_btn>(), &btn_parent::is_imploding));
}

// The text fades out until 0.5 s and the bubble folds until 1 s; only then is a guide with
// auto_dismiss sent away. is_playing drops at once, so a second close is ignored.
void p_girl::end_dialog()
{
    if (!is_playing || !passes_guard(close, 2 * fade_time)) return;
    is_playing = false;
    scdChat.cancel();
    fade(text_alpha, 0, fade_time);
    fade(bubble_scale, 0, show_time).delay(fade_time).ease(Ease::out_bounce);
    fade(bubble_alpha, 0, fade_time).delay(fade_time);
    call_back_soon();
    if (auto_dismiss) {
        after(show_time + fade_time, [this] { perform_event<_girls>(auto_dismiss_event); });
        dismiss_chatter_buttons();
    }
    on_closing();
}

void p_girl::call_back_soon()
{
    // Taking the callback out means it is told once. The event reaches the listener after 0.5 +
    // 0.5 + 0.45 = 1.45 seconds.
    const Callback told = std::exchange(callback, {});
    for (Object* listener : told.target.instances())
        listener->event_after(show_time + fade_time + _girls::hide_time, told.event);
}

void p_girl::stop_dialog()
{
    if (!is_playing) return;
    callback = {};
    cancel_calls();
    cancel_line();
    finish_fades();
    auto_dismiss = false;
    clear_guard();
    end_dialog();
}

void p_girl::reset_record()
{
    if (!std::exchange(live_reset, false)) visible = false;
    clear_guard();
    cancel_line();
    finish_fades();
    // Finishing a fade sets its field to the target, so the zeros have to come after that.
    bubble_scale = bubble_alpha = text_alpha = 0;
    is_playing = false;
    static_cast<DialogSettings&>(*this) = {};
    chat_array.clear();
    dismiss_chatter_buttons();
    // Runs last, so that a guide can put its own values over the defaults restored above.
    on_reset();
}

Tween p_girl::fade(double& field, double value, Seconds time)
{
    std::erase_if(fades, [](const Tween& old) { return !old.playing(); });
    return fades.emplace_back(tween(field).to(value).over(time));
}

void p_girl::finish_fades()
{
    // They finish in the order they were made, so text_alpha, which advance fades out and then in,
    // ends at 1.
    for (const Tween& running : std::exchange(fades, {})) running.finish();
}

} // namespace wb
