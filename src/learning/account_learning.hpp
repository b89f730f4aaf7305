#pragma once

#include "runtime/ref.hpp"
#include "runtime/values.hpp"
#include "server/http/continuation.hpp"

#include <functional>

namespace wb {

/// Sends every minigame's section of one module file, and returns the number of requests.
int scp_upload_all_qr_data_for_minigame(int module, UserId uid, const ReplyTo& reply_to);

/// Sends all module files of the account and, when it is the one signed in, its progress. Each request answers to a
/// callback of its own.
void upload_all_learning(UserId uid, const std::function<Callback()>& next_callback);

/// Forgets all that the account has learned, here and on the server. `force_eval` offers the placement game again.
void scp_reset_qr_data_for_account(UserId uid, bool force_eval);

/// For testers: forgets what was learned and places the learner on the lowest level.
void scp_reset_qr_and_eval_to_pre_a();

} // namespace wb
