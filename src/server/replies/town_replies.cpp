/*
 * Takes the replies about a town's buildings, plots, paint and running build timers. Most handlers
 * write the text they were sent into the player and then deliver the reply. Paint and the
 * learner's own buildings fall back on the player's defaults when the server sends a blank. Paint
 * can also arrive too late to be of use, so its handler first decides whether anybody still wants
 * it.
 */
#include "server/replies/town_replies.hpp"

#include "core/globals.hpp"
#include "player/_player.hpp"
#include "server/http/dispatch.hpp"
#include "server/replies/common_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/town_scene.hpp"

namespace wb {
namespace {

constexpr double seconds_per_hour = 3600;

// A key sent as null reads "null", hence the second test. A missing key reads "undefined", which
// does not count as blank.
bool is_blank(const std::string& layout)
{
    return layout.empty() || layout == "null";
}

/// The buildings of the town being visited.
void http_rtype_17(Reply& reply, const OtherTownAnswer& /*answer*/)
{
    reply.deliver();
}

void http_rtype_16(Reply& reply, const TownPlotsAnswer& answer)
{
    reply.fill<_player>([&](_player& to) { to.dPlot = answer.plots; });
    reply.deliver();
}

/// Another player's colours that come after the visit has ended are no longer wanted.
bool colours_are_wanted(const ReplyValue& owner)
{
    // The player must be known to exist before the next line uses it. A true result therefore also
    // promises a player, on which the default paint in http_rtype_26 relies.
    if (!owner.present() || !exists<_player>()) return false;
    return owner.integer64() == the<_player>().iUID || global().is_visitor || is_loading_visitor_town();
}

/// A town's paint, for the player or for a continuation that waits for it.
void http_rtype_26(Reply& reply)
{
    const bool wanted = colours_are_wanted(reply["iUser"]);
    TownColoursAnswer answer = TownColoursAnswer::read(reply);
    if (wanted && is_blank(answer.colours)) answer.colours = the<_player>().defaultTownColor;

    // Either taker will do: a continuation that waits for the colours, or a player that fill
    // reaches, in which case the callback sets this to true.
    bool taken = reply.continuation.waits_for<TownColoursAnswer>();
    reply.fill<_player>([&](_player& to) {
        to.dColors = answer.colours;
        taken = true;
    });
    if (!taken) report_non_fatal("rtype 26");
    if (!wanted || !taken) return reply.drop();
    // The answer is handed over after the default was put in, so a continuation gets the same
    // colours as the player.
    reply.hand_over(answer);
    reply.deliver();
}

/// The learner's own buildings.
void http_rtype_15(Reply& reply)
{
    const std::string town = reply["dTown"].text_or_undefined();
    const std::string default_town = exists<_player>() ? the<_player>().defaultTown : "";
    // With a blank town and no player, the default is itself "".
    reply.fill<_player>([&](_player& to) { to.dTown = is_blank(town) ? default_town : town; });
    reply.deliver();
}

void take_jobs(Reply& reply, std::string_view jobs_key, std::string_view count_key)
{
    reply.fill<_player>([&](_player& to) {
        // An empty jobs_key means that the reply has only the count, as for http_rtype_11; the
        // stored jobs then stay as they were.
        if (!jobs_key.empty()) to.dActiveJobs = reply[jobs_key].text_or_undefined();
        to.iActiveJobsCount = reply[count_key].integer();
    });
    reply.deliver();
}

// The running build timers, in three forms.

void http_rtype_30(Reply& reply)
{
    take_jobs(reply, "dTimers", "iTimersCount");
}

void http_rtype_10(Reply& reply)
{
    take_jobs(reply, "jobs", "count");
}

void http_rtype_11(Reply& reply)
{
    take_jobs(reply, {}, "count");
}

const ReplyHandlers registered{
    {10, http_rtype_10},
    {11, http_rtype_11},
    {15, http_rtype_15},
    {16, decoded<http_rtype_16>, ReplyHandler::no_target},
    {17, decoded<http_rtype_17>, ReplyHandler::no_target},
    {26, http_rtype_26, ReplyHandler::a_caller},
    {30, http_rtype_30},
    {140, decoded<acknowledged_done>, ReplyHandler::no_target}, // setLikeCity.php
};

} // namespace

// "like_decay" comes in seconds and is kept in whole hours: 7200 / 3600 gives 2. A missing one
// gives 0.
OtherTownAnswer OtherTownAnswer::read(const Reply& reply)
{
    return {.owner = reply["iUser"].integer64(),
            .buildings = reply["dTown"].text_or_undefined(),
            .total_likes = reply["totalLikes"].integer(),
            .like_decay = to_int(round_even(reply["like_decay"].number() / seconds_per_hour))};
}

TownPlotsAnswer TownPlotsAnswer::read(const Reply& reply)
{
    return {reply["dPlot"].text_or_undefined()};
}

TownColoursAnswer TownColoursAnswer::read(const Reply& reply)
{
    return {reply["dColors"].text_or_undefined()};
}

} // namespace wb
