/*
 * Turns each recogniser status into feedback on the microphone button, and recognised text into a
 * verdict. process_status drives it: match_answer fills match, then free speech is handed on,
 * while other answers get returned_target_score from the server or the local scorer and pass
 * through judge. These steps share match, stt_ret_text and returned_target_score, so their order
 * matters. The handler hears of a recognised answer only at the end of its path, which online
 * means after the reply.
 */
#include "speech/_STT.hpp"

#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "speech/SpeechRequest.hpp"
#include "speech/ear.hpp"
#include "speech/hearing/feedback.hpp"
#include "speech/matching/scorer.hpp"
#include "speech/speech_windows.hpp"
#include "ui/buttons/microphone_buttons.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr Seconds wait_for_score = 6s;

} // namespace

void _STT::process_status()
{
    if (!stt_ready()) return;
    failure_countdown.cancel();
    // Each status starts with an empty match, so the handler never gets the text or verdict of an
    // earlier answer.
    match = {};
    is_collecting = stt_status == SpeechStatus::SpeechReady || stt_status == SpeechStatus::SpeechStarted;
    // A piece of free speech may be recognised while the next one is heard. Its pieces are one answer, and the game
    // stays quiet between them until it stops listening: the music that came back for the moment before the next piece
    // reached the microphone, in the middle of what she was saying.
    const bool is_free = binding.collection_type == CollectionType::free_text;
    // For example, the text of a first piece leaves is_collecting true while a second piece is
    // being recorded.
    if (is_free) is_collecting = is_collecting || recogniser.is_recording();
    if (!is_collecting && !is_free) resume_all_sounds();

    const FeedbackColours& colours = binding.colours;
    switch (stt_status) {
    case SpeechStatus::SpeechReady:
        // The wave that the last verdict left would otherwise stand over the new text on the
        // button.
        if (binding.target_button) destroy_all<obj_sound_wave>();
        show_on_button("tts_ready", colours.stt_ready_col);
        break;
    case SpeechStatus::SpeechStarted:
        stt_change_buttons_image_blend(hearing_tint);
        show_on_button("tts_listen", colours.stt_started_col);
        break;
    case SpeechStatus::SpeechEnd:
        stt_change_buttons_image_blend(thinking_tint);
        // A model still on its way keeps the verdict waiting a few seconds: she is told why.
        show_on_button(ear_getting_ready() ? "ear_model_getting_ready" : "tts_thinking", colours.stt_end_col);
        break;
    case SpeechStatus::SpeechError:
        stt_change_buttons_image_blend(colour::white);
        show_on_button("error", colours.stt_error_col);
        break;
    case SpeechStatus::SpeechToText:
        match_answer();
        // Both returns skip the respond below, because these paths call it themselves once they
        // have a result. Falling through would report the answer before it is judged.
        if (binding.collection_type == CollectionType::free_text) return hand_on_free_text();
        return is_online() ? ask_for_score() : score_locally();
    }
    respond(stt_status);
}

void _STT::match_answer()
{
    if (binding.collection_type == CollectionType::free_text) {
        match.collected_text = stt_type_2_processing(stt_ret_text);
        return;
    }
    // The cleaned text replaces the raw one in the member, since candidates and judge read it
    // again later.
    stt_ret_text = depunctuate(to_lower(stt_ret_text));
    const std::string chat_name = exists<_player>() ? the<_player>().s_curent_acc_chat : "";
    match = stt_type_1_processing(stt_ret_text, expected_string, {binding.checks, homophone_bank, chat_name});
}

/// Free speech is no answer to anything: it is handed on as it was heard, without a score, a log or a verdict, and
/// it changes nothing of the leniency.
void _STT::hand_on_free_text()
{
    stt_change_buttons_image_blend(colour::white);
    match.is_correct = false;
    respond(SpeechStatus::SpeechToText);
}

// The matcher's text comes first, then the alternatives in the order heard. With "cat" matched and
// "cap" and "cat" heard, the list is cat, cap, cat: duplicates stay.
Words _STT::candidates() const
{
    Words texts = split_alternatives(stt_ret_text);
    texts.insert(texts.begin(), match.collected_text);
    return texts;
}

