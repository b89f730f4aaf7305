#pragma once

#include "accounts/bulk_upload.hpp"
#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "server/replies/account_replies.hpp"

#include <vector>

namespace wb {

/// Sends the saved play of every account that is marked `need_upload_data`, a batch at a time. The server creates the
/// accounts it does not know yet, and their new user ids are written back.
class _uploader : public Kind<_uploader> {
public:
    enum Event { pass = 0, answered = 1 };
    enum Alarm { panel_time_out = 0 };

    bool isPaused = false; ///< The batch that is on its way is finished, but no other starts.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;

    void send_next_batch();
    void take_reply();
    void adopt_new_user_ids();

    int upload_batch = 1;
    std::vector<UserId> in_flight; ///< By user id, since records may be deleted meanwhile.
    DelayedCall give_up;
    /// The new user id of each account that the last batch the server took created, by its e-mail.
    std::vector<std::pair<std::string, UserId>> new_user_ids;
};

} // namespace wb
