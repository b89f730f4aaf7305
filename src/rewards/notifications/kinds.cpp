#include "rewards/notifications/kinds.hpp"

#include "accounts/fwd.hpp"
#include "art/rewards.hpp"
#include "minigames/fwd.hpp"
#include "multiplayer/fwd.hpp"
#include "rewards/fwd.hpp"
#include "screens/alliances/fwd.hpp"
#include "screens/login/fwd.hpp"
#include "screens/settings/fwd.hpp"
#include "screens/social/fwd.hpp"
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
    {"mgchallenge", action::challenge, "challenge", own(notice_icon::challenge), 0, Data::subject, "",
     &type_of<gui_challenge_mg>()},
    {"haveacc", action::import_offer, "account1", own(notice_icon::account), 1, Data::none, "NotifHaveAccountOpen",
     &type_of<gui_simplify_login>()},
    {"guestaccess", action::guest_nag, "guest_social", own(notice_icon::guest), 2, Data::none, "NotifGuestAccessOpen",
     &type_of<gui_simplify_login>()},
    {"createacc", action::register_guest, "create_unap", own(notice_icon::account), 3, Data::none, "",
     &type_of<gui_simplify_login>()},
    {"namehint", action::name_tip, "hint_name", own(notice_icon::name), 4, Data::none, "NotifHintChangeNameOpen"},
    {"startingfunds", action::starting_funds, "starting_funds", own(notice_icon::funds), 5, Data::none,
     "NotifStartingFundsOpen"},
    {"dailybonus", action::daily_cards, "dailyreward", own(notice_icon::daily), 6, Data::none, "NotifDailyRewardOpen"},
    {"chatbanned", action::chat_ban, "feature_banned", own(notice_icon::banned), 7, Data::none},
    {"lvlup", action::level_up, "level_up", own(notice_icon::level), 8, Data::none, "NotifLevelUpOpen"},
    {"eval", action::evaluation, "evaluation_needed", own(notice_icon::test), 9, Data::none, "NotifBonusGameOpen",
     &type_of<gui_mg_0>()},
    {"newevent", action::server_event, "new_event", own(notice_icon::event), 10, Data::key, "NotifNewEventOpen",
     &type_of<gui_event_popup>()},
    {"eventend", action::server_event, "end_event", own(notice_icon::event), 11, Data::key, "",
     &type_of<gui_event_popup>()},
    {"bonuscomeback", action::come_back_cards, "bonus_reward", resource(reward_icon::gold_card), 11, Data::none,
     "NotifBonusRewardOpen"},
    {"linkbonus", action::daily_cards, "linkreward", own(notice_icon::daily), 12, Data::none, "NotifLinkFBBonusOpen"},
    {"tutorial", action::intro_tutorial, "help_introduction", own(notice_icon::lesson), 13, Data::none,
     "NotifTutorialOpen", &type_of<gui_tutorial>()},
    {"tax", action::taxes, "collect_tax", resource(reward_icon::money_bag), 14, Data::none, "NotifCollectTaxesOpen"},
    {"ach", action::achievement, "ach_unlocked", own(notice_icon::trophy), 15, Data::subject, "NotifAchievementOpen"},
    {"friendcodereward", action::friend_code_reward, "friend_code_reward", resource(reward_icon::gold_card), 17,
     Data::subject, "", &type_of<gui_friend_code>()},
    {"newlike", action::new_like, "new_like", own(notice_icon::like), 18, Data::like},
    {"allianceinvi", action::alliance_invitations, "alliance_invi", own(notice_icon::alliance), 18, Data::subject, "",
     &type_of<gui_alliance_invitations>()},
    {"giftreward", action::mission_rewards, "alliance_invi", resource(reward_icon::gift), 18, Data::subject, "",
     &type_of<gui_missions>()},
    {"newvisitor", action::new_visitor, "new_visitor", own(notice_icon::visitor), 19, Data::subject, "NotifVisitorOpen",
     &type_of<gui_social_popup>()},
    {"newfollower", action::new_follower, "new_follower", own(notice_icon::follower), 20, Data::subject,
     "NotifFollowerOpen", &type_of<gui_social_popup>()},
    {"newfrreq", action::friend_request, "friend_request", own(notice_icon::request), 21, Data::subject,
     "NotifNewFriendOpen", &type_of<gui_social_popup>()},
    {"linkfacebook", action::link_facebook, "link_to_facebook", own(notice_icon::link), 22, Data::none,
     "NotifLinkFBOpen", &type_of<gui_link_facebook>()},
    {"rateus", action::rate, "rate_title", own(notice_icon::rate), 23, Data::none, "NotifEnjoyOurGameOpen",
     &type_of<gui_rate_popup>()},
    {"facebooklogin", action::verify_nag, "login_facebook", own(notice_icon::link), 24, Data::none,
     "NotifVerifyMailFBOpen", &type_of<_facebook>()},
    {"buildingunlocked", action::building_unlocked, "buildingunlocked", own(notice_icon::building), 25, Data::none,
     "NotifBuildingUnlockOpen", &type_of<gui_building_unlocked>()},
    {"friendreqaccepted", action::message, "friend_accepted", own(notice_icon::friend_yes), 26, Data::subject,
     "NotifFriendRequestAcceptedOpen", &type_of<gui_social_popup>()},
    {"friendreqrejected", action::message, "friend_rejected", own(notice_icon::friend_no), 27, Data::subject,
     "NotifFriendRequestRejectedOpen", &type_of<gui_social_popup>()},
    {"buildtimereward", action::build_time_reward_mode, "buildtimereward_short", resource(reward_icon::quick_build), 28,
     Data::subject, "MetaFastBuildSelect"},
    {"buildinginstupgrade", action::instant_upgrade_mode, "instant_bupgrade", resource(reward_icon::upgrade), 29,
     Data::subject, "MetaInstantUpgradeSelect"},
    {"cashreward", action::server_reward, "reward_1", resource(reward_icon::cash), 30, Data::subject},
    {"xpreward", action::server_reward, "reward_2", resource(reward_icon::xp), 31, Data::subject},
    {"starreward", action::server_reward, "reward_3", resource(reward_icon::star), 32, Data::subject},
    {"instantpowerreward", action::server_reward, "reward_4", resource(reward_icon::boosts), 33, Data::subject},
    {"cardreward", action::server_reward, "reward_5", resource(reward_icon::card), 34, Data::subject},
    {"veskaro", action::observer_request, "veskaro_active", own(notice_icon::observer), 35, Data::subject,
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
    const bool is_taught = kind->action == action::level_up || (kind->action == action::taxes && taxes_are_due);
    return is_taught && in_tutorial_mode() ? 0 : kind->priority;
}

} // namespace wb
