#pragma once

#include "data/xml/xml.hpp"
#include "rewards/achievements/definitions.hpp"
#include "rewards/rewards.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"
#include "server/http/continuation.hpp"
#include "server/replies/inbox_replies.hpp"

#include "rewards/fwd.hpp"
#include <cstdint>
#include <deque>

namespace wb {

/// Counts the signed-in learner's progress towards the achievements, keeps it in the account's file and on the server,
/// and announces each goal once, when it is reached. Others reach it through rewards/rewards.hpp.
class _achController : public Kind<_achController> {
public:
    using enum achievements_event::Event;

    std::vector<Achievement> achievements; ///< By index, like the progress and the times.
    std::vector<double> ach_key_cur;
    std::vector<std::int64_t> ach_timestamp; ///< When the goal was reached; 0 before.

    void apply(const std::vector<AchievementReport>& reports);

private:
    void on_create() override;
    void on_user_event(int event) override;

    void load_progress();
    void save_progress() const;
    void reset_progress();
    void scp_process_tick_ach(int index, double value);
    void scp_award_ach(int number);
    void announce_next();
    void merge(const AchievementsAnswer& server);
    void tell_server(std::string_view api, QueryFields fields = {}, const ReplyTo& reply_to = {});
    std::string scp_generate_ach_string_for_upload() const;

    UserId owner = 0; ///< Whose progress it holds.
    Xml ach_progress_data;
    std::deque<int> ach_to_award; ///< Numbers that wait for a free screen.
    DelayedCall next_award;
};

/// Whether the achievement of that number is reached and still to be collected. It is kept in the player's save.
void scp_set_save_ach_unlock(int number, bool waiting);

} // namespace wb
