/*
 * Speaks the text in tts_string when the speak event comes. Callers set the text, the language and
 * tts_que first, since the event carries none of them. The rate comes from the config, at creation
 * and again by level.
 */
#include "speech/_TTS.hpp"

#include "core/globals.hpp"
#include "data/config.hpp"
#include "player/_player.hpp"

namespace wb {
namespace {

constexpr int beginner_level = 2;

} // namespace

void _TTS::on_create()
{
    if (singleton()) return;
    global().tts_init = global().tts_available = true;
    tts_lang = global().lang;
    tts_update_rate = config_number("root.R1.tts_rate.default");
}

void _TTS::on_user_event(int event)
{
    switch (event) {
    case speak: return say();
    case set_rate_by_level: return choose_rate();
    }
}

void _TTS::say()
{
    // This comes before the check for blank text, so a blank text that is not queued still
    // silences the voice.
    if (!tts_que) mouth.stop();
    if (trimmed(tts_string).empty()) return;
    const double rate = tts_lang == "en" ? tts_update_rate : 1;
    if (tts_lang.starts_with("en") && global().support_local_en) tts_lang = global().lang_en_country;
    mouth.say({.text = to_lower(tts_string), .language = tts_lang, .rate = rate});
}

void _TTS::choose_rate()
{
    const int level = the<_player>().b_current_play_eval;
    // Level 1 reads the default rate, level 2 the beginner rate and level 3 the advance rate.
    const std::string pace = level < beginner_level ? "default" : level == beginner_level ? "beginner" : "advance";
    tts_update_rate = config_number("root.R1.tts_rate." + pace);
}

} // namespace wb
