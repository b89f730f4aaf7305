#include "multiplayer/challenge/challenge_link.hpp"

#include "multiplayer/_async_TCP.hpp"
#include "multiplayer/challenge/gui_challenge_mg.hpp"
#include "runtime/log.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

/// The session server's word on the challenge: it goes ahead or it does not.
void async_challenge_answered_responder(Object& target, const nlohmann::json& answer)
{
    if (!target.is<gui_challenge_mg>()) return;
    static_cast<gui_challenge_mg&>(target).take_answer(answer);
}

/// Once the challenger is logged in, the answer to her challenge is what she waits for.
void async_challenge_login_responder(Object& target, const nlohmann::json& answer)
{
    const auto says = [&answer](const char* key, const char* value) {
        const auto found = answer.find(key);
        return found != answer.end() && *found == value;
    };
    const bool is_login = says("module", "auth") && says("type", "login");
    if (!is_login || !target.is<gui_challenge_mg>()) return log_debug("The challenge's login heard another answer");
    auto& dialog = static_cast<gui_challenge_mg&>(target);
    if (dialog.player_type == 0) async_set_responder(Ref<Object>(dialog.id), async_challenge_answered_responder);
}

} // namespace

void challenge_login(Ref<gui_challenge_mg> dialog, bool is_challenger)
{
    async_login(Ref<Object>(dialog.id()), is_challenger ? async_challenge_login_responder : nullptr);
}

void challenge_accept(Ref<gui_challenge_mg> dialog, std::int64_t challenge_id)
{
    async_challenge_send_answer(Ref<Object>(dialog.id()), std::to_string(challenge_id), "1",
                                async_challenge_answered_responder);
}

void challenge_logout(Ref<gui_challenge_mg> dialog)
{
    async_logout(Ref<Object>(dialog.id()));
}

} // namespace wb
