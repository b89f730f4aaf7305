#pragma once

#include "rewards/fwd.hpp"
#include "runtime/object.hpp"

#include <map>
#include <set>

namespace wb {

/// The queue of things that wait for the learner. It keeps one button at the right edge for each available key, most
/// urgent on top. Others reach it through rewards/rewards.hpp.
class _notification : public Kind<_notification> {
public:
    enum Event { number = 0, count_queue = 1, sort = 2, synchronise = 4 };
    enum Alarm { forget_unlocks = 1 };

    std::map<std::string, bool> notif_state;            ///< Whether each key is available.
    std::vector<Ref<p_notification_button>> notif_list; ///< In the order of their slots.
    std::set<std::string> notif_anim;                   ///< The keys that have slid in since their last tap.
    int queueNum = 0;                                   ///< The buttons under and behind the badge.
    int buildingUnlock_Num = 0;
    std::vector<std::string> buildingUnlock_List;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;

    void follow_keys();
    void number_buttons();
    void sort_kinds();
    void count_queued();
};

} // namespace wb
