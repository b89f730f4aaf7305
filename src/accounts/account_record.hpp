#pragma once

#include "runtime/values.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>

// accounts.xml as typed records: the learners' entries ("R1", "R2", ...; "R0" is the template of new ones) and the
// keys that the device shares. This is the one place that knows the file's elements. A missing record or key reads as
// the field's default; a change writes only the values that it changed, so the rest of the file stays as it was.
// Times are seconds since 1970.
namespace wb {

/// Who the account is, and how it signs in.
struct AccountIdentity {
    UserId user_id = 0;
    std::string email;
    std::string pass; ///< The digest.
    std::string fbid; ///< See is_service_id.
    std::string gaid;
    std::string phone_number;
    std::string permanent_key;
    std::string account_type; ///< One of account_kind, or "" in records older than the key.
    std::string friend_code;
};

/// What others see of the learner.
struct AccountProfile {
    std::string city;
    std::string chat; ///< The mayor's name.
    int avatar = 0;
    std::string avatar_link;
    std::string fb_friend;
    int level = 1;
    std::string c_lang;
    /// Up to when the placements have had their say on her language: the last that turned her interface to English, or
    /// the last time she picked a language herself. Only a placement played later turns it to English, once.
    std::int64_t english_placement = 0;
};

/// How the account stands with the server.
struct AccountStanding {
    bool is_local = false;  ///< It still has the user id that the device made up.
    bool is_online = false; ///< The server knows it.
    bool is_gpLogin = false;
    bool isGuest = false;
    bool is_verified = false;
    bool played_offline = false;
    bool need_upload_data = false;
    bool has_unconfirmed_values = false; ///< The server has not confirmed every value that was sent.
    bool save_was_lost = false;          ///< The device lost the save, so the server's copy must win.
};

/// Logins, saves and the daily reward.
struct AccountLogins {
    bool login_reward = false; ///< A daily reward is waiting.
    int login_streak = 0;
    std::int64_t LastResetTime = 0;
    std::int64_t LastLoginReward = 0;
    std::int64_t Last_save = 0;
    std::int64_t LastLoginTime = 0;
    std::int64_t LastLoginTime_2 = 0;
};

/// The first hour, and hints and prompts that are shown once.
struct AccountPrompts {
    bool bPlayTutorial = false;
    int bPlayEval = 0;       ///< The level that the placement game found; 0 before it.
    int iPrologueResume = 0; ///< The story slide to come back to, plus one; 0 when the story is done.
    bool bGiveStartingFunds = false;
    bool b_ask_import = false;
    bool b_nag_open = false;
    bool b_visit_hide = false;
    bool b_mg_silent = false;
    bool b_social_open = false;
    bool skip_register_popup = false;
    bool guestOpenedProfile = false;
    bool hasOpenedMGselect = false;

    /// By game: whether she has played it, which ends its first-time hints.
    std::map<int, bool> played;
    /// By game: false once she has been told of its new content.
    std::map<int, bool> update_answered;
    std::string mg_updated_version; ///< The content version that she was last told of.

    bool has_played(int game) const;
    bool has_answered_update(int game) const;
};

/// Sound and speech as the learner set them. Without sound settings of her own she keeps the device's.
struct AccountSettings {
    std::optional<bool> music;
    std::optional<bool> sfx;
    std::optional<bool> read; ///< The voice reads the buttons.
    bool virtual_controls = false;
    std::optional<int> easy_mode;     ///< The listening leniency, 0 to 2, kept at every change and at logout.
    std::string stt_previous_answers; ///< "[1,0,1]"
};

/// What a parent allowed.
struct ParentalLock {
    bool locked = false;
    std::string gender;
    std::string child_birth_date;
    bool chat_enabled = true;
    bool fb_enabled = true;
};

/// The prompt that asks for a rating.
struct AccountRating {
    bool b_should_rate = false;
    bool b_rate_us = false;
    bool rate_us_later = false;
    double RateTimerStart = 0; ///< Days since 30 December 1899.
};

/// One learner's entry.
struct AccountRecord {
    AccountIdentity identity;
    AccountProfile profile;
    AccountStanding standing;
    AccountLogins logins;
    AccountPrompts prompts;
    AccountSettings settings;
    ParentalLock parental_lock;
    AccountRating rating;
};

/// What the device keeps for all its accounts.
struct DeviceAccounts {
    int count = 0;
    int last = 0; ///< The record that was shown last.
    bool should_auto_login = false;
    UserId account_to_auto_login = 0;
    bool should_use_push_notification = false;
    UserId account_to_use_push_notification = 0;
    bool always_need_password = false;
    bool need_auto_upload = false;
    int package_extracted = 0;
    bool show_user_notice = false;
    bool reset_qr = false; ///< A request to reset what every account learned.
    std::string device_group_name;
    std::string device_group_member; ///< User ids, joined by commas.
    std::string tts_en;              ///< The English accent chosen on this device, if any.
    std::string lang; ///< The language picked before the device had a learner, for the starts until it has one.
    std::string parental_control_pin;               ///< Its digest; "" when no PIN is set.
    std::string parental_control_security_question; ///< The digest of the parent's birth date.
    std::string parental_control_salt;              ///< This device's own, made with the first PIN.
    int parental_pin_failures = 0;                  ///< Wrong PINs since the last right one.
    std::int64_t parental_pin_blocked_until = 0;
    int parental_answer_failures = 0; ///< The same for the recovery answer.
    std::int64_t parental_answer_blocked_until = 0;
};

/// The record at `index`; 0 is the template.
AccountRecord account_record(int index);

/// Lets `change` edit the record, then writes what it changed in one save. A record that is not there stays away.
/// False when the file could not be written; the change is kept and written again later.
bool change_account(int index, const std::function<void(AccountRecord&)>& change);

/// The same for the signed-in learner's record. Without one, reading gives the defaults and a change does nothing.
AccountRecord current_account();
bool change_current_account(const std::function<void(AccountRecord&)>& change);

DeviceAccounts device_accounts();
bool change_device_accounts(const std::function<void(DeviceAccounts&)>& change);

} // namespace wb
