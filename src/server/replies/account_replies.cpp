#include "server/replies/account_replies.hpp"

#include "core/text.hpp"
#include "server/http/dispatch.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {

BulkAnswer BulkAnswer::read(const Reply& reply)
{
    BulkAnswer answer{.bDone = reply["bDone"].integer()};
    for (const auto& [email, value] : reply["newUserID"].members()) {
        const UserId id = value.whole_number().value_or(0);
        if (id > 0 && scr_string_is_email(email)) answer.new_user_ids.emplace_back(email, id);
    }
    return answer;
}

FacebookFriendsAnswer FacebookFriendsAnswer::read(const Reply& reply)
{
    const int bDone = reply["bDone"].integer();
    return {.bDone = bDone, .FB_friend_list = bDone == 1 ? reply["aFriendIds"] : ReplyValue()};
}

DeviceGroupAnswer DeviceGroupAnswer::read(const Reply& reply)
{
    return {.found = reply["bDone"].flag(), .group = reply.resultMap};
}

EmailCheckAnswer EmailCheckAnswer::read(const Reply& reply)
{
    const UserId id = reply["id"].integer64();
    if (id == no_account) return {};
    return {.id = id, .email = reply["email"].text_or_undefined(), .sid = reply["sid"].integer64()};
}

PhoneAnswer PhoneAnswer::read(const Reply& reply)
{
    const bool done = reply["done"].integer() == 1;
    const std::string errType = reply["errType"].text_or_undefined();
    return {.done = done,
            .key = reply["key"].text(),
            .message = reply["message"].text(),
            .errType = errType,
            .status = done ? reply["message"].text_or_undefined() : errType};
}

MemberDownloadAnswer MemberDownloadAnswer::read(const Reply& reply)
{
    return {.download = reply.resultMap};
}

namespace {

/// Whether the caller is there to hear the reply.
bool is_awaited(const Reply& reply)
{
    return reply.has_target() || reply.continuation.is_waiting();
}

void http_rtype_106(Reply& reply)
{
    reply.fill<LoginTypeReply>([&](auto& to) { to.login_type_supported = reply["login"].integer(); });
    reply.deliver();
}

/// Whether an e-mail address is taken, which only its continuation hears.
void http_rtype_500(Reply& reply, const EmailCheckAnswer& /*answer*/)
{
    reply.deliver();
}

/// A password or an address replaced, or not; only its continuation hears it.
void take_replacement(Reply& reply, const Acknowledgement& answer, std::string_view analytics_event)
{
    if (answer.bDone == 1) Analytics_SendEvent(analytics_event);
    reply.deliver();
}

void http_rtype_131(Reply& reply, const Acknowledgement& answer)
{
    take_replacement(reply, answer, "SettingAccountsPasswordReset");
}

void http_rtype_132(Reply& reply, const Acknowledgement& answer)
{
    take_replacement(reply, answer, "SettingAccountsEmailReset");
}

/// A code sent to the phone or checked, a number linked, or whether a number is new or known: only their
/// continuations hear them.
void phone_answered(Reply& reply, const PhoneAnswer& /*answer*/)
{
    reply.deliver();
}

/// The members of a device group.
void http_rtype_68(Reply& reply)
{
    const DeviceGroupAnswer answer = DeviceGroupAnswer::read(reply);
    if (!answer.found || !is_awaited(reply)) scp_destroy_loading_gui();
    reply.hand_over(answer);
    reply.deliver_if(answer.found);
}

/// All the data of one member.
void http_rtype_69(Reply& reply)
{
    if (!is_awaited(reply)) scp_destroy_loading_gui();
    reply.hand_over(MemberDownloadAnswer::read(reply));
    reply.deliver();
}

/// A batch of the bulk upload, which only the uploader hears.
void http_rtype_165(Reply& reply, const BulkAnswer& /*answer*/)
{
    acknowledge(reply);
}

/// The friends that Facebook gave, taken; only the Facebook controller hears it.
void http_rtype_128(Reply& reply, const FacebookFriendsAnswer& /*answer*/)
{
    acknowledge(reply);
}

const ReplyHandlers registered{
    {68, http_rtype_68, ReplyHandler::no_target},
    {69, http_rtype_69, ReplyHandler::no_target},
    {105, decoded<acknowledged>, ReplyHandler::no_target}, // setUNAPLink.php
    {106, http_rtype_106},
    {128, decoded<http_rtype_128>, ReplyHandler::no_target},
    {131, decoded<http_rtype_131>, ReplyHandler::a_caller},
    {132, decoded<http_rtype_132>, ReplyHandler::a_caller},
    {135, decoded<acknowledged>, ReplyHandler::no_target}, // setPlayerIsGuest.php
    {142, acknowledge_silently},                           // setAccountDelete.php
    {143, decoded<acknowledged>, ReplyHandler::no_target}, // setAccountSchool.php
    {147, decoded<phone_answered>, ReplyHandler::no_target},
    {148, decoded<phone_answered>, ReplyHandler::no_target},
    {149, decoded<phone_answered>, ReplyHandler::no_target},
    {150, decoded<phone_answered>, ReplyHandler::no_target},
    {165, decoded<http_rtype_165>, ReplyHandler::no_target},
    {167, decoded<acknowledged>, ReplyHandler::no_target}, // deviceGroup/deviceGroupAddStudent.php
    {500, decoded<http_rtype_500>, ReplyHandler::no_target},
};

} // namespace

} // namespace wb
