/*
 * Connects the town's context actions for chat, visitors, followers, friends, profiles, alliances
 * and missions with the screens that show them. A handler receives the context box and, for some
 * actions, a message id or a profile page; it opens, toggles or reuses a screen and returns an
 * ActionEnd that says what becomes of the box. Where an account is needed, the handler calls
 * asks_to_register first and gives up its own work when that has put up the dialog. The
 * notification table at the end refers to these actions by number, so a piece of news and its
 * action must be kept in step.
 */
#include "screens/social/social_actions.hpp"
#include "screens/social/profile/profile.hpp"
#include "town/interaction/actions/action_handlers.hpp"

#include "player/_player.hpp"
#include "rewards/notifications/kinds.hpp"
#include "screens/alliances/fwd.hpp"
#include "screens/alliances/missions/missions_window.hpp"
#include "screens/social/friends/gui_friend_code.hpp"
#include "screens/social/friends/gui_social_popup.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

/// True for a learner whom the server does not know or cannot reach; they are offered an account.
bool asks_to_register(gui_context_box& box)
{
    // Both must hold: a connection, and an account that is logged in. A learner with an account
    // but no connection therefore gets the same dialog as a guest.
    if (is_online() && the<_player>().i_curent_acc_online) return false;
    // The answer is handled later and holds the box by reference, so it must not run after the box
    // is gone; the box is also named as the dialog's owner.
    scpGetUserConfirm({.owner = &box,
                       .title = "alert",
                       .body = "register_to_access",
                       .on_yes = [&box] { box.user_event(gui_context_box::register_guest); },
                       .isAcknowledge = true});
    // Comes back as soon as the dialog is asked for, not when it is answered. The caller must drop
    // its action, because nothing here takes it up again afterwards.
    return true;
}

/// The people behind a piece of news; the popup that is open already takes the kind.
ActionEnd show_news(int kind, const std::string& title, const std::string& message = "")
{
    if (!exists<gui_social_popup>()) open_screen<gui_social_popup>();
    gui_social_popup& popup = the<gui_social_popup>();
    popup.typeID = kind;
    // An empty title keeps the one that the popup has. The message id below is overwritten even
    // when it is empty, so a reused popup does not hold on to the id of earlier news.
    if (!title.empty()) popup.title = title;
    popup.m_id = message;
    return hand_over_to(Target::all<gui_social_popup>());
}

ActionEnd show_profile(gui_context_box& /*box*/, const ProfileView& view)
{
    return hand_over_to(open_player_profile(view.value));
}

// A second use closes what the first one opened. Both ways end with ActionEnd::row, since after
// closing there is no screen to hand over to.
ActionEnd toggle_social_hub()
{
    if (exists<gui_social>())
        destroy_all<gui_social>();
    else
        open_screen<gui_social>();
    return ActionEnd::row;
}

ActionEnd show_missions(bool on_rewards)
{
    open_missions_window(on_rewards);
    return hand_over_to(Target::all<gui_missions_leaderboards_controller>());
}

} // namespace

