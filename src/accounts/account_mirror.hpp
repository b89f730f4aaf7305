#pragma once

#include "runtime/values.hpp"

#include <string>

namespace wb {

/// A snapshot of one record of the account registry and of the device-wide keys. A controller or screen that works on
/// an account inherits it. It does not follow later writes: set the field too, or read again. An absent text is "".
struct AccountMirror {
    static constexpr int no_pin = -1;
    static constexpr int pin_is_set = 0;

    /// Fills every field from the record; index 0 is the template.
    void read_xml_account_data(int index);

    // The device.
    int i_acc_count = 0;
    int i_acc_last = 0;
    bool should_autologin = false;
    UserId auto_login = 0;
    int i_parental_control_pin = no_pin;              ///< pin_is_set once the device has a parental PIN.
    std::string s_parental_control_security_question; ///< Its digest.

    // Who it is.
    UserId i_curent_acc_uid = 0;
    std::string s_curent_acc_email;
    std::string s_curent_acc_pass; ///< The digest.
    std::string i_curent_acc_fbid; ///< See is_service_id.
    std::string i_curent_acc_gaid;
    std::string s_current_phone_number;
    std::string phone_number;
    std::string s_current_perm_key;
    std::string account_type;
    std::string s_friend_code;
    bool i_curent_acc_local = false;  ///< It still has the user id that the device made up.
    bool i_curent_acc_online = false; ///< The server knows it.
    bool i_curent_acc_is_guest = false;
    bool b_is_verified = false;

    // The profile.
    int i_curent_acc_avatar = 0;
    std::string s_current_avatar_link;
    std::string s_curent_acc_city;
    std::string s_curent_acc_chat; ///< The mayor's name.
    int i_curent_acc_level = 0;
    std::string c_lang;

    // Logins and saves; times are seconds since 1970.
    bool i_curent_acc_reward = false; ///< A daily reward is waiting.
    int i_current_login_streak = 0;
    bool i_current_played_offline = false;
    std::int64_t LastResetTime = 0;
    std::int64_t LastLoginReward = 0;
    std::int64_t LastSave = 0;

    // The first hour, and prompts that are shown once.
    bool b_current_play_tutorial = false;
    int b_current_play_eval = 0; ///< The level that the placement game found; 0 before it.
    bool force_eval_game = false;
    bool bGiveStartingFunds = false;
    bool b_ask_import = false;
    bool b_nag_open = false;
    bool b_visit_hide = false;
    bool b_mg_silent = false;
    bool hasOpenedMGselect = false;
    bool hasPlayedMG4 = false;
    bool guestOpenedProfile = false;

    // Parental control.
    bool b_parental_lock = false;
    std::string s_gender;
    std::string s_child_birthday;
    bool b_chat_enabled = true;
    bool b_fb_enabled = true;

    // The rating prompt.
    bool bRateUs = false;
    bool rateUsLater = false;
    bool bShouldRate = false;
    double RateTimerStart = 0; ///< Days since 30 December 1899.
};

} // namespace wb
