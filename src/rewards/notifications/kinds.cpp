#include "rewards/notifications/kinds.hpp"

#include "accounts/fwd.hpp"
#include "art/rewards.hpp"
#include "minigames/actions.hpp"
#include "minigames/fwd.hpp"
#include "multiplayer/fwd.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "screens/alliances/fwd.hpp"
#include "screens/login/fwd.hpp"
#include "screens/settings/fwd.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/fwd.hpp"
#include "screens/social/social_actions.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "town/fwd.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/neighbours.hpp"

#include <algorithm>
#include <cctype>

namespace wb {
namespace {

namespace action = context_action;
using Data = NotificationKind::Data;

constexpr int lowest_priority = 99;

constexpr NotificationKind::Icon own(int frame)
{
    return {spr::notice_icons, frame};
}

constexpr NotificationKind::Icon resource(int frame)
{
    return {spr::reward_icons, frame};
}

constexpr NotificationKind kinds[] = {
    {"mgchallenge", action::challenge.number, "challenge", own(notice_icon::challenge), 0, Data::subject, "",
     &type_of<gui_challenge_mg>()},
    {"haveacc", action::import_offer.number, "account1", own(notice_icon::account), 1, Data::none,
     "NotifHaveAccountOpen", &type_of<gui_simplify_login>()},
    {"guestaccess", action::guest_nag.number, "guest_social", own(notice_icon::guest), 2, Data::none,
     "NotifGuestAccessOpen", &type_of<gui_simplify_login>()},
    {"createacc", action::register_guest.number, "create_unap", own(notice_icon::account), 3, Data::none, "",
     &type_of<gui_simplify_login>()},
    {"namehint", action::name_tip.number, "hint_name", own(notice_icon::name), 4, Data::none,
     "NotifHintChangeNameOpen"},
    {"startingfunds", action::starting_funds.number, "starting_funds", own(notice_icon::funds), 5, Data::none,
     "NotifStartingFundsOpen"},
    {"dailybonus", action::daily_cards.number, "dailyreward", own(notice_icon::daily), 6, Data::none,
     "NotifDailyRewardOpen"},
    {"chatbanned", action::chat_ban.number, "feature_banned", own(notice_icon::banned), 7, Data::none},
    {"lvlup", action::level_up.number, "level_up", own(notice_icon::level), 8, Data::none, "NotifLevelUpOpen"},
    {"eval", action::evaluation.number, "evaluation_needed", own(notice_icon::test), 9, Data::none,
     "NotifBonusGameOpen", &type_of<gui_mg_0>()},
    {"newevent", action::server_event.number, "new_event", own(notice_icon::event), 10, Data::key, "NotifNewEventOpen",
     &type_of<gui_event_popup>()},
    {"eventend", action::server_event.number, "end_event", own(notice_icon::event), 11, Data::key, "",
     &type_of<gui_event_popup>()},
    {"bonuscomeback", action::come_back_cards.number, "bonus_reward", resource(reward_icon::gold_card), 11, Data::none,
     "NotifBonusRewardOpen"},
    {"linkbonus", action::daily_cards.number, "linkreward", own(notice_icon::daily), 12, Data::none,
     "NotifLinkFBBonusOpen"},
    {"tutorial", action::intro_tutorial.number, "help_introduction", own(notice_icon::lesson), 13, Data::none,
     "NotifTutorialOpen", &type_of<gui_tutorial>()},
    {"tax", action::taxes.number, "collect_tax", resource(reward_icon::money_bag), 14, Data::none,
     "NotifCollectTaxesOpen"},
    {"ach", action::achievement.number, "ach_unlocked", own(notice_icon::trophy), 15, Data::subject,
     "NotifAchievementOpen"},
    {"friendcodereward", action::friend_code_reward.number, "friend_code_reward", resource(reward_icon::gold_card), 17,
     Data::subject, "", &type_of<gui_friend_code>()},
    {"newlike", action::new_like.number, "new_like", own(notice_icon::like), 18, Data::like},
    {"allianceinvi", action::alliance_invitations.number, "alliance_invi", own(notice_icon::alliance), 18,
     Data::subject, "", &type_of<gui_alliance_invitations>()},
    {"giftreward", action::mission_rewards.number, "alliance_invi", resource(reward_icon::gift), 18, Data::subject, "",
     &type_of<gui_missions>()},
    {"newvisitor", action::new_visitor.number, "new_visitor", own(notice_icon::visitor), 19, Data::subject,
     "NotifVisitorOpen", &type_of<gui_social_popup>()},
    {"newfollower", action::new_follower.number, "new_follower", own(notice_icon::follower), 20, Data::subject,
     "NotifFollowerOpen", &type_of<gui_social_popup>()},
    {"newfrreq", action::friend_request.number, "friend_request", own(notice_icon::request), 21, Data::subject,
     "NotifNewFriendOpen", &type_of<gui_social_popup>()},
    {"linkfacebook", action::link_facebook.number, "link_to_facebook", own(notice_icon::link), 22, Data::none,
     "NotifLinkFBOpen", &type_of<gui_link_facebook>()},
    {"rateus", action::rate.number, "rate_title", own(notice_icon::rate), 23, Data::none, "NotifEnjoyOurGameOpen",
     &type_of<gui_rate_popup>()},
    {"facebooklogin", action::verify_nag.number, "login_facebook", own(notice_icon::link), 24, Data::none,
     "NotifVerifyMailFBOpen", &type_of<_facebook>()},
    {"buildingunlocked", action::building_unlocked.number, "buildingunlocked", own(notice_icon::building), 25,
     Data::none, "NotifBuildingUnlockOpen", &type_of<gui_building_unlocked>()},
    {"friendreqaccepted", action::message.number, "friend_accepted", own(notice_icon::friend_yes), 26, Data::subject,
     "NotifFriendRequestAcceptedOpen", &type_of<gui_social_popup>()},
    {"friendreqrejected", action::message.number, "friend_rejected", own(notice_icon::friend_no), 27, Data::subject,
     "NotifFriendRequestRejectedOpen", &type_of<gui_social_popup>()},
    {"buildtimereward", action::build_time_reward_mode.number, "buildtimereward_short",
     resource(reward_icon::quick_build), 28, Data::subject, "MetaFastBuildSelect"},
    {"buildinginstupgrade", action::instant_upgrade_mode.number, "instant_bupgrade", resource(reward_icon::upgrade), 29,
     Data::subject, "MetaInstantUpgradeSelect"},
    {"cashreward", action::server_reward.number, "reward_1", resource(reward_icon::cash), 30, Data::subject},
    {"xpreward", action::server_reward.number, "reward_2", resource(reward_icon::xp), 31, Data::subject},
    {"starreward", action::server_reward.number, "reward_3", resource(reward_icon::star), 32, Data::subject},
    {"instantpowerreward", action::server_reward.number, "reward_4", resource(reward_icon::boosts), 33, Data::subject},
    {"cardreward", action::server_reward.number, "reward_5", resource(reward_icon::card), 34, Data::subject},
    {"veskaro", action::observer_request.number, "veskaro_active", own(notice_icon::observer), 35, Data::subject,
     "NotifVeskaroActive", &type_of<gui_veskaro_popup>()},
};

} // namespace

const NotificationKind* notification_kind(std::string_view key)
{
    std::string name(key);
    std::erase_if(name, [](unsigned char sign) { return std::isalpha(sign) == 0; });
    const NotificationKind* kind = std::ranges::find(kinds, name, &NotificationKind::name);
    if (kind == std::end(kinds) || (kind->screen && !kind->screen->construct)) return nullptr;
    return kind;
}

std::string notification_subject(std::string_view key)
{
    std::string digits(key);
    std::erase_if(digits, [](unsigned char sign) { return std::isdigit(sign) == 0; });
    return digits.empty() ? "0" : digits;
}

int notification_priority(std::string_view key)
{
    const NotificationKind* kind = notification_kind(key);
    if (!kind) return lowest_priority;
    const bool taxes_are_due = tutorial_state().value_or(tutorial_step::learn) == tutorial_step::learn;
    const bool is_taught =
        kind->action == action::level_up.number || (kind->action == action::taxes.number && taxes_are_due);
    return is_taught && in_tutorial_mode() ? 0 : kind->priority;
}

} // namespace wb
