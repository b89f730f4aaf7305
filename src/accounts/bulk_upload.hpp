#pragma once

#include "runtime/ref.hpp"
#include "runtime/values.hpp"

#include <functional>
#include <initializer_list>
#include <span>

namespace wb {

/// Starts the bulk upload of every account on this device, or lets it go on.
void scp_upload_all_account_data();

/// The callback for one request of an upload; `confirmed`, when given, runs once the server has taken that request.
using ReceiptSource = std::function<Callback(std::function<void()> confirmed)>;

/// What the features above the accounts send of an account in its upload, after the accounts' own parts and in this
/// order. Each feature registers its part from its own folder, so the upload needs to know none of them:
///
///     const AccountUploads learning_upload{{AccountUploadPart::learning, upload_learning_of}};
enum class AccountUploadPart {
    scores,        ///< The scores that wait in the save for the server.
    learning,      ///< The question modules and, for the learner signed in, her progress in each game.
    game_sessions, ///< The play figures of finished sessions that wait in the account's cache.
};

struct AccountUploadWork {
    AccountUploadPart part{};
    /// Sends the part of that account; each request answers to a receipt of its own.
    void (*send)(UserId uid, const ReceiptSource& receipt) = nullptr;
};

/// Registers a feature's parts while the program starts; each part has one owner, and two are a fault of the program.
class AccountUploads {
public:
    AccountUploads(std::initializer_list<AccountUploadWork> parts);
};

/// The parts that the features registered, one at most for each part.
std::span<const AccountUploadWork> registered_account_uploads();

} // namespace wb
