/*
 * Takes a picture card through one of two flows, chosen by is_sequence(). In memory sequence an
 * event or a tap lights the card and speaks its word, and a tap also hands the pick to the window.
 * In tap-and-say a tap locks the whole board, speaks the word and collects speech; judge() then
 * compares ret_text with the word, reports to the window and, outside review, opens the board
 * again. Cards reach each other through parent->image_objects_list, and can_click and
 * dont_enable_button together decide whether a card answers a tap.
 */
#include "minigames/cards/board/btn_image_object.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/cards.hpp"
#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/board/p_card_game.hpp"
#include "minigames/cards/board/round_pacing.hpp"
#include "runtime/sound.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/listening.hpp"
#include "speech/matching/word_rules.hpp"
#include "speech/speech_windows.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/effects/overlays.hpp"

namespace wb {

namespace {

constexpr Seconds glow_times[] = {0s, 0.3s, 1s, 1.7s};
constexpr Seconds word_delay = 0.35s;
constexpr Seconds listen_delay = 0.75s;
constexpr Seconds swing_delay = 1.5s;
constexpr Vec2 hover_growth{16, 8};
constexpr double hover_scale = 0.1;
constexpr Vec2 card_size{208, 262};
constexpr Vec2 hand_offset{30, 40};

// No wave of an easy verdict shows while the cards are out.
const SpeechWindows cards{{.window = &type_of<btn_image_object>(), .hides_wave = true}};

/// As the recogniser's matching sees it: lower case, without the marks a word may be written with.
std::string comparable(std::string_view text)
{
    std::string plain;
    // "Don't!" goes on to depunctuate as "dont". Both the heard text and the card's word pass
    // through here, so a mark written on one side alone does not spoil the match.
    for (const char letter : text)
        if (letter != '!' && letter != '.' && letter != '?' && letter != '\'') plain += letter;
    return depunctuate(to_lower(plain));
}

} // namespace

void btn_image_object::on_create()
{
    Super::on_create();
    icon = {};
    draw_texts = false;
    use_nineslice = false;
    hit_size = card_size;
    // Half, because fade_in_picture runs two fades in a row, the picture and then the word;
    // together they last g_ui_time.
    fade_time = global().g_ui_time / 2;
    // Also serves as a marker: draw_listening shows the panel while s_mic_status equals this text.
    s_listening_for_input = localizedString("cards_speak");
    the_x = screen_centre.x - 40;
    the_y = y + 30;
}

void btn_image_object::on_user_event(int event)
{
    switch (event) {
    case listen: stt_change_target_button(Ref<p_stt_btn>(id)); return stt_collect(word, question_id);
    case verdict: return judge();
    case stop_listening:
        // judge() clears is_collect as well, so a stop that arrives after the verdict does not
        // judge the same answer twice.
        if (!std::exchange(is_collect, false)) return;
        resume_all_sounds();
        return judge();
    case hand_hint: return put_hand_hint();
    case glow:
        depth = parent ? parent->depth - 6 : depth;
        create<obj_card_wave_effect>(x, y, depth);
        draw_hand_for_mg_4 = true;
        return;
    case playback_end: sequence_playing = false; return;
    case enable:
        // An enable booked a second ago by show_card may arrive after tap_to_say has locked the
        // board; the flag keeps the lock.
        if (dont_enable_button) return;
        can_click = true;
        frame_color = is_sequence() ? resting : frame_color_index;
        return;
    case show: return show_card();
    case reveal: return fade_in_picture(true);
    default: return Super::on_user_event(event);
    }
}

void btn_image_object::on_alarm(int number)
{
    if (number == to_lower_layer) {
        if (parent) depth = parent->image_objects_lower_layer();
        return;
    }
    // A tap-and-say card is opened by its round, not by the button's own unlock.
    if (number == unlock && !is_sequence()) return;
    Super::on_alarm(number);
}

void btn_image_object::fade_in_picture(bool with_face)
{
    // A picture fades in once. Later calls leave it as it is and play no sound.
    if (image_alpha_2 > 0) return;
    // The pitch climbs along the sequence: 0.9 for card 0, 1.15 for card 5.
    fxPlay(snd::cards_reveal, {.pitch = 0.9 + 0.05 * sequence_number});
    if (with_face) tween(face_alpha).from(1).to(0).over(fade_time);
    tween(image_alpha_2).from(0).to(1).over(fade_time);
    tween(image_alpha_3).from(0).to(1).over(fade_time).delay(fade_time);
}

// Lights the card for a playback step, a pick, an opening or a right answer. It blocks taps at
// once and books the unlock a second later unless dont_enable_button is set, so callers must set
// that flag first.
void btn_image_object::show_card()
{
    can_click = false;
    destroy_all<obj_hand_animation>();
    if (is_sequence())
        for (btn_image_object* card : all<btn_image_object>()) {
            if (card->parent) card->depth = card->parent->image_objects_lower_layer();
            card->draw_hand_for_mg_4 = false;
        }
    frame_color = frame_color_index;
    if (sequence_playing && parent) {
        // The last ripple of the card before would still be running round a card that has gone dark.
        destroy_all<obj_card_wave_effect>();
        fxPlay(snd::cards_glow);
        for (const Seconds at : glow_times) event_after(at, glow);
        // With iRound at 3, card 2 books the hint on card 0, timed with its own last glow. The
        // hint points at the first card to tap.
        if (sequence_number == parent->iRound - 1)
            for (const auto card : parent->image_objects_list)
                if (card->sequence_number == 0) card->event_after(1.7s, hand_hint);
        say_word(word);
    }
    if (!dont_enable_button) event_after(1s, enable);
    if (!is_sequence()) frame_color = is_correct == 1 ? answered_right : open;
}

void btn_image_object::put_hand_hint()
{
    if (!is_sequence() || !parent || parent->iRound >= 4 || current_account().prompts.has_played(4)) return;
    create<obj_hand_animation>(x + hand_offset.x, y + hand_offset.y, parent->depth - 8);
}

void btn_image_object::on_press()
{
    // was_pressed is set only when every check passes, so on_release ignores a release whose press
    // was refused.
    if (!can_click || hide || is_imploding || dialog_is_open()) return;
    if (!is_sequence() && parent && !parent->may_open(*this)) return;
    was_pressed = true;
    press_start_time = uptime();
}

void btn_image_object::on_release()
{
    if (!std::exchange(was_pressed, false) || dialog_is_open() || !parent || is_imploding) return;
    is_sequence() ? tap_in_sequence() : tap_to_say();
}

void btn_image_object::on_enter()
{
    if (!can_click || hide) return;
    // x5 is twice y5 because the drawing adds x5 to the whole size and y5 to the top edge alone,
    // which keeps the card centred as it swells.
    for (auto [field, to] : {std::pair{&x5, hover_growth.x}, {&y5, hover_growth.y}, {&image_xscale_4, hover_scale}})
        tween(*field).from(0).to(to).over(0.15s).ease(Ease::in_out_quad).play(Play::there_and_back);
}

void btn_image_object::tap_in_sequence()
{
    if (image_alpha_2 < 1 || !can_click || sequence_playing || hide) return;
    fxPlay(snd::click);
    speak_word_later();
    dont_enable_button = false;
    show_card();
    // Must follow show_card, which destroys every hand on the board.
    for (const auto card : parent->image_objects_list)
        if (card->sequence_number == sequence_number + 1) card->user_event(hand_hint);
    parent->take_pick(*this);
}

void btn_image_object::speak_word_later()
{
    after(word_delay, [this] { say_word(word); });
}

void btn_image_object::tap_to_say()
{
    if (!can_click || sequence_playing || hide) return;
    const bool may_retry = parent->mode == p_card_game::solo && button_collor == wrong;
    // The picture's alpha stays up after a wrong answer, so it marks a card that was opened
    // before. Such a card opens again only for a solo retry or in review.
    if (image_alpha_2 > 0 && !may_retry && !parent->in_review()) return;
    create<obj_card_wave_effect>(x, y, depth);
    // A learner without a microphone was told so when the game began; the card simply stays closed.
    if (!global().has_record_audio) detect_microphone();
    if (!global().has_record_audio) {
        fxPlay(snd::refuse);
        tween(image_angle).from(5).to(0).over(0.5s).ease(Ease::out_elastic);
        return;
    }
    // One card listens at a time. With dont_enable_button set, the show_card below books no
    // unlock, and the board stays shut until the verdict.
    for (const auto card : parent->image_objects_list) {
        card->can_click = false;
        card->dont_enable_button = true;
    }
    show_image = true;
    if (image_alpha_2 == 0) fade_in_picture(false);
    fxPlay(snd::click);
    speak_word_later();
    parent->take_opening(*this);
    start_listening();
    show_card();
}

void btn_image_object::start_listening()
{
    is_collect = true;
    frame_color = open;
    // The word is spoken at 0.35 s and listening starts at 0.75 s, so the card's own voice has a
    // 0.4 s lead.
    event_after(listen_delay, listen);
    s_mic_status = s_listening_for_input;
    // judge() reads ret_text, so words left from the last attempt must not be there.
    ret_text.clear();
    tween(image_alpha_4).from(0).to(1).over(0.3s);
    after(swing_delay, [this] {
        // A verdict may come within these 1.5 s. judge() has then already stopped the tweens, and
        // a swing started now would go on with nothing to end it.
        if (!is_collect) return;
        tween(image_scale_1).from(0.6).to(0.8).over(0.5s).ease(Ease::in_back).play(Play::patrol);
        tween(image_scale_2).from(1).to(1.2).over(0.5s).ease(Ease::in_back).play(Play::patrol);
    });
}

void btn_image_object::judge()
{
    is_collect = false;
    stop_tweens(image_scale_1);
    stop_tweens(image_scale_2);
    image_scale_1 = 0.6;
    image_scale_2 = 1;
    tween(image_alpha_4).to(0).over(0.3s);
    const std::string heard = comparable(ret_text);
    // Silence is always wrong, even for a word that comparable() reduces to nothing.
    const bool is_match = !heard.empty() && heard == comparable(word);
    // In review the answer only colours the word button and goes to the window; no attempt is
    // spent and no analytics event is sent.
    if (parent && parent->in_review()) {
        button_collor = is_match ? right : wrong;
        parent->take_verdict(*this, is_match);
        return;
    }
    // A verdict the window no longer takes ends here, before it costs an attempt.
    if (!parent || !parent->takes_verdict()) return;
    Analytics_SendEvent(is_match ? "MG5STTTrue" : "MG5STTFalse");
    ++attemps_used;
    user_correct = is_match;
    dont_enable_button = false;
    if (is_match) {
        is_correct = 1;
        button_collor = right;
        // The enable event copies this into frame_color a second later, so the answered look
        // outlasts the unlock.
        frame_color_index = answered_right;
        tween(image_alpha_4).from(0).to(1).over(0.7s).play(Play::there_and_back);
    } else {
        s_mic_status = ret_text;
        button_collor = wrong;
        // Closes the card again for the solo retry; in a duel it stays open with its word marked
        // wrong.
        if (parent->mode == p_card_game::solo) show_image = false;
    }
    parent->take_verdict(*this, is_match);
    if (is_match) show_card();
    // Comes last because show_card has just set can_click to false on this card.
    for (const auto card : parent->image_objects_list) card->can_click = true;
}

} // namespace wb
