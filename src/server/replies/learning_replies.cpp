#include "server/replies/learning_replies.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "learning/fwd.hpp"
#include "runtime/listeners.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"

namespace wb {
namespace {

constexpr Seconds resend_delay = 0.2s;
constexpr int max_resends = 5;

/// A minigame's data in the question recycler.
void http_rtype_37(Reply& reply)
{
    reply.fill<RecyclerReply>([&](auto& to) { to.response_map = reply.resultMap; });
    reply.deliver();
}

/// The recycler's progress in every minigame.
void http_rtype_52(Reply& reply)
{
    if (!reply["bDone"].flag()) return reply.drop();
    reply.fill<RecyclerProgressReply>([&](auto& to) { to.progress_data = reply["MGsQRProgress"]; });
    reply.deliver();
}

void resend_or_give_up(Object* controller, RecyclerReply& recycler)
{
    if (++recycler.refused_uploads > max_resends) {
        recycler.refused_uploads = 0;
        recycler.waiting_for_upload = false;
        recycler.request_data_for_resend.clear();
        // Leaves it to the bulk upload.
        change_current_account([](AccountRecord& record) { record.standing.need_upload_data = true; });
        return;
    }
    recycler.waiting_for_upload = true;
    controller->after(resend_delay, [controller, form = recycler.request_data_for_resend] {
        scp_http_request_post({controller, recycler_event::upload_answered}, "setQRDataNew.php?", form);
    });
}

/// The recycler's data was stored or refused.
void http_rtype_137(Reply& reply)
{
    // Other callers upload through the recycler too; it is the one that holds the data.
    Object* const holder = first_inheriting<RecyclerHolder>();
    Object* const controller = holder ? holder : reply.callback.target.first();
    for_each_as<RecyclerReply>(controller, [&](auto& recycler) {
        recycler.resend_scheduler.cancel();
        if (reply["bDone"].flag())
            recycler.refused_uploads = 0;
        else if (!recycler.request_data_for_resend.empty())
            resend_or_give_up(controller, recycler);
    });
    acknowledge(reply);
}

/// The recycler's progress, or a spoken answer, was stored.
void take_receipt(Reply& reply)
{
    reply.take_done();
    reply.fill<MessageReply>([&](auto& to) { to.sMessage = reply["sMessage"].text_or_undefined(); });
    call_back_on_success(reply);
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
void http_rtype_67(Reply& reply)
{
    std::vector<int> verdicts;
    for (const ReplyValue& verdict : reply["data"].items()) verdicts.push_back(verdict.flag());
    // The player asks, and the speech's controller listens.
    for_each_as<SpeechHistoryReply>(Target::all<Object>(), [&](auto& to) { to.take_speech_history(verdicts); });
    reply.deliver();
}

const ReplyHandlers registered{
    {37, http_rtype_37}, {52, http_rtype_52}, {59, http_rtype_59},   {62, http_rtype_62},
    {63, http_rtype_63}, {67, http_rtype_67}, {137, http_rtype_137}, {155, take_receipt}, // setMGsQRProgress.php
    {156, take_receipt},                                                                  // setSTTLog.php
};

} // namespace

} // namespace wb
