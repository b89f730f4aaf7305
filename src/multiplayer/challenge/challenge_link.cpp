#include "multiplayer/challenge/challenge_link.hpp"

#include "multiplayer/challenge/gui_challenge_mg.hpp"
#include "runtime/log.hpp"

namespace wb {

// TODO(multiplayer): the session link's login with async_challenge_login_responder for the challenger, the
// acceptance through async_challenge_send_answer with async_challenge_answered_responder, and async_logout. Until
// then the dialog waits as it does offline, until its countdown runs out.

void challenge_login(Ref<gui_challenge_mg> /*dialog*/, bool /*is_challenger*/)
{
    log_debug("No session link for the challenge's login");
}

void challenge_accept(Ref<gui_challenge_mg> /*dialog*/, std::int64_t /*challenge_id*/)
{
    log_debug("No session link for the challenge's answer");
}

void challenge_logout(Ref<gui_challenge_mg> /*dialog*/)
{
}

} // namespace wb
