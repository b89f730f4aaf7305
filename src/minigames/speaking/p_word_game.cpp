/*
 * Fetches the questions of a single-word game and draws its window. The questions come whole or
 * not at all: read_questions hands back an empty list on failure, and take_picture_words passes
 * that emptiness on. Drawing goes from the scene to the play, so that a game supplies draw_play
 * and leaves the fading and the order to this base.
 */
#include "minigames/speaking/p_word_game.hpp"

#include "core/audio.hpp"
#include "core/globals.hpp"
#include "minigames/framework/pictures.hpp"
#include "runtime/random.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/voice.hpp"
#include "ui/dialogs/confirm_request.hpp"

#include <fmt/format.h>

namespace wb {

std::vector<p_word_game::Question> p_word_game::read_questions(int wanted, const std::vector<std::string>& fields)
{
    // scheduled_words_list is read after take_questions has succeeded, so the order of these two
    // steps matters.
    if (!take_questions(wanted)) return {};
    std::vector<Question> questions;
    for (const WordRecord& record : scheduled_words_list) {
        auto values = scp_mg_analytics_question_recycler_read_record_meta_data(record.id, fields);
        // One unreadable record drops the questions gathered so far, so a caller never starts a
        // game with a partial list.
        if (!values) {
            give_up();
            scpGetUserConfirm({.title = "error", .body = "game_data_error", .isAcknowledge = true});
            return {};
        }
        questions.push_back({record.id, std::move(*values)});
    }
    return questions;
}

std::vector<PictureWord> p_word_game::take_picture_words(int wanted)
{
    std::vector<PictureWord> words;
    for (const auto& [question_id, fields] : read_questions(wanted, {"Word", "Image_Location"}))
        words.push_back({question_id, fields[0], load_question_picture(fields[1]), fields[1]});
    return words;
}

std::optional<PictureWord> p_word_game::read_picture_word(int question_id)
{
    const auto fields =
        scp_mg_analytics_question_recycler_read_record_meta_data(question_id, {"Word", "Image_Location"});
    // The size is tested before the fields are indexed. A word that is empty or "0" counts as no
    // question.
    if (!fields || fields->size() < 2 || (*fields)[0].empty() || (*fields)[0] == "0") return std::nullopt;
    return PictureWord{question_id, (*fields)[0], load_question_picture((*fields)[1]), (*fields)[1]};
}

void p_word_game::report_round(bool passed) const
{
    report_play(passed ? "RoundPassed" : "RoundFailed");
}

void p_word_game::report_review() const
{
    Analytics_SendEvent(fmt::format("MG{}Review", mg_index));
    Analytics_SendEvent(fmt::format("ShowMG{}Review", mg_index), as_screen_view);
}

void p_word_game::on_draw_interface()
{
    if (openness <= 0) return;
    draw_scene();
    // Once the game has ended the play is left out, except while a word is being reviewed.
    if (has_ended && !reviewing_word) return;
    // Shifts the play by the window's distance from the centre, which is 0 when it stands there.
    // The scene was drawn before this and stays put.
    const Placed moving({.x = x - screen_centre.x, .alpha = openness});
    draw_play();
}

void p_word_game::draw_scene() const
{
    draw_sprite(scene, 0, 0, {.alpha = openness});
}

void say_word(std::string_view word)
{
    forceVoice(word, global().lang_en_country);
}

std::string with_blanks(std::string_view word)
{
    return replace_all(replace_all(word, "_", " "), "-", " ");
}

void play_varied(const Sound& sound, double spread)
{
    // A spread of 0.1 gives a pitch between 0.9 and 1.1.
    fxPlay(sound, {.pitch = random_real(1 - spread, 1 + spread)});
}

} // namespace wb
