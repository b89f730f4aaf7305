#include "server/replies/learning_replies.hpp"

#include "server/http/dispatch.hpp"

namespace wb {

RecyclerDataAnswer RecyclerDataAnswer::read(const Reply& reply)
{
    return {reply.resultMap};
}

RecyclerUploadAnswer RecyclerUploadAnswer::read(const Reply& reply)
{
    return {.accepted = reply["bDone"].flag()};
}

StoredAnswer StoredAnswer::read(const Reply& reply)
{
    return {.stored = reply["bDone"].flag(), .sMessage = reply["sMessage"].text_or_undefined()};
}

RecyclerProgressAnswer RecyclerProgressAnswer::read(const Reply& reply)
{
    return {.done = reply["bDone"].flag(), .progress_data = reply["MGsQRProgress"]};
}

SpeechHistoryAnswer SpeechHistoryAnswer::read(const Reply& reply)
{
    SpeechHistoryAnswer answer;
    for (const ReplyValue& verdict : reply["data"].items()) answer.verdicts.push_back(verdict.flag());
    return answer;
}

namespace {

/// A minigame's data in the question recycler.
void http_rtype_37(Reply& reply, const RecyclerDataAnswer& /*answer*/)
{
    reply.deliver();
}

/// The recycler's progress in every minigame.
void http_rtype_52(Reply& reply, const RecyclerProgressAnswer& answer)
{
    reply.deliver_if(answer.done);
}

/// The recycler's data was stored or refused. Whoever sent it decides what follows.
void http_rtype_137(Reply& reply, const RecyclerUploadAnswer& /*answer*/)
{
    acknowledge(reply);
}

/// The recycler's progress, or a spoken answer, was stored.
void take_receipt(Reply& reply, const StoredAnswer& answer)
{
    reply.take_done();
    reply.deliver_if(answer.stored);
}

/// A text, spoken by the server.
void http_rtype_59(Reply& reply)
{
    const ReplyValue audio = reply["audio"];
    reply.fill<CloudVoiceReply>([&](CloudVoiceReply& to) {
        if (!reply["bFound"].flag())
            to = {};
        else if (audio.is_object())
            to = {audio["data"].text_or_undefined(), audio["text"].text_or_undefined()};
    });
}

/// The server's score of a spoken answer.
void http_rtype_62(Reply& reply)
{
    const ReplyValue score = reply["payload_object"]["stt_score"];
    if (!reply["bFound"].flag() || !score.present()) return;
    reply.fill<SpeechScoreReply>([&](auto& to) { to.returned_target_score = score.number(); });
}

/// What the server heard in a recording.
void http_rtype_63(Reply& reply)
{
    CloudRecognitionReply heard{.cloud_stt_status = "SpeechError"};
    if (reply["bDone"].flag() && reply["result"].is_array()) {
        heard.cloud_stt_status = "SpeechToText";
        std::string_view separator;
        for (const ReplyValue& alternative : reply["result"].items())
            heard.cloud_stt_return.append(std::exchange(separator, "[]")).append(alternative.text());
    }
    reply.fill<CloudRecognitionReply>([&](auto& to) { to = heard; });
}

/// The learner's earlier spoken answers.
void http_rtype_67(Reply& reply, const SpeechHistoryAnswer& answer)
{
    // The player asks, and the speech's controller listens.
    for_each_as<SpeechHistoryReply>(Target::all<Object>(), [&](auto& to) { to.take_speech_history(answer.verdicts); });
    reply.deliver();
}

// The recycler hears 37, 137 and 155 through continuations alone, so those run without a target.
const ReplyHandlers registered{
    {37, decoded<http_rtype_37>, ReplyHandler::no_target},
    {52, decoded<http_rtype_52>, ReplyHandler::no_target},
    {59, http_rtype_59},
    {62, http_rtype_62},
    {63, http_rtype_63},
    {67, decoded<http_rtype_67>, ReplyHandler::a_caller},
    {137, decoded<http_rtype_137>, ReplyHandler::no_target},
    {155, decoded<take_receipt>, ReplyHandler::no_target}, // setMGsQRProgress.php
    {156, decoded<take_receipt>},                          // setSTTLog.php
};

} // namespace

} // namespace wb
