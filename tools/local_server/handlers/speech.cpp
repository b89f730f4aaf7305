#include "local_server/feature.hpp"
#include "local_server/guess_limit.hpp"
#include "local_server/text_limits.hpp"
#include "local_server/turns.hpp"

#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "platform/speech/signal.hpp"
#include "speech/engines.hpp"
#include "speech/matching/scorer.hpp"

#include <algorithm>
#include <string_view>

// Scores, voices and recognition, by the same engines as the game's own, and the log of spoken answers.
namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS spoken_answers (
        player INTEGER, minigame INTEGER, question INTEGER, expected TEXT, result TEXT, is_correct INTEGER,
        time INTEGER, variant TEXT, leniency TEXT);
)";

constexpr int voice_reply = 59;
constexpr int score_reply = 62;
constexpr int recognition_reply = 63;
constexpr int history_reply = 67;
constexpr int log_reply = 156;
constexpr int history_length = 10;

/// A spoken answer is a word or a sentence, said in seconds: the server listens to no more of one than this.
constexpr std::size_t longest_speech_seconds = 30;

/// What the ear heard is a few ways of hearing it.
constexpr std::size_t most_hearings = 100;

/// A word of the game is some letters long; one far longer is spelt out letter by letter, and keeps the voice busy
/// for a long while.
constexpr std::size_t longest_word = 45;

bool has_no_word_longer_than(std::string_view text, std::size_t letters)
{
    std::size_t run = 0;
    for (const char c : text) {
        run = c == ' ' ? 0 : run + 1;
        if (run > letters) return false;
    }
    return true;
}

/// Their models are large, so all servers of a process share them.
const SpeechServices& engines()
{
    static const SpeechServices shared = make_speech_services(Files({}, shipped_content_folder()));
    return shared;
}

/// The texts of a list, leaving out what is no text.
Words texts_in(const Json& list)
{
    Words texts;
    if (list.is_array())
        for (const Json& item : list)
            if (item.is_string()) texts.push_back(item.get<std::string>());
    return texts;
}

/// The text at the pointer; "" where there is none.
std::string text_at(const Json& asked, const Json::json_pointer& where)
{
    return asked.is_object() && asked.contains(where) && asked[where].is_string() ? asked[where].get<std::string>()
                                                                                  : "";
}

Json score(Call& call)
{
    const Json asked = call.payload();
    const Words heard = texts_in(asked.value("result_array", Json()));
    const std::string target = text_in(asked, "target_string");
    if (heard.size() > most_hearings || target.size() > longest_spoken_answer ||
        std::ranges::any_of(heard, [](const std::string& text) { return text.size() > longest_spoken_answer; }))
        return {{"bFound", 0}};
    const double best = sttAnalyze(target, heard);
    return {{"bFound", 1}, {"payload_object", {{"stt_score", best}}}};
}

/// The ear hears one recording at a time, and the voice says one text. A learner has two of either in line at most;
/// a class of thirty who all speak at once waits a few seconds at most, and the loopback server has threads left
/// over for every other request.
Turns ear{24, 2};
Turns voice{16, 2};

/// Saying a text takes up to a second, and needs nothing of the store: the voice speaks once the store is let go.
Json speak(Call& call)
{
    const std::string text = text_in(call.payload(), "text");
    if (text.size() > longest_spoken_text || !has_no_word_longer_than(text, longest_word)) return {{"bFound", 0}};
    const std::string language = text_in(call.payload(), "lang");
    call.apart = [text, language = language.empty() ? "en" : language, learner = call.user]() -> Json {
        const std::optional<Turns::Turn> turn = voice.take(learner);
        if (!turn) return {{"bFound", 0}};
        const Clip clip = engines().synthesiser->speak({text, language});
        if (clip.samples.empty()) return {{"bFound", 0}};
        return {{"bFound", 1},
                {"audio", {{"data", encode_samples(resampled(clip, server_voice_rate).samples)}, {"text", text}}}};
    };
    return nullptr;
}

/// The ear takes seconds, and needs nothing of the store: it listens once the store is let go, so that a recording
/// holds up only the recordings in line before it.
Json recognise(Call& call)
{
    const Json asked = call.json_body();
    Clip speech{decode_samples(text_at(asked, "/audio/content"_json_pointer)), speech_rate};
    if (speech.samples.size() > longest_speech_seconds * static_cast<std::size_t>(speech_rate) ||
        !issue(call, recordings_by_player, std::to_string(call.user)))
        return {{"rtype", recognition_reply}, {"bDone", 0}, {"result", Words()}};
    call.apart = [speech = std::move(speech), hint = text_at(asked, "/config/speechContexts/0/phrases/0"_json_pointer),
                  learner = call.user]() -> Json {
        const std::optional<Turns::Turn> turn = ear.take(learner);
        if (!turn) return {{"rtype", recognition_reply}, {"bDone", 0}, {"result", Words()}};
        const Words heard = engines().recogniser->recognise(speech, hint);
        return {{"rtype", recognition_reply}, {"bDone", heard.empty() ? 0 : 1}, {"result", heard}};
    };
    return nullptr;
}

Json log_answer(Call& call)
{
    if (call.text("expected").size() > longest_spoken_answer || call.text("result").size() > longest_spoken_answer ||
        call.text("stt_type").size() > longest_label || call.text("diff_level").size() > longest_label ||
        !issue(call, spoken_answers_by_player, std::to_string(call.user)))
        return acknowledgement(log_reply, false);
    call.db.run("INSERT INTO spoken_answers VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {call.user, call.integer("mgid"), call.integer("qid"), call.text("expected"), call.text("result"),
                 call.integer("is_correct"), call.integer("time"), call.text("stt_type"), call.text("diff_level")});
    return acknowledgement(log_reply);
}

Json history(Call& call)
{
    return {{"rtype", history_reply},
            {"data", call.db.column("SELECT is_correct FROM (SELECT rowid AS n, is_correct FROM spoken_answers "
                                    "WHERE player = ? ORDER BY n DESC LIMIT ?) ORDER BY n",
                                    {call.user, history_length})}};
}

const Feature speech({
    .schema = schema,
    .endpoints = {{"getSTTCloud.php", recognise, Access::signed_in},
                  {"setSTTLog.php", log_answer},
                  {"getSTTHistory.php", history}},
    .game_data = {{"stt", "get", score_reply, score}, {"tts", "get", voice_reply, speak}},
});

} // namespace
} // namespace wb::local
