/*
 * Decides which registration the server gets for the learner and whether an arriving message
 * counts. Both go by the current account's push choice; with no account yet, push_is_wanted uses
 * the device's setting.
 */
#include "rewards/push/push_token.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "player/_player.hpp"
#include "rewards/push/push_state.hpp"
#include "runtime/state.hpp"
#include "server/http/requests.hpp"

#include <string>

namespace wb {

void send_push_token(const ReplyTo& done)
{
    const std::string& reg_id = state<PushRegistration>().reg_id;
    // Neither early return sends a request, so callers must not wait for done.
    if (reg_id.empty()) return;
    const UserId learner = the<_player>().iUID;
    if (learner == 0) return;
    scp_http_request(done, "setFirebaseToken.php",
                     {{"id", std::to_string(learner)},
                      {"token", scp_holds_push_choice(the<_player>().i_curent_acc_uid) ? reg_id : std::string()}});
}

bool push_is_wanted()
{
    const UserId account = the<_player>().i_curent_acc_uid;
    if (account != 0) return scp_holds_push_choice(account);
    return device_accounts().should_use_push_notification;
}

} // namespace wb
