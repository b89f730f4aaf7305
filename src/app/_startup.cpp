#include "app/_startup.hpp"

#include "accounts/account_record.hpp"
#include "accounts/account_removal.hpp"
#include "accounts/auto_login_state.hpp"
#include "accounts/registry.hpp"
#include "accounts/session.hpp"
#include "app/_splash.hpp"
#include "app/registry_upkeep.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/start_up_stages.hpp"
#include "data/config.hpp"
#include "data/packages/_package.hpp"
#include "runtime/state.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/welcome.hpp"
#include "screens/settings/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/ear.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

constexpr Seconds reply_limit = 10s;
constexpr Vec2 sound_switch_place{140, 52}; ///< Beside the welcome terminal's corner button.
constexpr int layer_sound_switch = layer_gui_elements - 1;

} // namespace

bool start_up_awaits_content()
{
    return exists<_startup>() && the<_startup>().is_loading;
}

bool start_up_offers_update()
{
    const auto startup = first<_startup>();
    return startup && startup->comp != Update::none;
}

bool start_up_has_replies()
{
    const auto startup = first<_startup>();
    return !startup || startup->has_replies();
}

bool start_up_gave_up_waiting()
{
    const auto startup = first<_startup>();
    return startup && startup->gave_up_waiting();
}

void _startup::on_create()
{
    if (singleton()) return;
    lVersion = config_text("root.R1.version");
    // A settings file that was lost, cut short or written by hand must not pass for a new installation.
    if (device_holds_accounts()) global().isFirstLaunch = false;
    after(reply_limit, [this] { stop_waiting_for_replies(); });
    // Everything behind the splash is ready by the time it ends. The other controllers, and the splash itself, may come
    // later in this frame. The first frame shows the splash alone: the backdrop it covers is made in the frame after.
    after(Frames{2}, [this] {
        if (stage == Stage::splash && exists<_splash>()) prepare_menu();
    });
}

void _startup::on_step()
{
    if (is_loading) is_loading = exists<_package>() && the<_package>().is_busy();

    if (stage == Stage::awaiting_replies && got_motd_data && got_version_data) user_event(check_version);
    if (stage == Stage::offering_update && !exists<p_gui_user_confirm>())
        user_event(comp == Update::mandatory ? check_version : enter);
    if (stage == Stage::awaiting_content && !is_loading && !exists<_splash>()) open_front_door();
}

void _startup::on_user_event(int event)
{
    switch (event) {
    case enter: stage = Stage::awaiting_content; return;
    case show_main_menu: return prepare_menu();
    case upgrade_account: return open_account_upgrade();
    case check_version: return compare_versions();
    case download_languages: return start_language_downloads();
    case retry_languages: return retry_language_downloads();
    }
}

void _startup::on_game_versions(const MessageOfTheDayAnswer& answer)
{
    cVersion = answer.current_version;
    mVersion = answer.oldest_version;
    got_motd_data = true;
}

void _startup::on_language_versions(const LanguageVersionsAnswer& answer)
{
    versioning_data_map = answer.versioning_data_map;
    got_version_data = true;
}

void _startup::on_versions_unheard()
{
    got_motd_data = got_version_data = true;
}

void _startup::stop_waiting_for_replies()
{
    replies_timed_out = !got_motd_data || !got_version_data;
    got_motd_data = got_version_data = true;
}

void _startup::prepare_menu()
{
    if (stage == Stage::splash) {
        scp_delete_empty_guest_account();
        reset_learning_if_asked();
        restore_language_and_accent();
    }
    const DeviceAccounts device = device_accounts();
    state<AutoLoginState>() = {.should_autologin = device.should_auto_login,
                               .auto_login = device.account_to_auto_login};
    if (is_defined<obj_mm_foreground>()) create_instance_only_one<obj_mm_foreground>(0, 0, layer_building_timers);
    show_login_backdrop();
    stage = Stage::awaiting_replies;
}

void _startup::compare_versions()
{
    comp = needed_update(lVersion, cVersion, mVersion);
    // The server's word holds only for playing with it: a child without a network still plays.
    if (comp == Update::mandatory && !is_online()) comp = Update::none;
    const bool was_declined = comp == Update::optional && has_opened_front_door;
    if (comp == Update::none || was_declined) return user_event(enter);
    offer_update();
}

/// When the dialog has gone, on_step goes on; or asks again, if this version may no longer be played.
void _startup::offer_update()
{
    stage = Stage::offering_update;
    const bool is_mandatory = comp == Update::mandatory;
    scpGetUserConfirm({.owner = this,
                       .title = "update_title",
                       .body = is_mandatory ? "update_mandatory" : "update_optional",
                       .on_yes = [] { open_link(config_text("root.R1.store_url")); },
                       .isAcknowledge = is_mandatory,
                       .must_show = true});
}

void _startup::open_front_door()
{
    stage = Stage::done;
    scp_delete_empty_guest_account(true);
    const bool is_first = !std::exchange(has_opened_front_door, true);
    if (is_first && !versioning_data_map.empty()) start_language_downloads();
    if (is_first) prepare_the_ear();
    if (log_in_automatically()) return;
    state<AutoLoginState>().should_autologin = false;
    // Straight after the splash the front door stands ready; later it comes in.
    if (is_first)
        open_front_door_at_once();
    else
        open_welcome_terminal();
    create_instance_only_one<btn_sound>(sound_switch_place.x, sound_switch_place.y, layer_sound_switch);
}

bool _startup::log_in_automatically()
{
    firebase_perf_start_trace("Login");
    return state<AutoLoginState>().should_autologin && start_automatic_login();
}

} // namespace wb
