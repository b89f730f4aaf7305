#pragma once

#include "accounts/account_record.hpp"
#include "runtime/values.hpp"

#include <string>

namespace wb {

/// A snapshot of one record of the account registry and of the device-wide keys. A controller or screen that works on
/// an account inherits it. It does not follow later writes: set the field too, or read again. An absent text is "".
///
/// It holds the record and the device's keys as they were read; each name below is a view of one of their values, so
/// that a field set here is the held value itself. A copy holds a snapshot of its own.
class AccountMirror {
    AccountRecord mirrored_account;
    DeviceAccounts mirrored_device;

public:
    static constexpr int no_pin = -1;
    static constexpr int pin_is_set = 0;

    AccountMirror() = default;
    AccountMirror(const AccountMirror& other);
    AccountMirror& operator=(const AccountMirror& other);

    /// Takes record `index` and the device's keys; index 0 is the template.
    void read_xml_account_data(int index);

    // The device.
    int i_acc_count = 0; ///< The records there are, counted as they were read.
    int& i_acc_last = mirrored_device.last;
    bool& should_autologin = mirrored_device.should_auto_login;
    UserId& auto_login = mirrored_device.account_to_auto_login;
    int i_parental_control_pin = no_pin; ///< pin_is_set once the device has a parental PIN.
    std::string& s_parental_control_security_question = mirrored_device.parental_control_security_question;

    // Who it is.
    UserId& i_curent_acc_uid = mirrored_account.identity.user_id;
    std::string& s_curent_acc_email = mirrored_account.identity.email;
    std::string& s_curent_acc_pass = mirrored_account.identity.pass; ///< The digest.
    std::string& i_curent_acc_fbid = mirrored_account.identity.fbid; ///< See is_service_id.
    std::string& i_curent_acc_gaid = mirrored_account.identity.gaid;
    std::string& s_current_phone_number = mirrored_account.identity.phone_number;
    std::string& phone_number = mirrored_account.identity.phone_number; ///< The same text; a login sets it as it asks.
    std::string& s_current_perm_key = mirrored_account.identity.permanent_key;
    std::string& account_type = mirrored_account.identity.account_type;
    std::string& s_friend_code = mirrored_account.identity.friend_code;
    bool& i_curent_acc_local =
        mirrored_account.standing.is_local; ///< It still has the user id that the device made up.
    bool& i_curent_acc_online = mirrored_account.standing.is_online; ///< The server knows it.
    bool& i_curent_acc_is_guest = mirrored_account.standing.isGuest;
    bool& b_is_verified = mirrored_account.standing.is_verified;

    // The profile.
    int& i_curent_acc_avatar = mirrored_account.profile.avatar;
    std::string& s_current_avatar_link = mirrored_account.profile.avatar_link;
    std::string& s_curent_acc_city = mirrored_account.profile.city;
    std::string& s_curent_acc_chat = mirrored_account.profile.chat; ///< The mayor's name.
    int& i_curent_acc_level = mirrored_account.profile.level;
    std::string& c_lang = mirrored_account.profile.c_lang;

    // Logins and saves; times are seconds since 1970.
    bool& i_curent_acc_reward = mirrored_account.logins.login_reward; ///< A daily reward is waiting.
    int& i_current_login_streak = mirrored_account.logins.login_streak;
    bool& i_current_played_offline = mirrored_account.standing.played_offline;
    std::int64_t& LastResetTime = mirrored_account.logins.LastResetTime;
    std::int64_t& LastLoginReward = mirrored_account.logins.LastLoginReward;
    std::int64_t& LastSave = mirrored_account.logins.Last_save;

    // The first hour, and prompts that are shown once.
    bool& b_current_play_tutorial = mirrored_account.prompts.bPlayTutorial;
    int& b_current_play_eval =
        mirrored_account.prompts.bPlayEval; ///< The level that the placement game found; 0 before it.
    bool force_eval_game = false;           ///< Never carried over from another account: a read clears it.
    bool& bGiveStartingFunds = mirrored_account.prompts.bGiveStartingFunds;
    bool& b_ask_import = mirrored_account.prompts.b_ask_import;
    bool& b_nag_open = mirrored_account.prompts.b_nag_open;
    bool& b_visit_hide = mirrored_account.prompts.b_visit_hide;
    bool& b_mg_silent = mirrored_account.prompts.b_mg_silent;
    bool& hasOpenedMGselect = mirrored_account.prompts.hasOpenedMGselect;
    bool hasPlayedMG4() const { return mirrored_account.prompts.has_played(4); }
    bool& guestOpenedProfile = mirrored_account.prompts.guestOpenedProfile;

    // Parental control.
    bool& b_parental_lock = mirrored_account.parental_lock.locked;
    std::string& s_gender = mirrored_account.parental_lock.gender;
    std::string& s_child_birthday = mirrored_account.parental_lock.child_birth_date;
    bool& b_chat_enabled = mirrored_account.parental_lock.chat_enabled;
    bool& b_fb_enabled = mirrored_account.parental_lock.fb_enabled;

    // The rating prompt.
    bool& bRateUs = mirrored_account.rating.b_rate_us;
    bool& rateUsLater = mirrored_account.rating.rate_us_later;
    bool& bShouldRate = mirrored_account.rating.b_should_rate;
    double& RateTimerStart = mirrored_account.rating.RateTimerStart; ///< Days since 30 December 1899.
};

} // namespace wb
