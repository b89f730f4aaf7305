#include "server/replies/start_up_replies.hpp"

#include "data/localisation/localisation.hpp"
#include "runtime/listeners.hpp"
#include "server/http/dispatch.hpp"
#include "server/telemetry/analytics.hpp"

namespace wb {
namespace {

/// Tells the start-up, which is always there to hear.
void tell_start_up(const auto& tell)
{
    if (!has_listener<VersionListener>()) return report_non_fatal("BOOM");
    tell_listeners<VersionListener>(tell);
}

/// The message of the day, with the game's current and oldest allowed versions.
void http_rtype_25(Reply& /*reply*/, const MessageOfTheDayAnswer& answer)
{
    store_message_of_the_day(answer.message);
    tell_start_up([&](VersionListener& start_up) { start_up.on_game_versions(answer); });
}

/// The versions of the language files, which the start-up keeps; then its continuation hears them.
void http_rtype_54(Reply& /*reply*/, const LanguageVersionsAnswer& answer)
{
    tell_start_up([&](VersionListener& start_up) { start_up.on_language_versions(answer); });
}

/// The content packages, which only their continuation takes.
void http_rtype_64(Reply& reply, const PackagesAnswer& /*answer*/)
{
    reply.deliver();
}

const ReplyHandlers registered{
    {25, decoded<http_rtype_25>, ReplyHandler::no_target},
    {54, decoded<http_rtype_54>, ReplyHandler::no_target},
    {64, decoded<http_rtype_64>, ReplyHandler::no_target},
};

} // namespace

MessageOfTheDayAnswer MessageOfTheDayAnswer::read(const Reply& reply)
{
    return {.message = reply["sMOTD"].text(),
            .current_version = reply["sVersion"].text(),
            .oldest_version = reply["sMinimumVersion"].text()};
}

LanguageVersionsAnswer LanguageVersionsAnswer::read(const Reply& reply)
{
    return {reply["data"].json()};
}

PackagesAnswer PackagesAnswer::read(const Reply& reply)
{
    return {reply["packages"].json()};
}

} // namespace wb
