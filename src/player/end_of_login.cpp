#include "accounts/account_files.hpp"
#include "accounts/registry.hpp"
#include "accounts/session.hpp"
#include "accounts/sign_in_services.hpp"
#include "app/_startup.hpp"
#include "core/_mgc.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "player/levels.hpp"
#include "player/login_fetch.hpp"
#include "player/minigame_file.hpp"
#include "player/player_cache.hpp"
#include "player/player_save.hpp"
#include "rewards/rating/rating_state.hpp"
#include "rewards/rewards.hpp"
#include "screens/login/fwd.hpp"
#include "screens/settings/fwd.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/hearing/leniency.hpp"

#include <fmt/format.h>

#include <cmath>

namespace wb {
namespace {

/// Less than a day, so that playing a little earlier than yesterday still earns the daily reward.
constexpr std::chrono::hours LoginTimeInterval = 20h;

/// Learners placed above this level get the interface in English.
constexpr int last_translated_level = 2;

bool is_new_day(std::int64_t since, std::int64_t now)
{
    return since == 0 || std::chrono::seconds(std::abs(now - since)) > LoginTimeInterval;
}

void set_account_time(std::string_view key, std::int64_t time)
{
    scp_set_account_value(key, std::to_string(time));
}

void keep_daily_reward(_player& player)
{
    player.LastLoginReward = to_int64(scp_get_account_value("LastLoginReward", 0));
    set_account_time("LastLoginTime", player.LastLoginTime);
    if (is_new_day(player.LastResetTime, player.LastLoginTime))
        set_account_time("LastResetTime", player.LastLoginTime);
    else if (!is_online())
        player.i_curent_acc_reward = scp_get_account_value("login_reward", 0) > 0;

    // Online, the login reply has brought the reward and the streak.
    if (is_online() || !is_new_day(player.LastLoginReward, player.LastLoginTime)) return;
    set_account_time("LastLoginReward", player.LastLoginTime);
    player.i_curent_acc_reward = true;
    player.i_current_login_streak = to_int(scp_get_account_value("login_streak", 0)) + 1;
    scp_set_account_value("login_reward", 1);
    scp_set_account_value("login_streak", player.i_current_login_streak);
}

void ask_server_for_the_rest(_player& player)
{
    const Callback answered{&player, _player::answered};
    const QueryFields me{{"id", std::to_string(player.iUID)}};
    scp_http_request(answered, "getFriendCode.php", me);
    get_game_data({&player, _player::refresh_missions}, {"alliance", "mine"});
    scp_http_request_post(answered, "getSTTHistory.php?", me);
}

void recall_the_rest(_player& player)
{
    player.s_friend_code = scp_get_account_value("friend_code", "");
    recall_speech_history();
}

void time_rating_request(_player& player)
{
    if (scp_get_account_value("b_should_rate", 0) != 1) return;
    const bool put_off = scp_get_account_value("rate_us_later", 0) != 0;
    double& interval = player.feature_state<RatingDue>().RateInterval;
    interval = config_number(put_off ? "root.R1.rate_use_later_h" : "root.R1.rate_us_hours");

    const double today = rating_date(unix_time());
    player.RateTimerStart = scp_get_account_value("RateTimerStart", 0);
    if (player.RateTimerStart == 0) {
        player.RateTimerStart = today;
        scp_set_account_value("RateTimerStart", today);
        player.bShouldRate = false;
    }
    player.bRateUs = scp_get_account_value("b_rate_us", 0) != 0;
    const bool has_waited = std::abs(today - player.RateTimerStart) * 24 >= interval;
    player.bShouldRate = player.bShouldRate && !player.bRateUs && has_waited;
    if (player.bShouldRate) player.bRateUs = true;
}

void settle_facebook_reminder(_player& player)
{
    if (state<SignInServices>().fb_isAuth) {
        withdraw_notification("linkfacebook", Refresh::later);
        player.iLinkFacebook = false;
        return;
    }
    const bool is_newcomer = player.new_user && player.i_curent_acc_online && !is_service_id(player.i_curent_acc_fbid);
    if (is_online() && (is_newcomer || (player.iLinkFacebook && player.b_fb_enabled))) {
        player.new_user = false;
        player.iLinkFacebook = true;
    }
}

/// An imported learner is no beginner, and has celebrated their levels elsewhere.
void settle_import(_player& player)
{
    player.i_curent_acc_is_guest = false;
    scp_set_account_value("isGuest", 0);
    if (player.iLevel > 1) {
        player.b_current_play_tutorial = false;
        scp_set_account_value("bPlayTutorial", 0);
    }
    player.iLastLevel = player.iLevel;
    write_player_save(player);
}

void open_town(_player& player)
{
    if (player.importing_account) settle_import(player);
    // TODO(screens/login): set _facebook.loading_town
    if (player.i_curent_acc_reward) {
        scp_set_account_value("login_reward", 1);
        set_account_time("LastLoginReward", unix_time());
    }
    player.after(1s, scp_create_town);
    player.after(0.25s, destroy_all<obj_mm_foreground, btn_sound>);
}

/// The first two minigames keep a progress list of their own, in a file and on the server.
void sync_minigame_file(_player& player, int minigame, bool upgraded)
{
    const Callback nobody{Target::all<_mgc>(), _mgc::nothing};
    QueryFields fields{{"id", std::to_string(player.iUID)}, {"mg", std::to_string(minigame)}};

    if (upgraded) {
        const MinigameFile progress = MinigameFile::read(minigame, player.iUID);
        if (!progress || !player.i_curent_acc_online) return;
        fields.emplace_back("data", progress.progress_list().value_or(""));
        player.after(0.05s, [=] { scp_http_request_post(nobody, "set_player_mg_data.php", fields); });
    } else if (player.i_curent_acc_online) {
        player.after(0.05s * minigame, [=] { scp_http_request(nobody, "get_player_mg_data.php", fields); });
    } else if (!MinigameFile::read(minigame, player.iUID)) {
        MinigameFile::open_or_start(minigame, player.iUID).save();
    }
}

/// An account that has no sound settings of its own keeps the device's, which the sound switch and `Options.ini` set:
/// what the learner switched off before logging in stays off.
void restore_settings()
{
    Globals& run = global();
    run.music = scp_get_account_value("audio.music", run.music) > 0;
    run.fx = scp_get_account_value("audio.sfx", run.fx) > 0;
    run.button_speak = scp_get_account_value("audio.read", run.button_speak) > 0;
    if (!run.music) run.bgm.stop();

    const double leniency = scp_get_account_value("stt_easy_mode", -1);
    if (leniency == 0 || leniency == 1 || leniency == 2) global().easy_mode = to_int(leniency);
    if (scp_get_last_eval_score() > last_translated_level) scp_set_lang("en");
}

} // namespace

void run_end_of_login(_player& player)
{
    if (player.stop_login) return;
    if (exists<_startup>() && the<_startup>().is_loading) {
        player.event_after(1s, _player::end_of_login);
        return;
    }

    const RegistryBatch together;
    player.skip_register_popup = scp_get_account_value("skip_register_popup", 0) > 0;
    set_level(player, player.iLevel);
    player.i_curent_acc_level = player.iLevel;
    scp_set_account_value("level", player.iLevel);
    keep_daily_reward(player);

    static_cast<AllianceCache&>(player) = {};
    if (is_online())
        ask_server_for_the_rest(player);
    else
        recall_the_rest(player);
    time_rating_request(player);
    cache_own_profile();
    settle_facebook_reminder(player);
    if (global().show_login || player.importing_account) open_town(player);

    const bool upgraded = std::exchange(player.upgrade_login, false);
    for (const int minigame : {1, 2}) sync_minigame_file(player, minigame, upgraded);
    upgrade_save_format(player);
    if (player.iSince == 0) player.iSince = date_timestamp(unix_time(), true).year;
    restore_settings();

    player.is_importing = false;
    if (player.account_type.empty()) player.account_type = account_type_of(current_account_index());
    scp_set_account_value("account_type", player.account_type);
    firebase_perf_stop_trace("Login");
}

} // namespace wb
