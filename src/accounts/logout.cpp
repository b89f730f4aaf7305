/*
 * Ends a session by running tidying steps that features register at program start. Each
 * `LogoutSteps` object adds its steps to one shared registry, and `_login::log_out` runs them in
 * the order of the `LogoutStep` values. The login's own steps are registered here. A step that
 * throws a standard exception is reported and the rest still run.
 */
#include "accounts/logout.hpp"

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
#include "player/_player.hpp"
#include "runtime/log.hpp"
#include "runtime/start_up_registry.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

namespace wb {
namespace {

/// Fixed from the first logout on.
StartUpRegistry<LogoutStepWork>& registry()
{
    // Being local to the function, it is built on first use, so static objects in other source
    // files can register whatever order they are initialised in.
    static StartUpRegistry<LogoutStepWork> registered;
    return registered;
}

void save_player()
{
    // Relies on `is_login`, which `forget_login` clears, so the save has to run before that step.
    if (global().is_login && current_account_index() != no_account) perform_event<_player>(_player::save);
}

void remember_last_account()
{
    // An index of 0 or below leaves the remembered account as it was.
    if (const int index = the<_login>().iCurrentAccountIndex; index > 0) scp_set_last_account(index);
}

void forget_login()
{
    Globals& run = global();
    run.runtime_force_offline = run.startInit = run.is_login = run.is_online_account = false;
    run.login_token.clear();
    the<_mgc>().play_first_tutorial = false;
    _login& login = the<_login>();
    login.user_event(_login::reset);
    // This and the next line follow the reset event, so that it cannot undo them.
    login.alarm[_login::time_out] = alarm_off;
    login.stop_autologin = true;
    perform_event<_facebook>(facebook_event::sign_out);
    for (_facebook* facebook : all<_facebook>()) facebook->new_account = false;
}

void renew_player()
{
    // A fresh object carries none of the last account's values over. Where there was no player,
    // none is made.
    if (!exists<_player>()) return;
    destroy_all<_player>();
    create<_player>(0, 0, layer_controllers);
}

// The order of this list has no effect; the enum's values decide.
const LogoutSteps login_tidies{{LogoutStep::player_save, save_player},
                               {LogoutStep::last_account, remember_last_account},
                               {LogoutStep::login, forget_login},
                               {LogoutStep::uploads, [] { destroy_all<account_upload>(); }},
                               {LogoutStep::timers, dismiss_all_timers},
                               {LogoutStep::menu, scp_reload_menu},
                               {LogoutStep::player_controller, renew_player}};

} // namespace

LogoutSteps::LogoutSteps(std::initializer_list<LogoutStepWork> steps)
{
    // A step may have one owner only, and registration closes once the steps have been fetched for
    // a logout.
    registry().add_each_once(steps, &LogoutStepWork::step, "a logout step registered after the program started",
                             "two features registered one step of the logout");
}

std::span<const LogoutStepWork> registered_logout_steps()
{
    return registry().fixed();
}

void run_logout_steps(std::span<const LogoutStepWork> steps)
{
    // The span is read-only, so a copy is sorted.
    std::vector<LogoutStepWork> in_order(steps.begin(), steps.end());
    std::ranges::stable_sort(in_order, {}, &LogoutStepWork::step);
    for (const LogoutStepWork& work : in_order) {
        // Caught inside the loop, so that one failing step cannot leave the login or the player of
        // the old session in place.
        try {
            work.tidy();
        } catch (const std::exception& error) {
            report_fault("logout step " + std::to_string(static_cast<int>(work.step)) + ": " + error.what());
        }
    }
}

void _login::log_out()
{
    run_logout_steps(registered_logout_steps());
}

} // namespace wb
