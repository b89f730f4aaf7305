/*
 * Carries out the context box's rows for settings, help and the learner's account, and lists the
 * notifications that lead to some of them. Both tables name an action by the same constants, so a
 * notification and a row end in one handler. A handler returns once its screen or question is
 * open, with an ActionEnd for the box. The learner's answer comes later, through callbacks that
 * send an event to the object that does the work.
 */
#include "accounts/account_record.hpp"
#include "town/interaction/actions/action_handlers.hpp"

#include "accounts/_login.hpp"
#include "accounts/fwd.hpp"
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "platform/platform.hpp"
#include "player/_player.hpp"
#include "rewards/notifications/kinds.hpp"
#include "runtime/services.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/welcome.hpp"
#include "screens/settings/fwd.hpp"
#include "screens/settings/gui_veskaro_popup.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/chat_state.hpp"
#include "screens/social/friends/gui_social_b.hpp"
#include "screens/social/fwd.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <algorithm>

// Settings, help, and the questions about the learner's account.
namespace wb {
namespace {

constexpr Seconds terminal_delay = 1.5s;
// Mirrors the centre across the edge where y is 0: with the centre at y 400, the intro is created
// at y -400, a whole screen height away.
constexpr Vec2 intro_position{screen_centre.x, -screen_centre.y};
constexpr double seconds_per_hour = 3600;

// Both checks come before the guides are dismissed, so a device without Facebook keeps its guides.
// The platform is asked only when the player's own flag is set.
ActionEnd offer_facebook()
{
    // Only a device that has Facebook can link to it.
    if (!the<_player>().b_fb_enabled || !platform().social.facebook->available()) return ActionEnd::row;
    perform_event<_girls>(guides_event::dismiss_all);
    return hand_over_to(open_screen<gui_link_facebook>());
}

ActionEnd ask_to_verify(gui_context_box& box)
{
    scpGetUserConfirm({.title = "alert",
                       .body = "verify",
                       .yes_text = "connect",
                       .on_yes = [] { perform_event<_facebook>(facebook_event::link); },
                       .no_text = "skip1",
                       .on_no = [] { perform_event<_facebook>(facebook_event::link_answered); },
                       .bType = 2});
    // Set half a second after the question opens, without waiting for the answer, on whichever
    // account is current by then.
    box.after(0.5s, [] { change_current_account([](AccountRecord& record) { record.prompts.b_nag_open = true; }); });
    return ActionEnd::screen;
}

// The question opens even when there is no social bar; only the bar's flag is skipped then. Both
// answers go to the bar as events.
ActionEnd remind_guest()
{
    if (const auto social = first<gui_social_b>()) social->GuestNagType1_Open = true;
    scpGetUserConfirm({.title = "guest_social",
                       .body = "guest_social1",
                       .yes_text = "yes",
                       .on_yes = [] { perform_event<gui_social_b>(social_bar_event::accept_registration); },
                       .no_text = "rate_later",
                       .on_no = [] { perform_event<gui_social_b>(social_bar_event::decline_registration); },
                       .bType = 1});
    return ActionEnd::screen;
}

// The yes button registers a new account and the extra one imports an account. Skip has no
// callback, so it changes nothing beyond what is done below.
ActionEnd offer_import()
{
    scpGetUserConfirm({.title = "import2",
                       .body = "import1",
                       .yes_text = "new",
                       .on_yes = [] { perform_event<_mgc>(_mgc::register_account); },
                       .no_text = "skip",
                       .ext_text = "import",
                       .on_ext = [] { perform_event<_mgc>(_mgc::import_account); },
                       .bType = 5});
    // The offer counts as made once shown, whatever the answer. Both copies of the flag are
    // cleared: the displayed account's record and the live player.
    _player& player = the<_player>();
    change_account(player.i_acc_displayed, [](AccountRecord& record) { record.prompts.b_ask_import = false; });
    player.b_ask_import = false;
    return ActionEnd::screen;
}

// The callback holds the box by reference, so the box must still exist when the learner answers;
// it is also named as the question's owner.
ActionEnd give_name_tip(gui_context_box& box)
{
    scpGetUserConfirm({.owner = &box,
                       .title = "tip",
                       .body = "tip1",
                       .yes_text = "change_now",
                       .on_yes = [&box] { box.user_event(gui_context_box::change_name); },
                       .no_text = "ignore",
                       .bType = 6});
    return ActionEnd::screen;
}

// A second request while the tutorial is open leaves the running one alone. A new one gets its
// start event before it is handed over.
ActionEnd show_intro()
{
    if (exists<gui_tutorial>()) return ActionEnd::none;
    const Ref<> intro = open_screen<gui_tutorial>(intro_position, layer_over_guides);
    perform_event(intro, intro_event::start);
    return hand_over_to(intro);
}

ActionEnd register_guest()
{
    if (!is_online()) return refuse_offline();
    const int index = scp_get_account_index_by_uid(the<_player>().iUID);
    if (account_record(index).standing.is_online) {
        open_welcome_terminal(TerminalState::register_guest, terminal_delay);
        return ActionEnd::screen;
    }
    // The flags and the index are set before create_account is sent, so that the event finds them
    // in place.
    _login& login = the<_login>();
    login.make_guest_account = true;
    login.upgrading_account = true;
    login.iCurrentAccountIndex = index;
    login.user_event(_login::create_account);
    return ActionEnd::screen;
}

// Without a ban the action ends as a plain row. With one, acknowledging the text sends the box on
// to its default row.
ActionEnd explain_chat_ban(gui_context_box& box)
{
    const ChatBan& ban = the<_player>().feature_state<ChatBan>();
    if (!ban.b_chat_ban) return ActionEnd::row;
    // Floating point keeps the part hours for the rounding: 10000 seconds left make 2.78 and show
    // as 3. When the end has passed but the flag still stands, the max below shows 0 instead of a
    // negative count.
    const double hours = round_even(static_cast<double>(ban.i_chatban_ends - unix_time()) / seconds_per_hour);
    scpGetUserConfirmCustomText(
        {.owner = &box,
         .title = localizedString("feature_banned"),
         .body = replace_all(localizedString("chat_banned_body"), "&&TIME_VALUE&&", to_text(std::max(0.0, hours))),
         .on_yes = [&box] { box.user_event(gui_context_box::default_row); },
         .isAcknowledge = true});
    return ActionEnd::screen;
}

ActionEnd use_device_language()
{
    const std::string language = device().language();
    if (std::ranges::count(supported_languages(), language) > 0) scp_set_lang(language);
    return ActionEnd::row;
}

} // namespace

namespace {

namespace action = context_action;

// Handlers that need the box are listed by name; the rest are wrapped in a lambda that drops it.
// Only observer_request carries a value, the message to answer.
const ActionFamily prompts{
    opens(action::link_facebook, [](gui_context_box&) { return offer_facebook(); }),
    opens(action::verify_nag, ask_to_verify),
    opens(action::guest_nag, [](gui_context_box&) { return remind_guest(); }),
    opens(action::import_offer, [](gui_context_box&) { return offer_import(); }),
    opens(action::name_tip, give_name_tip),
    opens(
        action::settings, [](gui_context_box&) { return hand_over_to(open_screen<gui_new_settings>()); },
        &type_of<gui_new_settings>()),
    opens(action::help, [](gui_context_box&) { return slide_in(open_screen<gui_help_slide>(left_of_screen)); }),
    opens(action::intro_tutorial, [](gui_context_box&) { return show_intro(); }),
    opens(
        action::register_guest, [](gui_context_box&) { return register_guest(); }, &type_of<gui_simplify_login>()),
    opens(
        action::observer_request,
        [](gui_context_box&, const MessageId& message) {
            if (exists<gui_veskaro_popup>()) return ActionEnd::row;
            const auto popup = create<gui_veskaro_popup>(screen_centre, layer_over_guides);
            // Both fields are set after create has returned, so nothing the popup does while being
            // created can rely on them.
            popup->ui_state = gui_veskaro_popup::answer;
            popup->message_id = message.id;
            return ActionEnd::screen;
        },
        &type_of<gui_veskaro_popup>()),
    opens(action::chat_ban, explain_chat_ban),
    opens(action::device_language, [](gui_context_box&) { return use_device_language(); }),
};

// The questions about the account, the tips and the observers' requests come as notifications.
const NotificationKinds prompt_news{
    {"haveacc", action::import_offer.number, "account1", notice(notice_icon::account), 1, NotificationKind::Data::none,
     "NotifHaveAccountOpen", &type_of<gui_simplify_login>()},
    {"guestaccess", action::guest_nag.number, "guest_social", notice(notice_icon::guest), 2,
     NotificationKind::Data::none, "NotifGuestAccessOpen", &type_of<gui_simplify_login>()},
    {"createacc", action::register_guest.number, "create_unap", notice(notice_icon::account), 3,
     NotificationKind::Data::none, "", &type_of<gui_simplify_login>()},
    {"namehint", action::name_tip.number, "hint_name", notice(notice_icon::name), 4, NotificationKind::Data::none,
     "NotifHintChangeNameOpen"},
    {"chatbanned", action::chat_ban.number, "feature_banned", notice(notice_icon::banned), 7,
     NotificationKind::Data::none},
    {"tutorial", action::intro_tutorial.number, "help_introduction", notice(notice_icon::lesson), 13,
     NotificationKind::Data::none, "NotifTutorialOpen", &type_of<gui_tutorial>()},
    {"linkfacebook", action::link_facebook.number, "link_to_facebook", notice(notice_icon::link), 22,
     NotificationKind::Data::none, "NotifLinkFBOpen", &type_of<gui_link_facebook>()},
    {"facebooklogin", action::verify_nag.number, "login_facebook", notice(notice_icon::link), 24,
     NotificationKind::Data::none, "NotifVerifyMailFBOpen", &type_of<_facebook>()},
    {"veskaro", action::observer_request.number, "veskaro_active", notice(notice_icon::observer), 35,
     NotificationKind::Data::subject, "NotifVeskaroActive", &type_of<gui_veskaro_popup>()},
};

} // namespace

} // namespace wb
