#include "core/_mgc.hpp"

#include "accounts/_Google.hpp"
#include "accounts/_login.hpp"
#include "accounts/fwd.hpp"
#include "accounts/registry.hpp"
#include "accounts/session.hpp"
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/options.hpp"
#include "data/xml/damaged_documents.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/welcome.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/listening.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

constexpr double degrees_per_step = 3;
constexpr Seconds write_warning_gap = 60s;
constexpr Seconds save_retry_gap = 5s; ///< A disk that was full may have room again.

bool holds_play(const std::string& file_name)
{
    return file_name == "accounts.xml" || file_name.starts_with("player_");
}

void report_damaged_saves()
{
    if (std::ranges::any_of(std::exchange(state<DamagedDocuments>().names, {}), holds_play))
        scpGetUserConfirm({.title = "error", .body = "save_damaged", .isAcknowledge = true});
}

/// Once for each file, which the game then leaves alone. Whether it spoke.
bool report_unreadable_saves()
{
    if (files().take_unreadable().empty()) return false;
    scpGetUserConfirm({.title = "error", .body = "save_unreadable", .isAcknowledge = true});
    return true;
}

} // namespace

void _mgc::on_create()
{
    if (singleton()) return;
    detect_microphone();
}

void _mgc::on_step()
{
    global().rot = std::fmod(global().rot + degrees_per_step, 360);
    watch_restart();
    report_failed_writes();
}

void _mgc::on_user_event(int event)
{
    switch (event) {
    case quit: return quit_game();
    case set_up_speech: return prepare_speech();
    case import_account: return open_import();
    case register_account: return open_registration();
    case show_profiles: return open_profiles();
    case link_facebook: return start_facebook_link();
    case link_google: return start_google_link();
    case save_options: return scp_ini_write();
    }
}

void _mgc::watch_restart()
{
    if (global().restart_required && !std::exchange(global().restart_asked, true)) after(1s, scp_restart_game);
}

/// Saves again what could not be saved. The message waits for other dialogs, and a full disk must not bring it up at
/// every save.
void _mgc::report_failed_writes()
{
    if (uptime() >= next_save_retry) {
        files().retry_failed_writes();
        next_save_retry = uptime() + save_retry_gap;
    }
    if (!files().take_failed_writes().empty() && uptime() >= next_write_warning) has_unreported_failure = true;
    if (exists<p_gui_user_confirm>()) return;
    if (!has_unreported_failure) {
        if (!report_unreadable_saves()) report_damaged_saves();
        return;
    }
    has_unreported_failure = false;
    next_write_warning = uptime() + write_warning_gap;
    scpGetUserConfirm({.t__ = this, .title = "error", .body = "save_failed", .isAcknowledge = true});
}

void _mgc::prepare_speech()
{
    if (!global().has_record_audio) {
        detect_microphone(); // A desktop asks no permission, but the learner may have plugged one in.
        return on_permission_answer(global().has_record_audio ? 1 : 0);
    }
    if (std::exchange(global().restart_required, false)) restart_game();
}

void _mgc::on_permission_answer(int value)
{
    if (value == -1) {
        scpGetUserConfirm({.t__ = this,
                           .title = "perms",
                           .body = "perm_text",
                           .yes_event_user = set_up_speech,
                           .isAcknowledge = true});
        return;
    }
    global().has_record_audio = value == 1;
    if (global().has_record_audio) return;
    after(1s, [this] {
        scpGetUserConfirm({.t__ = this, .title = "warning", .body = "tts_decline", .isAcknowledge = true});
    });
}

void _mgc::open_import()
{
    if (exists<gui_login_existing>()) return;
    if (is_defined<gui_login_existing>()) create<gui_login_existing>(screen_centre, layer_gui_elements);
    Analytics_SendEvent("NotifHaveAccountImport");
}

void _mgc::open_registration()
{
    after(1s, [] { perform_event<_startup>(start_up_event::upgrade_account); });
    Analytics_SendEvent("NotifHaveAccountNew");
}

void _mgc::open_profiles()
{
    if (!exists<gui_simplify_login>()) open_welcome_terminal(TerminalState::stored_profiles);
}

void _mgc::start_facebook_link()
{
    after(Frames{20}, [] { perform_event<_facebook>(facebook_event::link); });
    perform_event<_player>(_player::end_of_login);
}

void _mgc::start_google_link()
{
    _login& login = the<_login>();
    login.upgrading_account = true;
    login.login_after_create = true;
    login.make_guest_account = false;
    login.iCurrentAccountIndex = current_account_index();
    for (_Google* google : all<_Google>()) {
        google->login_type = _Google::register_account;
        google->upgrade_account = true;
        google->user_event(_Google::sign_in);
    }
}

} // namespace wb
