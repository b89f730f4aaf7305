/*
 * Turns the matchmaking module's rematch messages into a RematchAnswer for the result screen.
 * Module and type are checked before the fields are read, and the subtype then decides the kind.
 * An accepted rematch also removes the screen's old opponent first.
 */
#include "multiplayer/rematch.hpp"

#include "minigames/framework/result/gui_mg_multi_result.hpp"
#include "runtime/log.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr std::string_view offline_message = "The other user is offline. Please try again";

// Accepts an integer, or a string that is a whole number to its last character: "12" gives 12,
// "12x" the fallback. An empty string needs its own test, since strtoll stops at its start, which
// is also its end.
std::int64_t whole(const nlohmann::json& answer, const char* key, std::int64_t fallback)
{
    const auto found = answer.find(key);
    if (found == answer.end()) return fallback;
    if (found->is_number_integer()) return found->get<std::int64_t>();
    if (found->is_string()) {
        const std::string text = found->get<std::string>();
        char* end = nullptr;
        const long long value = std::strtoll(text.c_str(), &end, 10);
        if (!text.empty() && end && *end == '\0') return value;
    }
    return fallback;
}

} // namespace

void async_rematch_responder(Object&, const nlohmann::json& answer)
{
    if (answer.value("module", "") != "matchmaking" || answer.value("type", "") != "rematch") return;
    const std::string subtype = answer.value("subtype", "");
    RematchAnswer taken{.is_valid = answer.contains("is_valid"),
                        .opponent_offline = answer.value("message", "") == offline_message,
                        .session_id = whole(answer, "session_id", -1),
                        .host_user_id = whole(answer, "host_user_id", 0)};
    // A request leaves `kind` as RematchAnswer sets it by default.
    if (subtype == "accept")
        taken.kind = RematchAnswer::accept;
    else if (subtype == "reject")
        taken.kind = RematchAnswer::reject;
    else if (subtype != "request")
        return log_debug("rematch: an answer of another kind");

    if (const Ref<gui_mg_multi_result> screen = first<gui_mg_multi_result>()) {
        // The old opponent leaves the duel server before the new game's opponent logs in.
        if (taken.kind == RematchAnswer::accept) destroy_instance(screen->old_opponent);
        screen->async_rematch_responder(taken);
    }
}

} // namespace wb
