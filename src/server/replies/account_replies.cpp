#include "server/replies/account_replies.hpp"

#include "server/http/dispatch.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {
namespace {

// Of gui_device_group.
constexpr int group_time_out_alarm = 1;
constexpr int group_dialog_closed = 15;

void http_rtype_106(Reply& reply)
{
    reply.fill<LoginTypeReply>([&](auto& to) { to.login_type_supported = reply["login"].integer(); });
    reply.deliver();
}

/// Whether an e-mail address is taken.
void http_rtype_500(Reply& reply)
{
    reply.fill<EmailCheckReply>([&](auto& to) {
        to.checking_if_account_exists = true;
        to.check_if_account_exists_iUID = reply["id"].integer64();
        to.check_if_account_exists_iSID = EmailCheckReply::no_account;
        if (to.check_if_account_exists_iUID == EmailCheckReply::no_account) return;
        to.check_if_account_exists_sEmail = reply["email"].text_or_undefined();
        to.check_if_account_exists_iSID = reply["sid"].integer64();
    });
    reply.deliver();
}

void take_replacement(Reply& reply, bool CredentialsReply::*replaced, std::string_view analytics_event)
{
    const bool done = reply.take_done() == 1;
    reply.fill<CredentialsReply>([&](auto& to) { to.*replaced = done; });
    if (done) Analytics_SendEvent(analytics_event);
    reply.deliver();
}

void http_rtype_131(Reply& reply)
{
    take_replacement(reply, &CredentialsReply::run_update_password, "SettingAccountsPasswordReset");
}

void http_rtype_132(Reply& reply)
{
    take_replacement(reply, &CredentialsReply::run_update_email, "SettingAccountsEmailReset");
}

void take_sms_key(Reply& reply, std::string PhoneReply::*key)
{
    const bool done = reply.take_done("done") == 1;
    reply.fill<PhoneReply>([&](auto& to) {
        if (done) to.*key = reply["key"].text();
        to.errType = done ? "" : reply["errType"].text_or_undefined();
    });
    reply.deliver();
}

/// A code was sent to the phone.
void http_rtype_147(Reply& reply)
{
    take_sms_key(reply, &PhoneReply::tempKey);
}

/// The typed code was checked.
void http_rtype_148(Reply& reply)
{
    take_sms_key(reply, &PhoneReply::permanentKey);
}

/// The account's number was added, changed or removed.
void http_rtype_149(Reply& reply)
{
    if (reply.take_done("done") == 1)
        reply.fill<MessageReply>([&](auto& to) { to.sMessage = reply["message"].text(); });
    else
        reply.fill<PhoneReply>([&](auto& to) { to.errType = reply["errType"].text_or_undefined(); });
    reply.deliver();
}

/// Whether a number is new or known.
void http_rtype_150(Reply& reply)
{
    const char* const key = reply.take_done("done") == 1 ? "message" : "errType";
    reply.fill<PhoneReply>([&](auto& to) { to.mMessage = reply[key].text_or_undefined(); });
    reply.deliver();
}

/// The members of a device group.
void http_rtype_68(Reply& reply)
{
    if (reply.has_target() && reply["bDone"].flag()) {
        reply.fill<DeviceGroupReply>([&](auto& to) { to.str_group_data = reply.resultMap.json(); });
        return reply.deliver();
    }
    scp_destroy_loading_gui();
    if (!reply.has_target()) return;
    reply.fill<Object>([](auto& to) { to.alarm[group_time_out_alarm] = alarm_off; });
    scpGetUserConfirm({.t__ = reply.callback.target,
                       .title = "alert",
                       .body = "Device Group doesn't exists",
                       .yes_event_user = group_dialog_closed,
                       .isAcknowledge = true});
    reply.drop();
}

/// All the data of one member.
void http_rtype_69(Reply& reply)
{
    if (!reply.has_target()) scp_destroy_loading_gui();
    reply.fill<DeviceGroupReply>([&](auto& to) { to.str_current_user_data = reply.resultMap.json(); });
    reply.deliver();
}

/// An account was added to a device group.
void http_rtype_167(Reply& reply)
{
    if (reply["bDone"].number() < 1)
        scpGetUserConfirm({.t__ = reply.callback.target,
                           .title = "alert",
                           .body = "Some accounts failed to export",
                           .yes_event_user = group_dialog_closed,
                           .isAcknowledge = true});
    reply.deliver();
}

/// A batch of the bulk upload.
void http_rtype_165(Reply& reply)
{
    const ReplyValue new_ids = reply["newUserID"];
    if (reply.take_done() == 1 && !new_ids.members().empty())
        reply.fill<BulkUploadReply>([&](auto& to) { to.str_newUserID = new_ids.json(); });
    reply.deliver();
}

void http_rtype_128(Reply& reply)
{
    if (reply.take_done() == 1)
        reply.fill<FacebookFriendsReply>([&](auto& to) { to.FB_friend_list = reply["aFriendIds"]; });
    reply.deliver();
}

const ReplyHandlers registered{
    {68, http_rtype_68, ReplyHandler::no_target},
    {69, http_rtype_69, ReplyHandler::no_target},
    {105, acknowledge}, // setUNAPLink.php
    {106, http_rtype_106},
    {128, http_rtype_128},
    {131, http_rtype_131},
    {132, http_rtype_132},
    {135, acknowledge},          // setPlayerIsGuest.php
    {142, acknowledge_silently}, // setAccountDelete.php
    {147, http_rtype_147},
    {148, http_rtype_148},
    {149, http_rtype_149},
    {150, http_rtype_150},
    {165, http_rtype_165},
    {167, http_rtype_167},
    {500, http_rtype_500},
};

} // namespace

} // namespace wb
