/*
 * Finds the handler for a call and runs it only if the caller may use it. route first settles who
 * is calling, then sends the two game-data endpoints to route_game_data, which picks by the
 * message's type and subtype, and looks up the rest by path. In both searches the first match in
 * the order of Feature::all() wins, and an empty optional means that nothing matched.
 */
#include "local_server/router.hpp"

namespace wb::local {
namespace {

bool is_game_data(const Request& request)
{
    return request.endpoint == "getGameData.php" || request.endpoint == "setGameData.php";
}

/// A token stops speaking for its owner once a later login has given them another.
void identify_caller(Call& call)
{
    call.user = token_owner(call.db, call.header("auth-token"));
}

bool is_allowed(const Call& call, Access access, UserId named_user)
{
    // The test against 0 is needed because a missing user id also reads as 0: without it, a caller
    // who is not signed in and names nobody would pass as the named user.
    return access == Access::open || (call.user != 0 && (access == Access::signed_in || call.user == named_user));
}

Json access_refused()
{
    return server_error("token is not valid.");
}

/// As the real server does, a reply's message is worded in the language that the request names.
Json in_language(const Call& call, Json reply)
{
    if (!reply.is_object()) return reply;
    for (const char* field : {"sMessage", "message"}) {
        const auto text = reply.find(field);
        if (text != reply.end() && text->is_string()) *text = call.in_language(text->get<std::string>());
    }
    return reply;
}

std::optional<Json> route_game_data(Call& call)
{
    call.message = call.json("message");
    if (!call.message.is_object()) return server_error("message is required.");
    const std::string type = text_in(call.message, "payload_type");
    const std::string subtype = text_in(call.message, "payload_subtype");
    remember_language(call);

    for (const Feature::Parts& feature : Feature::all()) {
        for (const GameDataOperation& operation : feature.game_data) {
            if (operation.type != type || operation.subtype != subtype) continue;
            if (!is_allowed(call, operation.access, integer_in(call.message["user_id"]))) return access_refused();
            Json reply{{"rtype", operation.rtype}, {"type", type}, {"subtype", subtype}};
            const Json answered = operation.handler(call);
            // The handler has left work to be done later. It is wrapped so that its result is
            // merged into the same three fields, and what the handler returned is dropped.
            if (call.apart) {
                call.apart = [reply, work = std::move(call.apart)]() mutable {
                    reply.update(work());
                    return reply;
                };
                // An optional that holds null, not an empty one: the operation was found.
                return nullptr;
            }
            // A handler's field replaces one of the same name among the three set above.
            reply.update(in_language(call, answered));
            return reply;
        }
    }
    return std::nullopt;
}

bool serves(const Endpoint& endpoint, const std::string& path)
{
    // A name with a closing "/" stands for everything below it: "files/" serves "files/a", while
    // "files" serves only itself.
    return endpoint.name.ends_with('/') ? path.starts_with(endpoint.name) : path == endpoint.name;
}

} // namespace

std::optional<Json> route(Call& call)
{
    // Must come first, since is_allowed reads the user that this sets.
    identify_caller(call);
    if (is_game_data(call)) return route_game_data(call);

    for (const Feature::Parts& feature : Feature::all()) {
        for (const Endpoint& endpoint : feature.endpoints) {
            if (!serves(endpoint, call.endpoint)) continue;
            remember_language(call);
            if (!is_allowed(call, endpoint.access, call.integer("id"))) return access_refused();
            return in_language(call, endpoint.handler(call));
        }
    }
    return std::nullopt;
}

std::string route_name(const Request& request)
{
    if (!is_game_data(request)) return request.endpoint;
    const Json message = request.json("message");
    // A message that is missing or no object gives two empty texts, so the name then ends in " /".
    return request.endpoint + ' ' + text_in(message, "payload_type") + '/' + text_in(message, "payload_subtype");
}

} // namespace wb::local
