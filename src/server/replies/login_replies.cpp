#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/sign_in_listener.hpp"
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "player/pending_rewards.hpp"
#include "runtime/listeners.hpp"
#include "server/http/dispatch.hpp"
#include "server/replies/account_replies.hpp"
#include "server/telemetry/analytics.hpp"

namespace wb {
namespace {

constexpr Seconds verify_reminder_delay = 0.5s;

/// A user id names the account's files, so nothing but a positive whole number will do.
std::optional<UserId> user_id_in(const Reply& reply, std::string_view key)
{
    const std::optional<UserId> id = reply[key].whole_number();
    if (id && *id > 0) return id;
    report_non_fatal("The reply of " + reply.endpoint + " has no usable user id");
    return std::nullopt;
}

/// The reply of "addUser.php".
struct NewAccountKeys {
    bool bFail = false;
    std::optional<UserId> iUserID;
    std::string sToken;

    static NewAccountKeys read(const Reply& reply)
    {
        const bool failed = reply["bFail"].flag();
        return {.bFail = failed,
                .iUserID = failed ? std::nullopt : user_id_in(reply, "iUserID"),
                .sToken = reply["sToken"].text()};
    }
};

/// A login, which only the login controller's continuation takes.
void http_rtype_9(Reply& reply, const LoginAnswer& /*answer*/)
{
    reply.deliver();
}

/// A new account, or an address that is taken. The token is taken while the attempt that asked waits; a reply without
/// a usable id goes unheard, and the attempt's time-out takes over.
void http_rtype_103(Reply& reply)
{
    const NewAccountKeys keys = NewAccountKeys::read(reply);
    if (!keys.bFail && !keys.iUserID) return reply.drop();
    if (!keys.bFail) global().login_token = keys.sToken;
    reply.hand_over(NewAccountAnswer{.address_taken = keys.bFail, .made = keys.iUserID});
    reply.deliver();
}

/// The server has an account already for what the guest is being upgraded with, and the guest becomes it. Only the
/// login controller's own upgrade takes it: from anywhere else this would hand the learner's town to whatever account
/// the reply names. A reply without a usable id goes unheard.
void http_rtype_65(Reply& reply)
{
    const std::optional<UserId> id = user_id_in(reply, "iUID");
    if (!id) return reply.drop();
    reply.hand_over(
        NewAccountAnswer{.takeover = ServerAccountAnswer{.iUID = *id, .sEmail = reply["sEmail"].text_or_undefined()}});
    reply.deliver();
}

void store_link(_player& player, const Reply& reply)
{
    const RegistryBatch batch;
    change_account(player.i_acc_displayed, [&](AccountRecord& record) {
        for (const auto& [sent, stored] :
             {std::pair{"s_id", &AccountIdentity::fbid}, {"gs_id", &AccountIdentity::gaid}})
            if (std::string service_id = reply[sent].text(); !service_id.empty())
                record.identity.*stored = std::move(service_id);
    });
    if (player.b_is_verified) return;
    player.b_is_verified = true;
    player.i_curent_acc_is_guest = false;
    change_current_account([](AccountRecord& record) { record.standing.isGuest = false; });
    player.after(verify_reminder_delay, scp_account_verify_nag);
}

void accept_link(const Reply& reply)
{
    if (exists<_player>()) store_link(the<_player>(), reply);
    tell_listeners<LoginReplyListener>([](LoginReplyListener& login) { login.on_service_linked(); });
}

/// The sign-in panel names the service that it links; the social sign-in that asked hears the verdict itself too.
void refuse_link(int verdict)
{
    const std::string_view way = sign_in_way();
    tell_listeners<ServiceLinkListener>([&](ServiceLinkListener& service) {
        if (service.link_way() == way) service.on_link_refused(verdict);
    });
}

/// A Facebook or Google id was linked to the account, or not. The account's record takes the link only while the
/// social sign-in that asked waits for its answer.
void http_rtype_104(Reply& reply, const ServiceLinkAnswer& answer)
{
    if (answer.is_linked())
        accept_link(reply);
    else
        refuse_link(answer.verdict);
    reply.deliver();
}

const ReplyHandlers registered{
    {9, decoded<http_rtype_9>, ReplyHandler::no_target},
    {65, http_rtype_65, ReplyHandler::a_caller, {"addUser.php"}},
    {103, http_rtype_103, ReplyHandler::a_caller},
    {104, decoded<http_rtype_104>, ReplyHandler::a_caller},
};

} // namespace

LoginAnswer LoginAnswer::read(const Reply& reply)
{
    return {.login = reply["login"].present() ? std::optional(reply["login"].integer()) : std::nullopt,
            .message = reply["message"].text(),
            .iUID = user_id_in(reply, "iUID"),
            .account_data = reply.resultMap};
}

ServiceLinkAnswer ServiceLinkAnswer::read(const Reply& reply)
{
    return {reply["bDone"].integer()};
}

} // namespace wb
