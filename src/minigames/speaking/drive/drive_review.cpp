/*
 * Runs the word panel of the review, where a missed word can be heard and said again. Choosing a
 * word opens the panel after a short delay; its speak button sends the same event as the game's
 * microphone, so it comes through listen() and its permission check. The verdict returns through
 * take_review_answer: a wrong one leaves the panel open for another try, and a right one strikes
 * the word from `wrong_words_list` and closes the panel. `is_listening` and `is_hearing` keep the
 * two buttons from working at once.
 */
#include "art/kit.hpp"
#include "core/audio.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/window/review_widgets.hpp"
#include "minigames/speaking/drive/btn_listen.hpp"
#include "minigames/speaking/drive/gui_mg_2.hpp"
#include "rewards/fwd.hpp"
#include "speech/fwd.hpp"
#include "speech/listening.hpp"
#include "speech/matching/word_rules.hpp"

#include <algorithm>

namespace wb {

namespace {

// Under the counts of the review's box.
constexpr Vec2 listen_at{screen_centre.x, 402};
constexpr Vec2 panel_button_size{380, 84};
constexpr double panel_step = 98;
constexpr Seconds panel_delay = 0.5s;
constexpr Seconds close_after_right = 1.2s;

} // namespace

void gui_mg_2::toggle_review_list()
{
    // The list stays as it is while a word panel or a reward card is up.
    if (did_shutdown_game || reviewing_word || exists<gui_card_reward>()) return;
    scp_mg_review_show_hide();
    report_review();
}

/// The listen and speak buttons for `word_to_review`, with a way back to the list.
void gui_mg_2::scp_mg_2_review_process_click_helper()
{
    if (reviewing_word || !review || did_shutdown_game) return;
    scp_mg_review_reviewing_word_helper();
    // Copied because the panel is built half a second later; the buttons get the word that was
    // chosen at the click.
    const std::string word = word_to_review;
    after(panel_delay, [this, word] {
        const auto add = [&](int option, double y, const std::string& label, const Sprite& icon, int tone) {
            const auto button = createButtonTargeted<btn_listen>(
                listen_at.x, y, review_layer(), {this, option == btn_listen::speak ? microphone_pressed : hear_word},
                {.text = label, .sprite = spr::button, .frame = tone, .size = panel_button_size, .icon = icon});
            button->option = option;
            button->target_word = word;
            return button;
        };
        listen_button = add(btn_listen::listen, listen_at.y, word, spr::glyph_speaker, tone::blue);
        speak_button = add(btn_listen::speak, listen_at.y + panel_step, localizedString("mg2_review4"),
                           spr::glyph_microphone, tone::green);
        // With these steps the three buttons stand at y 402, 500 and about 593.
        scp_mg_review_create_exit_review_button(listen_at.x, listen_at.y + panel_step * 1.95, review_layer(),
                                                close_word_panel);
    });
}

void gui_mg_2::hear_review_word()
{
    if (!reviewing_word || is_hearing || is_listening) return;
    is_hearing = true;
    say_word(word_to_review);
    // The flag is held for a fixed half second, not for the length of the word. During it neither
    // button reacts.
    after(0.5s, [this] { is_hearing = false; });
}

/// The back button waits for the verdict, so that the panel cannot go while it listens for its word.
void gui_mg_2::say_review_word()
{
    // As in listen(), the flag is set only once the other checks have passed. `speak_button` is
    // empty until the delayed panel has been built.
    if (!reviewing_word || !speak_button || is_hearing || stt_is_collecting() || std::exchange(is_listening, true))
        return;
    if (b_close_review_word) b_close_review_word->lock();
    // The last try's mark goes before the new one begins.
    speak_button->review_result = Outcome::open;
    stt_change_target_button(speak_button);
    stt_collect(word_to_review);
}

void gui_mg_2::take_review_answer(const SpeechResponse& response)
{
    // Other statuses, such as SpeechEnd, leave `is_listening` set and the back button locked, for
    // the text is still to come.
    if (response.status != SpeechStatus::SpeechToText && response.status != SpeechStatus::SpeechError) return;
    is_listening = false;
    // Both sides are put in small letters and stripped of punctuation before they are compared. A
    // recognition error counts as wrong.
    const bool is_right = response.status == SpeechStatus::SpeechToText &&
                          depunctuate(to_lower(response.collected_text)) == depunctuate(to_lower(word_to_review));
    destroy_all<obj_sound_wave>();
    if (speak_button) {
        speak_button->review_result = is_right ? Outcome::won : Outcome::lost;
        if (speak_button->text.empty()) speak_button->text = localizedString("mg2_review4");
    }
    fxPlay(is_right ? snd::correct : snd::wrong, {.gain = 0.5});
    if (!is_right) {
        // Only a wrong answer unlocks the back button; after a right one the panel closes by
        // itself.
        if (b_close_review_word) b_close_review_word->can_click = true;
        return;
    }
    // Removes every entry equal to the word, so a word missed twice is cleared by one right
    // answer.
    std::erase(wrong_words_list, word_to_review);
    event_after(close_after_right, close_word_panel);
}

void gui_mg_2::scp_mg_2_close_review_word_helper()
{
    if (!reviewing_word || did_shutdown_game) return;
    perform_event<btn_listen>(btn_parent::dismiss);
    // The exchange empties the member as the button is dismissed, so later checks of it find
    // nothing to lock or unlock.
    perform_event(std::exchange(b_close_review_word, {}), btn_parent::dismiss);
    scp_mg_review_reviewing_word_helper();
    // The rows are marked anew from what is left in the list, so a word just said rightly shows as
    // correct.
    for (btn_word_review* row : all<btn_word_review>())
        row->correct = std::ranges::count(wrong_words_list, row->text) == 0;
}

} // namespace wb