void _STT::ask_for_score()
{
    stt_change_buttons_image_blend(thinking_tint);
    stt_thinking_for_mg5(true);
    // An earlier request that is still waiting goes first; its score would otherwise be judged
    // against the present match and expected_string.
    destroy_instance(scoring);
    // There are three ways out: a timeout offers a replay and gives no verdict, a reply without a
    // score is scored here, and a score goes to judge.
    const auto request = SpeechRequest::open(wait_for_score, [this](const SpeechRequest& reply) {
        if (reply.timed_out) return offer_replay();
        if (!reply.score.returned_target_score)
            return score_locally(); // The server's trouble is not the child's mistake.
        returned_target_score = *reply.score.returned_target_score;
        judge();
    });
    scoring = request;
    get_game_data(request->answer<SpeechScoreAnswer>(),
                  {.payload_type = "stt", .payload_subtype = "get", .client_level = stt_level(global().easy_mode)},
                  {{"target_string", expected_string}, {"result_array", candidates()}});
}

// It fills the same field as the server's score, so judge works alike for both.
void _STT::score_locally()
{
    returned_target_score = sttAnalyze(expected_string, candidates());
    judge();
}

// Gives the verdict at the present leniency, then logs, adapts, shows and reports it, in that
// order. A score of 0.5, for example, is correct at easy, where 0.33 is enough, but wrong at
// medium, which asks for 0.66.
void _STT::judge()
{
    stt_change_buttons_image_blend(colour::white);
    stt_thinking_for_mg5(false);
    match.is_correct = score_passes(returned_target_score, global().easy_mode);
    // A passed answer is logged and shown as the expected text, even if it was heard a little
    // differently.
    if (match.is_correct) match.collected_text = expected_string;
    // Logged before the leniency adapts, so that diff_level is the level at which this answer was
    // judged.
    log_answer();
    if (const int adapted = history.adapt(match.is_correct, global().easy_mode); adapted != global().easy_mode)
        set_easy_mode(adapted);
    // Only after logging: the log keeps the matcher's text of a wrong answer, while the button and
    // the handler get the first alternative as heard.
    if (!match.is_correct) match.collected_text = split_alternatives(stt_ret_text).front();
    show_verdict();
    respond(SpeechStatus::SpeechToText);
}

void _STT::log_answer() const
{
    // Answers without a question id, or given while there is no player, are not logged.
    if (qr_question_id == no_question || !exists<_player>()) return;
    scp_http_request_post({}, "setSTTLog.php",
                          {{"id", std::to_string(the<_player>().iUID)},
                           {"mgid", std::to_string(binding.minigame_id)},
                           {"qid", std::to_string(qr_question_id)},
                           {"expected", expected_string},
                           {"result", match.collected_text},
                           {"is_correct", match.is_correct ? "1" : "0"},
                           {"time", std::to_string(unix_time())},
                           {"stt_type", global().lang_en_country},
                           {"diff_level", stt_level(global().easy_mode)}});
}

void _STT::show_on_button(std::string_view key, Colour tint) const
{
    // A game may be bound without a button; the feedback is then left out.
    if (!binding.target_button) return;
    binding.target_button->text = localizedString(key);
    binding.target_button->blend_col = tint;
}

// The button first goes back to its default label and colour, and that is what remains when the
// game shows no results. Otherwise the heard text replaces the label, or at the easiest leniency a
// blank with a wave on it. The level read here is the one that judge has just adapted.
void _STT::show_verdict() const
{
    show_on_button("tts", binding.colours.stt_default_col);
    p_stt_btn* button = binding.target_button.get();
    if (!button || !binding.show_result) return;
    button->text = global().easy_mode == leniency::easy ? "" : match.collected_text;
    if (global().easy_mode != leniency::easy) return;
    const auto wave = create<obj_sound_wave>(button->the_x, button->the_y, button->elements_layer());
    // The wave is created even under a window that hides it, but invisible.
    wave->visible = !speech_window_open(&SpeechWindow::hides_wave);
}

void _STT::clear_feedback() const
{
    destroy_all<obj_sound_wave>();
    show_on_button("tts", colour::white);
    stt_change_buttons_image_blend(colour::white);
}

} // namespace wb
