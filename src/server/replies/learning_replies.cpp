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

CloudVoiceAnswer CloudVoiceAnswer::read(const Reply& reply)
{
    const ReplyValue audio = reply["audio"];
    if (!reply["bFound"].flag() || !audio.is_object()) return {};
    return {audio["data"].text_or_undefined(), audio["text"].text_or_undefined()};
}

SpeechScoreAnswer SpeechScoreAnswer::read(const Reply& reply)
{
    const ReplyValue score = reply["payload_object"]["stt_score"];
    if (!reply["bFound"].flag() || !score.present()) return {};
    return {score.number()};
}

CloudRecognitionAnswer CloudRecognitionAnswer::read(const Reply& reply)
{
    CloudRecognitionAnswer heard{.cloud_stt_status = "SpeechError"};
    if (reply["bDone"].flag() && reply["result"].is_array()) {
        heard.cloud_stt_status = "SpeechToText";
        std::string_view separator;
        for (const ReplyValue& alternative : reply["result"].items())
            heard.cloud_stt_return.append(std::exchange(separator, "[]")).append(alternative.text());
    }
    return heard;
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

/// A text spoken by the server, its score of a spoken answer, or what it heard in a recording: the speech's request
/// takes each as it comes.
template <class Answer>
void take_speech(Reply& /*reply*/, const Answer& /*answer*/)
{
}

/// The learner's earlier spoken answers, which their continuation takes.
void http_rtype_67(Reply& reply, const SpeechHistoryAnswer& /*answer*/)
{
    reply.deliver();
}

// The recycler hears 37, 137 and 155, and the speech's request 59, 62 and 63, through continuations alone, so those
// run without a target.
const ReplyHandlers registered{
    {37, decoded<http_rtype_37>, ReplyHandler::no_target},
    {52, decoded<http_rtype_52>, ReplyHandler::no_target},
    {59, decoded<take_speech<CloudVoiceAnswer>>, ReplyHandler::no_target},
    {62, decoded<take_speech<SpeechScoreAnswer>>, ReplyHandler::no_target},
    {63, decoded<take_speech<CloudRecognitionAnswer>>, ReplyHandler::no_target},
    {67, decoded<http_rtype_67>, ReplyHandler::a_caller},
    {137, decoded<http_rtype_137>, ReplyHandler::no_target},
    {155, decoded<take_receipt>, ReplyHandler::no_target}, // setMGsQRProgress.php
    {156, decoded<take_receipt>},                          // setSTTLog.php
};

} // namespace

} // namespace wb