namespace {

namespace action = context_action;

ActionEnd toggle_chat_panel(gui_context_box& /*box*/)
{
    // The chat panel is reached through the social bar's own event, so the box is handed to the
    // bar and no screen is opened here.
    perform_event<gui_social_b>(social_bar_event::toggle_chat);
    return hand_over_to(Target::all<gui_social_b>());
}

// Serves both mission actions; on_rewards is true for the rewards entry and false for the plain
// one.
ActionEnd open_missions(gui_context_box& box, bool on_rewards)
{
    return asks_to_register(box) ? ActionEnd::screen : show_missions(on_rewards);
}

// An entry ties an action to its handler and, except for chat and the alliance invitations, names
// the type of screen that it brings up. The handler's second parameter has to match the argument
// type of the action: MessageId for message and friend_code_reward, ProfileView for profile, none
// for the others.
const ActionFamily social{
    opens(action::chat, toggle_chat_panel),
    opens(
        action::new_visitor, [](gui_context_box&) { return show_news(gui_social_popup::new_visitors, ""); },
        &type_of<gui_social_popup>()),
    opens(
        action::new_follower,
        [](gui_context_box&) { return show_news(gui_social_popup::new_followers, "new_follower"); },
        &type_of<gui_social_popup>()),
    opens(
        action::friend_request,
        [](gui_context_box&) { return show_news(gui_social_popup::friend_requests, "friend_request"); },
        &type_of<gui_social_popup>()),
    opens(
        action::message,
        [](gui_context_box&, const MessageId& message) {
            // Accepted and rejected friend requests both use this action, so the popup gets the
            // same kind for either and the message id is what differs.
            return show_news(gui_social_popup::request_answer, "", message.id);
        },
        &type_of<gui_social_popup>()),
    opens(
        action::friend_code_reward,
        [](gui_context_box&, const MessageId& message) {
            // Asks for a connection but not for a logged-in account, and refuses before a window
            // has been opened.
            if (!is_online()) return refuse_offline();
            const Ref<> window = open_screen<gui_friend_code>();
            // The window may be empty, hence the test before it is looked up by type. Without a
            // message id the window keeps its own m_id.
            if (window && !message.id.empty()) the<gui_friend_code>().m_id = message.id;
            return hand_over_to(window);
        },
        &type_of<gui_friend_code>()),
    opens(action::profile, show_profile, &type_of<gui_player_profile>()),
    opens(
        action::social,
        [](gui_context_box& box) { return asks_to_register(box) ? ActionEnd::screen : toggle_social_hub(); },
        &type_of<gui_social>()),
    opens(
        action::alliances,
        [](gui_context_box& box) {
            return asks_to_register(box) ? ActionEnd::screen : hand_over_to(open_screen<gui_alliance>());
        },
        &type_of<gui_alliance>()),
    opens(action::alliance_invitations,
          [](gui_context_box&) {
              // Place and layer are given here, unlike for the other screens, which open with the
              // defaults.
              return hand_over_to(
                  open_screen<gui_alliance_invitations>(screen_centre, gui_context_box::layer_super_code));
          }),
    opens(
        action::mission_rewards, [](gui_context_box& box) { return open_missions(box, true); },
        &type_of<gui_missions_leaderboards_controller>()),
    opens(
        action::missions, [](gui_context_box& box) { return open_missions(box, false); },
        &type_of<gui_missions_leaderboards_controller>()),
};

// What other players did, and what the alliance paid.
const NotificationKinds social_news{
    {"friendcodereward", action::friend_code_reward.number, "friend_code_reward", paid(reward_icon::gold_card), 17,
     NotificationKind::Data::subject, "", &type_of<gui_friend_code>()},
    {"allianceinvi", action::alliance_invitations.number, "alliance_invi", notice(notice_icon::alliance), 18,
     NotificationKind::Data::subject, "", &type_of<gui_alliance_invitations>()},
    {"giftreward", action::mission_rewards.number, "alliance_invi", paid(reward_icon::gift), 18,
     NotificationKind::Data::subject, "", &type_of<gui_missions>()},
    {"newvisitor", action::new_visitor.number, "new_visitor", notice(notice_icon::visitor), 19,
     NotificationKind::Data::subject, "NotifVisitorOpen", &type_of<gui_social_popup>(),
     NotificationKind::Counter::subject},
    {"newfollower", action::new_follower.number, "new_follower", notice(notice_icon::follower), 20,
     NotificationKind::Data::subject, "NotifFollowerOpen", &type_of<gui_social_popup>(),
     NotificationKind::Counter::subject},
    {"newfrreq", action::friend_request.number, "friend_request", notice(notice_icon::request), 21,
     NotificationKind::Data::subject, "NotifNewFriendOpen", &type_of<gui_social_popup>(),
     NotificationKind::Counter::subject},
    {"friendreqaccepted", action::message.number, "friend_accepted", notice(notice_icon::friend_yes), 26,
     NotificationKind::Data::subject, "NotifFriendRequestAcceptedOpen", &type_of<gui_social_popup>()},
    {"friendreqrejected", action::message.number, "friend_rejected", notice(notice_icon::friend_no), 27,
     NotificationKind::Data::subject, "NotifFriendRequestRejectedOpen", &type_of<gui_social_popup>()},
};

} // namespace

} // namespace wb
