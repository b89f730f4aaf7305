/*
 * Holds the table of notification kinds and answers questions about a key: its kind, its subject
 * and its priority. A key is a kind's name followed by digits and separators, so the letters find
 * the entry and the digits give the subject. The table is filled by constructors of
 * NotificationKinds objects before main, and the lookups come afterwards. The queue asks here
 * whether a key may have a button and in which order the keys stand.
 */
#include "rewards/notifications/kinds.hpp"

#include "core/first_hour.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "town/fwd.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/neighbours.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace wb {
namespace {

namespace action = context_action;
using Data = NotificationKind::Data;
using Counter = NotificationKind::Counter;

// For keys without a kind, which sort behind the kinds listed here.
constexpr int lowest_priority = 99;

/// Filled before main starts and only read afterwards.
std::map<std::string_view, NotificationKind>& registry()
{
    // Built on the first call, so a registration from another source file finds the map ready
    // whatever order the files are initialised in. The map's keys are views, so a kind's name must
    // live as long as the game, as a literal does.
    static std::map<std::string_view, NotificationKind> kinds;
    return kinds;
}

// The rewards' own kinds, and the town's, which lies below them. Every other feature registers its kinds beside its
// actions.
const NotificationKinds rewards{
    {"startingfunds", action::starting_funds.number, "starting_funds", notice(notice_icon::funds), 5, Data::none,
     "NotifStartingFundsOpen"},
    {"dailybonus", action::daily_cards.number, "dailyreward", notice(notice_icon::daily), 6, Data::none,
     "NotifDailyRewardOpen"},
    {"lvlup", action::level_up.number, "level_up", notice(notice_icon::level), 8, Data::none, "NotifLevelUpOpen"},
    {"newevent", action::server_event.number, "new_event", notice(notice_icon::event), 10, Data::key,
     "NotifNewEventOpen", &type_of<gui_event_popup>()},
    {"eventend", action::server_event.number, "end_event", notice(notice_icon::event), 11, Data::key, "",
     &type_of<gui_event_popup>()},
    {"bonuscomeback", action::come_back_cards.number, "bonus_reward", paid(reward_icon::gold_card), 11, Data::none,
     "NotifBonusRewardOpen"},
    {"linkbonus", action::daily_cards.number, "linkreward", notice(notice_icon::daily), 12, Data::none,
     "NotifLinkFBBonusOpen"},
    {"tax", action::taxes.number, "collect_tax", paid(reward_icon::money_bag), 14, Data::none, "NotifCollectTaxesOpen"},
    {"ach", action::achievement.number, "ach_unlocked", notice(notice_icon::trophy), 15, Data::subject,
     "NotifAchievementOpen"},
    {"newlike", action::new_like.number, "new_like", notice(notice_icon::like), 18, Data::like, "", nullptr,
     Counter::likes},
    {"rateus", action::rate.number, "rate_title", notice(notice_icon::rate), 23, Data::none, "NotifEnjoyOurGameOpen",
     &type_of<gui_rate_popup>()},
    {"buildingunlocked", action::building_unlocked.number, "buildingunlocked", notice(notice_icon::building), 25,
     Data::none, "NotifBuildingUnlockOpen", &type_of<gui_building_unlocked>(), Counter::buildings_unlocked},
    {"buildtimereward", action::build_time_reward_mode.number, "buildtimereward_short", paid(reward_icon::quick_build),
     28, Data::subject, "MetaFastBuildSelect"},
    {"buildinginstupgrade", action::instant_upgrade_mode.number, "instant_bupgrade", paid(reward_icon::upgrade), 29,
     Data::subject, "MetaInstantUpgradeSelect"},
    {"cashreward", action::server_reward.number, "reward_1", paid(reward_icon::cash), 30, Data::subject},
    {"xpreward", action::server_reward.number, "reward_2", paid(reward_icon::xp), 31, Data::subject},
    {"starreward", action::server_reward.number, "reward_3", paid(reward_icon::star), 32, Data::subject},
    {"instantpowerreward", action::server_reward.number, "reward_4", paid(reward_icon::boosts), 33, Data::subject},
    {"cardreward", action::server_reward.number, "reward_5", paid(reward_icon::card), 34, Data::subject},
};

} // namespace

NotificationKinds::NotificationKinds(std::initializer_list<NotificationKind> kinds)
{
    for (const NotificationKind& kind : kinds) {
        // emplace leaves the first entry in place and reports the clash; unchecked, the second
        // kind would silently be missing.
        if (!registry().emplace(kind.name, kind).second) {
            fmt::print(stderr, "notification kind {} is registered twice\n", kind.name);
            std::abort();
        }
    }
}

const NotificationKind* notification_kind(std::string_view key)
{
    // "newlike-81-4" becomes "newlike". Letters anywhere in the key count, so an id of "81b" would
    // give "newlikeb" and find nothing, and a name registered with a digit or a "-" could not be
    // found at all.
    std::string name(key);
    // The sign is taken as unsigned char because isalpha is undefined for negative values.
    std::erase_if(name, [](unsigned char sign) { return std::isalpha(sign) == 0; });
    const auto found = registry().find(name);
    if (found == registry().end()) return nullptr;
    const NotificationKind& kind = found->second;
    // A kind whose screen cannot be constructed counts as unknown, so the queue makes no button
    // that would open nothing. A kind without a screen passes.
    return kind.screen && !kind.screen->construct ? nullptr : &kind;
}

std::string notification_subject(std::string_view key)
{
    // All digits run together: "cashreward250" gives "250", but "newlike-81-4" gives "814", which
    // is why likes are taken apart by the button itself.
    std::string digits(key);
    std::erase_if(digits, [](unsigned char sign) { return std::isdigit(sign) == 0; });
    return digits.empty() ? "0" : digits;
}

int notification_priority(std::string_view key)
{
    const NotificationKind* kind = notification_kind(key);
    if (!kind) return lowest_priority;
    // A tutorial without a current step counts as being at the learn step.
    const bool taxes_are_due = tutorial_state().value_or(tutorial_step::learn) == tutorial_step::learn;
    const bool is_taught =
        kind->action == action::level_up.number || (kind->action == action::taxes.number && taxes_are_due);
    // In the tutorial the level-up moves from 8 to 0 at every step, the taxes from 14 to 0 at the
    // learn step alone. Outside it both keep their own priority.
    return is_taught && in_tutorial_mode() ? 0 : kind->priority;
}

} // namespace wb
