#include "server/replies/start_up_replies.hpp"

#include "core/fwd.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "server/http/dispatch.hpp"
#include "server/telemetry/analytics.hpp"

namespace wb {
namespace {

/// Lets `copy` write to the start-up that waits for the reply, which is always there.
void fill_start_up(const auto& copy)
{
    if (!exists<_startup>()) return report_non_fatal("BOOM");
    for_each_as<StartUpReply>(Target::all<_startup>(), copy);
}

/// The message of the day, with the game's current and oldest allowed versions.
void http_rtype_25(Reply& reply)
{
    store_message_of_the_day(reply["sMOTD"].text());
    fill_start_up([&](StartUpReply& start_up) {
        start_up.motd_lang = reply["sLang"].text();
        start_up.cVersion = reply["sVersion"].text();
        start_up.mVersion = reply["sMinimumVersion"].text();
        start_up.lVersion = config_text("root.R1.version");
        start_up.got_motd_data = true;
    });
}

/// The versions of the language files, which the start-up keeps; then its continuation hears them.
void http_rtype_54(Reply& /*reply*/, const LanguageVersionsAnswer& answer)
{
    fill_start_up([&](StartUpReply& start_up) {
        start_up.versioning_data_map = answer.versioning_data_map;
        start_up.got_version_data = true;
    });
}

/// The content packages, which only their continuation takes.
void http_rtype_64(Reply& reply, const PackagesAnswer& /*answer*/)
{
    reply.deliver();
}

const ReplyHandlers registered{
    {25, http_rtype_25, ReplyHandler::no_target},
    {54, decoded<http_rtype_54>, ReplyHandler::no_target},
    {64, decoded<http_rtype_64>, ReplyHandler::no_target},
};

} // namespace

LanguageVersionsAnswer LanguageVersionsAnswer::read(const Reply& reply)
{
    return {reply["data"].json()};
}

PackagesAnswer PackagesAnswer::read(const Reply& reply)
{
    return {reply["packages"].json()};
}

} // namespace wb
