/*
 * Turns keyboard edits and hints into the text of the current word. While keys are taken, each
 * step reads the keyboard, advances a blinking hint and brings the keyboard back if it has gone.
 * `round.typed` holds the real input and the keyboard only a copy, so `follow_input` writes the
 * text back after a change and derives the state, the glow of the hints and the OK button from it.
 */
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "minigames/speaking/spelling/gui_mg_6.hpp"
#include "minigames/speaking/spelling/spelling_buttons.hpp"
#include "runtime/keyboard.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/answer_buttons.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr int keyboard_return_frames = 10;
constexpr int blink_frames = 20;
constexpr int blinks_after_commit = 3;

} // namespace

bool gui_mg_6::takes_keys() const
{
    return round.tb_ready && !round.is_checking && !closed && !dialog_is_open();
}

void gui_mg_6::on_step()
{
    Super::on_step();
    if (!takes_keys()) return holds_keys() ? hold_keys_still() : put_keyboard_away();
    read_keys();
    blink_hint();
    keep_keyboard_up();
}

void gui_mg_6::keep_keyboard_up()
{
    // A PC has no keyboard on screen for the back key to close, so there it asks to leave at once. Only the game's
    // own keyboard counts: news left over from a text box of another screen is not the learner's back key.
    const bool backed = keyboard().take_backed() && keyboard_is_ours;
    keyboard_is_ours = keyboard().is_visible();
    if (backed && global().isPC) return on_key_release(Key::back);
    if (keyboard().is_visible() || (!global().isPC && ++show_keyboard_delay < keyboard_return_frames)) return;
    show_keyboard_delay = 0;
    keyboard().show();
    // The new keyboard starts from the text so far; otherwise `read_keys` would take the missing
    // letters for deletions.
    keyboard().set_buffer(round.typed.input_txt);
    keyboard_is_ours = true;
}

bool gui_mg_6::holds_keys() const
{
    return !global().isPC && keyboard_is_ours && keyboard().is_visible() && round.is_checking &&
           mg_state != State::over && !closed && !dialog_is_open();
}

void gui_mg_6::hold_keys_still()
{
    // Keys pressed during the check are overwritten and their news is used up, so none of it is
    // left for the next word.
    keyboard().set_buffer(round.typed.input_txt);
    keyboard().take_changed();
    keyboard().take_return();
}

void gui_mg_6::put_keyboard_away()
{
    if (!keyboard().is_visible()) return;
    keyboard().hide();
    // News of this closing is used up here, so that it is not later taken for the learner's back
    // key.
    keyboard().take_closed();
    keyboard().take_backed();
    keyboard_is_ours = false;
}

/// The keyboard edits a copy of the input; the difference is what was typed since the last frame.
void gui_mg_6::read_keys()
{
    if (!keyboard().is_visible()) return;
    if (keyboard().take_changed()) {
        const auto before = characters(round.typed.input_txt);
        const auto now = characters(keyboard().buffer());
        // Everything from the first difference on is deleted and typed again: from CAT to CART,
        // the T goes and R and T are typed.
        const auto [deleted, added] = std::ranges::mismatch(before, now);
        for (auto key = deleted; key != before.end(); ++key) round.typed.backspace();
        for (auto key = added; key != now.end(); ++key) {
            // A blinking hint comes before the key. With C typed and A blinking, pressing T gives
            // CAT.
            commit_hint();
            round.typed.type(*key);
        }
        if (characters(round.typed.input_txt) != before) play_varied(snd::click);
        follow_input();
    }
    if (!keyboard().take_return()) return;
    if (global().isPC) put_keyboard_away();
    start_check();
}

void gui_mg_6::give_hint()
{
    if (mg_state != State::typing) return;
    Analytics_SendEvent("MG6UseHint");
    play_varied(snd::sparkle);
    round.potent_star = std::max(round.potent_star - 1, 1);
    // A second hint settles the first at once, then steps over blanks so that it offers a letter.
    if (!round.hint_char.empty()) {
        commit_hint();
        while (round.typed.next_wanted() == " ") round.typed.append(" ");
    }
    round.hint_char = round.typed.next_wanted();
    follow_input();
}

void gui_mg_6::blink_hint()
{
    if (round.hint_char.empty() || ++hint_blink % blink_frames != blink_frames / 2) return;
    // The count starts at 2 and drops at each bright point, so the fourth one finds -1 and types
    // the letter in. The commit sets 3, and the decrement below makes it 2 again for the next
    // hint.
    if (round.hint_timer < 0) {
        commit_hint();
        follow_input();
    }
    --round.hint_timer;
}

void gui_mg_6::commit_hint()
{
    if (round.hint_char.empty()) return;
    round.typed.append(std::exchange(round.hint_char, ""));
    round.hint_timer = blinks_after_commit;
}

/// Brings the keyboard, the state and the buttons in line with the input.
void gui_mg_6::follow_input()
{
    keyboard().set_buffer(round.typed.input_txt);
    const bool is_complete = round.typed.is_complete();
    mg_state = is_complete ? State::complete : State::typing;
    for (btn_mg6_hint* button : all<btn_mg6_hint>()) button->glow = !is_complete;
    if (!is_complete) return perform_event(std::exchange(btn_ok, {}), btn_parent::dismiss);
    // A button that is already up is kept, so further edits to a complete word add no second one.
    if (btn_ok) return;
    btn_ok = widgets.add(createButtonTargeted<btn_gui_yes>(layout().ok_at.x, layout().ok_at.y, elements_layer(),
                                                           {this, check}, {.scale = 1.15}));
    btn_ok->do_sunray = true;
    btn_ok->hide_key = false;
    play_varied(snd::pop);
}

} // namespace wb
