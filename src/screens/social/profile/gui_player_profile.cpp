/*
 * Opens the profile window, moves it between its views and saves a new avatar or new names.
 * Buttons send events: a switch goes through show, which keeps typed text and then has build
 * replace the page's controls, while a save goes through save_choice, which picks the next view.
 * The favourite games take a path of their own, from a delayed server request through an alarm to
 * the tiles. The town's buttons are covered on creation and uncovered on destruction, so these two
 * must stay paired.
 */
#include "screens/social/profile/gui_player_profile.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "minigames/framework/catalogue.hpp"
#include "multiplayer/fwd.hpp"
#include "player/_player.hpp"
#include "player/economy.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/fwd.hpp"
#include "screens/social/profile/gui_score_card.hpp"
#include "screens/social/profile/identity.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/screens_above.hpp"
#include "town/town_figures.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/text_input/p_btn_text_box.hpp"

#include <cmath>

namespace wb {

namespace {
const plays<gui_player_profile> plays_player_profile_screen{player_profile_screen};
} // namespace
namespace {

constexpr Seconds slide_time = 0.3s;
constexpr std::size_t most_favourites = 6;

/// The prologue has analytics of its own.
void report(const std::string& what)
{
    if (!exists<gui_prologue>()) Analytics_SendEvent("PlayerProfile" + what);
}

// Gives names such as "PlayerProfileAvatarChanged" and "PlayerProfileAvatarNotChanged".
void report_change(const std::string& what, bool changed)
{
    report(what + (changed ? "Changed" : "NotChanged"));
}

void cover_town(bool covered)
{
    hide_buff_indicators(covered);
    show_mission_buttons(!covered);
    set_hud_buttons_disabled(covered);
}

} // namespace

Ref<> open_player_profile(int first_view)
{
    // A second call returns the window already there and leaves its view as it is.
    if (exists<gui_player_profile>()) return first<gui_player_profile>();
    const auto window = create<gui_player_profile>(screen_centre, layer_gui_elements);
    // The view can still be set here because the controls are built only when the window has
    // opened. On a visit the card stays, since the other views belong to the learner.
    if (first_view > 0 && !global().is_visitor) window->shown_view = first_view;
    return window;
}

void scp_player_profile_enable_buttons(bool enable)
{
    if (const auto window = first<gui_player_profile>())
        for (const auto button : window->card_buttons)
            if (button) button->can_click = enable;
}

void p_profile_modal::on_create()
{
    Super::on_create();
    // A game, the selection or a challenge may come up over it, from a mission or a call that was on its way.
    shielded_when_covered = true;
}

void gui_player_profile::on_create()
{
    Super::on_create();
    open_time = slide_time;
    // The window slides in from one screen width to the left and leaves the same way.
    set_transition({.closed_at = Vec2{x - screen_width, y}, .ease = Ease::out_cubic, .linger = 0.1s});
    cover_town(true);
    iPopulation = global().is_visitor ? scp_helper_calculate_population() : global().g_population;
    // For a visited town the share is worked out here and rounded up: 0.733 shows as 74.
    iHappy = global().is_visitor ? std::ceil(scp_caluclate_town_happy_value() * 100) : the<_player>().iHappy;
    tween(hint_alpha).to(1).over(0.4s).delay(0.5s).play(Play::patrol);

    event_after(Frames{1}, open_or_close);
    if (!the<_player>().i_curent_acc_online || !is_online()) return;
    after(0.4s, [this] {
        // Games that did not come, or that the server does not have, leave the panel as it is.
        const auto take_answer = [this](const std::optional<FavoriteGamesAnswer>& answer) {
            if (!answer || !answer->found) return;
            favorite_games_list = answer->favorite_games_list;
            // The tiles are made in on_alarm rather than inside the answer.
            alarm[favourites_arrived] = 1;
        };
        // Eight games are asked for and at most six are shown, so up to two that the catalogue
        // does not have can drop out without leaving a gap.
        scp_http_request(on_answer<FavoriteGamesAnswer>(self(), take_answer), "getFavoriteGames.php",
                         {{"id", std::to_string(person().iUID)}, {"n", "8"}});
    });
}

void gui_player_profile::on_destroy()
{
    Super::on_destroy();
    // A window destroyed without closing first still has its controls, so they are cleared here as
    // well as in on_closing.
    page.destroy();
    cover_town(false);
    // The prologue waits for the profile and moves on from here; outside it, the town gets its
    // context buttons back.
    if (!global().prologue_mode) return restore_context_row();
    perform_event<gui_prologue>(prologue_event::advance);
}

gui_player_profile::Person gui_player_profile::person()
{
    // On a visit the host's details come from the name display of the town; without one the
    // learner's own are used.
    if (const auto hud = first<gui_playername>(); hud && global().is_visitor)
        return {hud->iVisitingId,     hud->sVisitingChatName, hud->sVisitingUserName,
                hud->iVisitingAvatar, hud->iVisitingLevel,    hud->iVisitingTotalLike};
    const _player& own = the<_player>();
    return {own.iUID,   own.s_curent_acc_chat, own.s_curent_acc_city, own.i_curent_acc_avatar,
            own.iLevel, own.iTotalLike};
}

void gui_player_profile::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        // While the connection hints are up, an open window stays open, but a closed one may still
        // open.
        if (closed || !exists<gui_connection_hints>()) toggle_window();
        return;
    case build_view: return build();
    case switch_view: return show(action_id);
    case save: return save_choice();
    }
}

