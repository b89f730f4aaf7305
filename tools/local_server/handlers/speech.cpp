#include "local_server/feature.hpp"

#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "platform/speech/signal.hpp"
#include "speech/engines.hpp"
#include "speech/matching/scorer.hpp"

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

/// Their models are large, so all servers of a process share them.
const SpeechServices& engines()
{
    static const SpeechServices shared = make_speech_services(Files({}, shipped_content_folder()));
    return shared;
}

Json score(Call& call)
{
    const Json asked = call.payload();
    const double best = sttAnalyze(asked.value("target_string", ""), asked.value("result_array", Words()));
    return {{"bFound", 1}, {"payload_object", {{"stt_score", best}}}};
}

Json speak(Call& call)
{
    const std::string text = call.payload().value("text", "");
    const Clip clip = engines().synthesiser->speak({text, call.payload().value("lang", "en")});
    if (clip.samples.empty()) return {{"bFound", 0}};
    return {{"bFound", 1},
            {"audio", {{"data", encode_samples(resampled(clip, server_voice_rate).samples)}, {"text", text}}}};
}

Json recognise(Call& call)
{
    const Json asked = call.json_body();
    const Clip speech{decode_samples(asked.value("/audio/content"_json_pointer, "")), speech_rate};
    const Words heard =
        engines().recogniser->recognise(speech, asked.value("/config/speechContexts/0/phrases/0"_json_pointer, ""));
    return {{"rtype", recognition_reply}, {"bDone", heard.empty() ? 0 : 1}, {"result", heard}};
}

Json log_answer(Call& call)
{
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
