#pragma once

#include "runtime/delayed_call.hpp"
#include "runtime/values.hpp"
#include "server/replies/social_replies.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The groups of fields that make up `_player`. Times are seconds since 1970.

namespace wb {

/// Who is signed in, and how the login went.
struct PlayerSession {
    UserId iUID = 0;              ///< Names the save file.
    int i_acc_displayed = 0;      ///< The registry record that the mirror shows.
    int iCurrentAccountIndex = 0; ///< The registry record of the signed-in account.
    int player_art_id_ = 1;

    bool new_user = false;
    bool upgrade_login = false;
    bool importing_account = false;
    bool is_importing = false;
    bool b_unlock_loaded_import_acc = false;
    bool offline_login = false;
    bool is_online_login = false;
    bool stop_login = false; ///< The login fetch failed, so the end of login must not run.
    int response_count = 0;  ///< Replies that the login fetch still waits for.
    bool show_first_welcome = false;
    bool played_while_logged_out = false;
    bool ob_is_verified = false; ///< Whether the account was verified before this login.

    std::int64_t LastLoginTime = 0;  ///< The previous login, or without a server the start of this one.
    std::int64_t LastOnlineSave = 0; ///< The time of the newest save that the server holds.
};

/// Experience and money. Change them through player/currencies.hpp.
struct PlayerWallet {
    double iXp = 0;
    int iLevel = 1;
    int iLastLevel = 1; ///< The level that was last celebrated.
    double iXpStart = 0;
    double iXpEnd = 100;
    std::string sRankName;
    std::string sRankDesc;

    double iCash = 0;
    double iSpecial1 = 0; ///< Stars.
    double iSpecial2 = 0; ///< Boosts.
};

/// The learner's own town, as layout strings.
struct PlayerTown {
    std::string dTown;
    std::string dColors;
    std::string dPlot;
    std::string dActiveJobs;
    int iActiveJobsCount = 0;

    std::string defaultTown;
    std::string defaultTownColor;
    std::string defaultPlot;

    std::vector<std::string> unlocked_b_list;       ///< Job keys whose unlocking has been announced.
    std::vector<std::string> b_wait_to_unlock_list; ///< Job keys that are unlocked but not announced yet.
};

/// Where the learner stands in English, and how the device listens and speaks.
struct PlayerLearning {
    std::string dEval; ///< The placement results: "[level-time,level-time]".
    int cur_cefr_level = 0;
    int cur_cefr_sub_level = 0;
    bool b_show_conversation_voice_notif = true;

    std::string stt_recording_device;
    std::string tts_voice;
    double STT_lower_percent = 0;
    double STT_upper_percent = 0;
    int STT_shift_minimum = 0;
    int STT_block_size = 0;
};

/// One kind of buff from a card or a push reward. It runs while `duration` is above 0.
struct Buff {
    double value = 0;     ///< What it adds: a share, or percent for happiness.
    int duration = 0;     ///< Tax batches left.
    int duration_max = 0; ///< Tax batches it lasted when it was new.
    int card = 0;         ///< The card that gave it.
};

/// The seven kinds of buff; `buff_kinds` names them.
struct Buffs {
    Buff happines_surge;
    Buff population_surge;
    Buff reward_multiplier;
    Buff cash_multiplier;
    Buff tax_multiplier;
    Buff xp_multiplier;
    Buff star_multiplier;
};

/// What reward cards and the server have granted.
struct PlayerRewards {
    double build_time_red = 0;
    int upgrade_tier = 0;

    Buffs buff_detail;

    std::vector<std::string> dTier1Deck;
    std::vector<std::string> dTier2Deck;
    std::vector<std::string> dTier3Deck;
    std::map<std::string, int> dCardTypeCache;

    std::map<std::string, std::string> pending_reward; ///< Inbox message id to "type-amount".
};

/// The tax clock, the tax calendar and what waits to be collected.
struct PlayerTaxes {
    double iHappy = 5; ///< The town's happiness in percent.

    double iTaxBatchTimer = 0; ///< Seconds per batch.
    DelayedCall sTaxTimer;     ///< The next batch.
    bool pause_tax_timer = true;
    Seconds last_tax_timer{}; ///< The time left when the watchdog last looked.
    int stuck_count = 0;
    int restart_count = 0;

    double iTaxCollected = 0; ///< The income of the running batch.
    double iTaxCache = 0;     ///< The income that waits in the ribbon.
    int iTaxCacheCycleCount = 0;
    double iTotalTaxCollected = 0;

    int iSince = 0; ///< The year the town was founded.
    int iYear = 0;
    int iMonth = -1; ///< 0 to 11 once a month has been collected.
    int iMonthCount = 0;

    // The figures of the last collection.
    double iLastHappy = 0;
    double iLastPopulation = 0;
    int iLastBuildingCount = 0;
    double iLastTaxCache = 0;
    int iLastTaxCacheCycleCount = 0;
};

/// What the learner is still to be told or asked.
struct PlayerReminders {
    bool iLinkFacebook = false;
    bool iBonusLink = false;
    bool iGuestNotif = false;
    bool iLevelUpNotif = false;
    bool iNameHint = false;

    bool skip_register_popup = false;
    bool reached_level_5_earlier = false;
    int mg_played_counter = 0; ///< Result screens seen since login, up to 3; -1 stops the count.
};

} // namespace wb