void gui_player_profile::on_alarm(int number)
{
    if (number != favourites_arrived) return;
    favourites.clear();
    // Games the catalogue does not know are skipped and do not count towards the six.
    for (const int game : favorite_games_list)
        if (favourites.size() < most_favourites && find_minigame(game))
            favourites.push_back({game, minigame_name(game), minigame_icon(game)});
    add_favourite_tiles();
}

void gui_player_profile::on_key_release(Key key)
{
    // The prologue leaves the key without effect, so its profile is left by saving the names.
    if (key != Key::back || global().prologue_mode || closed || openness < 1 || dialog_is_open()) return;
    // Its own views stand in front of it and leave the key to it; a share dialog over them, or a challenge to one of
    // the favourite games, takes the key itself.
    if (exists<gui_share, gui_share_friend_code, gui_challenge_mg>()) return;
    if (shown_view == profile_view::avatars || shown_view == profile_view::names)
        show(profile_view::card);
    else
        user_event(open_or_close);
}

void gui_player_profile::on_opening()
{
    report("Open");
    if (!exists<gui_prologue>()) return;
    Analytics_SendEvent("PrologueSetProfile");
    Analytics_SendEvent(global().isFirstLaunch ? "ShowSetProfileFirst" : "ShowSetProfileNoFirst", as_screen_view);
}

void gui_player_profile::on_opened()
{
    add_tabs();
    build();
}

void gui_player_profile::on_closing()
{
    Analytics_SendEvent("PlayerProfileClose");
    // The flag goes both into the stored account and into the running player, which shows_hint
    // reads; after the first closing a guest gets no more hints.
    change_current_account([](AccountRecord& record) { record.prompts.guestOpenedProfile = true; });
    the<_player>().guestOpenedProfile = true;
    // The controls go before the window slides out, so they cannot be tapped on the way.
    page.destroy();
    widgets.destroy();
}

void gui_player_profile::show(int wanted)
{
    if (global().is_visitor || closed || exists<gui_connection_hints>() || wanted == shown_view) return;
    // The typed text has to be copied before build destroys the boxes; in the prologue it is put
    // back when the names return.
    if (mayor_box) mayor_name = mayor_box->text;
    if (city_box) city_name = city_box->text;
    has_switched = true;
    ++view_profile;
    // Leaving the avatars is reported as a close only while action_id names the wanted view, as
    // after a tap on the cross. save_choice sets it to noone first, so a saved avatar is not
    // reported as one.
    if (shown_view == profile_view::names || (shown_view == profile_view::avatars && action_id == wanted)) {
        report(shown_view == profile_view::names ? "EditDetailClose" : "EditAvatarClose");
        view_profile = 0;
    }
    shown_view = wanted;
    build();
}

void gui_player_profile::build()
{
    page.destroy();
    card_buttons.clear();
    // Every build starts again from the avatar in use, so the mark in the avatar view begins
    // there.
    selected_id = the<_player>().i_curent_acc_avatar;
    const bool is_editor = shown_view == profile_view::avatars || shown_view == profile_view::names;
    if (is_editor) ++hand_app;
    // An editor hides the tabs instead of destroying them, as they belong to the window and not to
    // the page.
    for (const auto tab : tabs) {
        tab->visible = !is_editor;
        tab->image_index = tab->action_id == shown_view ? tone::purple : tone::blue;
    }
    if (!is_editor) add_close_button();

    switch (shown_view) {
    case profile_view::card:
        // Zero means that the window has just opened or an editor was just left, neither of which
        // is a tap on the tab.
        if (view_profile != 0) report("YourProfileTab");
        return add_card_controls();
    case profile_view::avatars: report("EditAvatarOpen"); return add_avatar_tiles();
    case profile_view::names: Analytics_SendEvent("PlayerProfileEditDetailOpen"); return add_name_boxes();
    case profile_view::achievements: return add_achievements();
    case profile_view::score_card: page.add(create<gui_score_card>(screen_centre, elements_layer())); return;
    case profile_view::registration: return start_registration();
    }
}

void gui_player_profile::save_choice()
{
    const bool from_names = shown_view == profile_view::names;
    // Names that are refused leave the boxes open with what was typed.
    if (from_names && !save_typed_names()) return;
    // The comparison has to come before the saving, or the old avatar would be gone. From the
    // names view selected_id is still the avatar that build read.
    if (!from_names) report_change("Avatar", selected_id != the<_player>().i_curent_acc_avatar);
    save_avatar(selected_id);

    action_id = noone;
    // At home a save leads back to the card. In the prologue an avatar leads to the names, and the
    // names close the window.
    if (!global().prologue_mode) return show(profile_view::card);
    from_names ? close_window() : show(profile_view::names);
}

bool gui_player_profile::save_typed_names()
{
    const std::string mayor = mayor_box->text;
    // The city may contain blanks, so those at its ends are cut; the mayor's box takes none.
    const std::string city = trimmed(city_box->text);
    if (!is_mayor_name(mayor) || !is_city_name(city)) {
        // With both names wrong the mayor's is reported; the city's turn comes at the next try.
        scpGetUserConfirm(
            {.title = "alert", .body = is_mayor_name(mayor) ? "no_city" : "no_mayor", .isAcknowledge = true});
        return false;
    }
    // The old names are compared before save_names replaces them.
    report_change("MayorName", mayor != person().s_mayor_name);
    report_change("CityName", city != person().s_city_name);
    save_names(mayor, city);
    return true;
}

void gui_player_profile::start_registration()
{
    if (!is_online()) {
        scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
        // Without a connection the window returns to the card, since the registration view has no
        // controls of its own.
        return show(profile_view::card);
    }
    Analytics_SendEvent("PlayerProfileRegister");
    close_window();
    scp_delayed_context(context_action::register_guest);
}

} // namespace wb
