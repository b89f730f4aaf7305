#pragma once

#include "accounts/bulk_upload.hpp"
#include "accounts/upload_play.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"
#include "server/http/continuation.hpp"

#include <functional>
#include <string>

namespace wb {

/// Sends the server everything that one account has on this device, and waits for every reply. Only when the server
/// has confirmed them all does the account lose its marks `played_offline` and `need_upload_data`. It needs the
/// account's token.
class account_upload : public Kind<account_upload> {
public:
    enum Alarm { time_out = 0 };

    /// Hears whether everything arrived.
    using Finished = std::function<void(bool is_complete)>;

    void start(UserId account, Finished when_finished);

    /// From the receipt of one request.
    void count_reply(bool is_confirmed);

private:
    void on_alarm(int number) override;
    void on_destroy() override;

    /// The callback for one more request. `confirmed` runs when the server has taken it.
    Callback receipt(std::function<void()> confirmed = {});

    void scp_upload_all_user_data();
    void upload_evaluations();
    void upload_lists();
    void finish();

    UserId uid = 0;
    Finished finished;
    std::vector<Ref<>> receipts;
    int wait_for_responses = 0;
    bool error_uploading = false;
};

void upload_account(UserId uid, account_upload::Finished when_finished);

/// Sends the record's two names and its avatar, each to whom `next_reply_to` names for it. The cache takes the names
/// and the avatar that the server keeps either way.
void upload_profile(UserId uid, const std::function<ReplyTo()>& next_reply_to);

/// Notes in the record that the server lacks some of its play.
void mark_as_not_uploaded(int index);

} // namespace wb
