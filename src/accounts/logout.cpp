#include "accounts/_facebook.hpp"
#include "accounts/_login.hpp"
#include "accounts/account_upload.hpp"
#include "accounts/fwd.hpp"
#include "accounts/registry.hpp"
#include "accounts/session.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/timers.hpp"
#include "learning/fwd.hpp"
#include "minigames/actions.hpp"
#include "multiplayer/fwd.hpp"
#include "player/_player.hpp"
#include "screens/login/fwd.hpp"
#include "screens/settings/fwd.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/hearing/leniency.hpp"
#include "town/fwd.hpp"
#include "town/interaction/fwd.hpp"
#include "town/town_scene.hpp"
#include "ui/fwd.hpp"

namespace wb {
namespace {

void close_town_panels()
{
    for (Object* panel : Target::all<p_town_gui>().instances()) {
        panel->cancel_calls();
        panel->stop_tweens();
        panel->user_event(town_panel_event::close);
    }
}

template <class Controller>
void renew()
{
    if (!exists<Controller>()) return;
    destroy_all<Controller>();
    create<Controller>(0, 0, layer_controllers);
}

} // namespace

void _login::log_out()
{
    if (exists<gui_new_settings>()) Analytics_SendEvent("SettingAccountLogoutSuccess");
    store_speech_history();
    save_town_before_leaving();
    if (global().is_login && current_account_index() != no_account) perform_event<_player>(_player::save);
    if (iCurrentAccountIndex > 0) scp_set_last_account(iCurrentAccountIndex);

    Globals& run = global();
    run.runtime_force_offline = run.startInit = run.is_login = run.is_online_account = false;
    run.login_token.clear();
    the<_mgc>().play_first_tutorial = false;
    scp_login_reset_defaults();
    alarm[time_out] = alarm_off;
    stop_autologin = true;
    perform_event<_facebook>(facebook_event::sign_out);
    for (_facebook* facebook : all<_facebook>()) facebook->new_account = false;
    // The session link logs in with the login's token, which is gone now: its connection goes with it.
    perform_event<_async_TCP>(tcp_event::forget_login);

    destroy_all<gui_quick_profile_data, account_upload>();
    close_town_panels();
    forget_any_minigame_start();
    end_first_start_for_leaving_learner();
    dismiss_all_timers();
    if (!exists<gui_profile_terminal>()) destroy_all<p_modal_gui>();
    scp_reload_menu();

    renew<_player>();
    renew<_QR_system>();
    perform_event<_surface_controller>(surface_event::release);
}

} // namespace wb
