#include "accounts/_facebook.hpp"
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/front_door.hpp"
#include "accounts/registry.hpp"
#include "accounts/session.hpp"
#include "accounts/sign_in_services.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/start_up_stages.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "player/levels.hpp"
#include "player/login_fetch.hpp"
#include "player/minigame_file.hpp"
#include "player/player_answers.hpp"
#include "player/player_cache.hpp"
#include "player/player_save.hpp"
#include "rewards/rating/rating_state.hpp"
#include "rewards/rewards.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/learning_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/engines.hpp"
#include "speech/hearing/leniency.hpp"
#include "town/town_scene.hpp"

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

void keep_daily_reward(_player& player)
{
    change_current_account([&](AccountRecord& record) {
        AccountLogins& logins = record.logins;
        player.LastLoginReward = logins.LastLoginReward;
        logins.LastLoginTime = player.LastLoginTime;
        if (is_new_day(player.LastResetTime, player.LastLoginTime))
            logins.LastResetTime = player.LastLoginTime;
        else if (!is_online())
            player.i_curent_acc_reward = logins.login_reward;

        // Online, the login reply has brought the reward and the streak.
        if (is_online() || !is_new_day(player.LastLoginReward, player.LastLoginTime)) return;
        logins.LastLoginReward = player.LastLoginTime;
        player.i_curent_acc_reward = true;
        player.i_current_login_streak = logins.login_streak + 1;
        logins.login_reward = true;
        logins.login_streak = player.i_current_login_streak;
    });
}

void ask_server_for_the_rest(_player& player)
{
    const QueryFields me{{"id", std::to_string(player.iUID)}};
    scp_http_request(kept_by_player<FriendCodeAnswer>(player), "getFriendCode.php", me);
    get_game_data(refreshes_missions<OwnAllianceAnswer>(player), {"alliance", "mine"});
    scp_http_request_post(on_answer<SpeechHistoryAnswer>(player.self(),
                                                         [&player](const std::optional<SpeechHistoryAnswer>& answer) {
                                                             if (answer) take_speech_history(answer->verdicts);
                                                             count_gifts_once(player);
                                                         }),
                          "getSTTHistory.php?", me);
}

void recall_the_rest(_player& player)
{
    player.s_friend_code = current_account().identity.friend_code;
    recall_speech_history();
}

void time_rating_request(_player& player)
{
    const AccountRating rating = current_account().rating;
    if (!rating.b_should_rate) return;
    double& interval = player.feature_state<RatingDue>().RateInterval;
    interval = config_number(rating.rate_us_later ? "root.R1.rate_use_later_h" : "root.R1.rate_us_hours");

    const double today = rating_date(unix_time());
    player.RateTimerStart = rating.RateTimerStart;
    if (player.RateTimerStart == 0) {
        player.RateTimerStart = today;
        change_current_account([today](AccountRecord& record) { record.rating.RateTimerStart = today; });
        player.bShouldRate = false;
    }
    player.bRateUs = rating.b_rate_us;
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
    if (player.iLevel > 1) player.b_current_play_tutorial = false;
    change_current_account([&](AccountRecord& record) {
        record.standing.isGuest = false;
        if (player.iLevel > 1) record.prompts.bPlayTutorial = false;
    });
    player.iLastLevel = player.iLevel;
    write_player_save(player);
}

void open_town(_player& player)
{
    if (player.importing_account) settle_import(player);
    for (_facebook* facebook : all<_facebook>()) facebook->loading_town = true;
    if (player.i_curent_acc_reward) {
        change_current_account([](AccountRecord& record) {
            record.logins.login_reward = true;
            record.logins.LastLoginReward = unix_time();
        });
    }
    foresee_town();
    player.after(0.25s, remove_main_menu_foreground);
    player.after(0.5s, prepare_town_picture);
    player.after(1s, scp_create_town);
}

/// The first two minigames keep a progress list of their own, in a file and on the server. The handler of the server's
/// list merges it into the file; nothing waits for more.
void sync_minigame_file(_player& player, int minigame, bool upgraded)
{
    QueryFields fields{{"id", std::to_string(player.iUID)}, {"mg", std::to_string(minigame)}};

    if (upgraded) {
        const MinigameFile progress = MinigameFile::read(minigame, player.iUID);
        if (!progress || !player.i_curent_acc_online) return;
        fields.emplace_back("data", progress.progress_list().value_or(""));
        player.after(0.05s, [=] { scp_http_request_post({}, "set_player_mg_data.php", fields); });
    } else if (player.i_curent_acc_online) {
        player.after(0.05s * minigame, [&player, fields] {
            const auto merged = on_answer<MinigameDataAnswer>(player.self(), [](const auto& /*answer*/) {});
            scp_http_request(merged, "get_player_mg_data.php", fields);
        });
    } else if (!MinigameFile::read(minigame, player.iUID)) {
        MinigameFile::open_or_start(minigame, player.iUID).save();
    }
}

/// A placement above the translated levels turns the interface to English at the next login, once, and only when she
/// has not picked a language since: a language picked after the placement, even before that login, stays hers.
void speak_english_after_a_high_placement()
{
    const std::int64_t placed = scp_get_last_eval_time();
    if (scp_get_last_eval_score() <= last_translated_level || placed <= current_account().profile.english_placement)
        return;
    scp_set_lang("en");
    change_current_account([&](AccountRecord& record) { record.profile.english_placement = placed; });
}

/// The account's own sound settings, each on when she has not chosen: whatever the sound switch of the welcome screens
/// left in `Options.ini`, a learner who never touched hers starts with the music, the effects and the voice on. They
/// last while she plays; the device keeps its own in the options file.
void restore_settings()
{
    Globals& run = global();
    const AccountSettings settings = current_account().settings;
    run.music = settings.music.value_or(true);
    run.fx = settings.sfx.value_or(true);
    run.button_speak = settings.read.value_or(true);
    if (!run.music) run.bgm.stop();

    const int leniency = settings.easy_mode.value_or(-1);
    if (leniency >= leniency::hard && leniency <= leniency::easy) run.easy_mode = leniency;
    speak_english_after_a_high_placement();
}

} // namespace

void run_end_of_login(_player& player)
{
    if (player.stop_login) return;
    if (start_up_awaits_content()) {
        player.event_after(1s, _player::end_of_login);
        return;
    }

    const RegistryBatch together;
    player.skip_register_popup = current_account().prompts.skip_register_popup;
    set_level(player, player.iLevel);
    player.i_curent_acc_level = player.iLevel;
    change_current_account([&](AccountRecord& record) { record.profile.level = player.iLevel; });
    keep_daily_reward(player);
    // The recogniser learns a voice as she plays; the last learner's would only mislead it.
    if (platform().speech) speech_engines().recogniser->forget_voice();

    player.alliance = {};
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
    change_current_account([&](AccountRecord& record) { record.identity.account_type = player.account_type; });
    firebase_perf_stop_trace("Login");
}

} // namespace wb
