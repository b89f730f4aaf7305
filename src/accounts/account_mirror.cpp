#include "accounts/account_mirror.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"

namespace wb {

void AccountMirror::read_xml_account_data(int index)
{
    const DeviceAccounts device = device_accounts();
    i_acc_count = scp_get_number_of_accounts();
    i_acc_last = device.last;
    should_autologin = device.should_auto_login;
    auto_login = device.account_to_auto_login;
    i_parental_control_pin = device.parental_control_pin.empty() ? no_pin : pin_is_set;
    s_parental_control_security_question = device.parental_control_security_question;

    const AccountRecord record = account_record(index);
    const AccountIdentity& who = record.identity;
    i_curent_acc_uid = who.user_id;
    s_curent_acc_email = who.email;
    s_curent_acc_pass = who.pass;
    i_curent_acc_fbid = who.fbid;
    i_curent_acc_gaid = who.gaid;
    s_current_phone_number = phone_number = who.phone_number;
    s_current_perm_key = who.permanent_key;
    account_type = who.account_type;
    s_friend_code = who.friend_code;

    const AccountStanding& standing = record.standing;
    i_curent_acc_local = standing.is_local;
    i_curent_acc_online = standing.is_online;
    i_curent_acc_is_guest = standing.isGuest;
    b_is_verified = standing.is_verified;
    i_current_played_offline = standing.played_offline;

    const AccountProfile& profile = record.profile;
    i_curent_acc_avatar = profile.avatar;
    s_current_avatar_link = profile.avatar_link;
    s_curent_acc_city = profile.city;
    s_curent_acc_chat = profile.chat;
    i_curent_acc_level = profile.level;
    c_lang = profile.c_lang;

    const AccountLogins& logins = record.logins;
    i_curent_acc_reward = logins.login_reward;
    i_current_login_streak = logins.login_streak;
    LastResetTime = logins.LastResetTime;
    LastLoginReward = logins.LastLoginReward;
    LastSave = logins.Last_save;

    const AccountPrompts& prompts = record.prompts;
    b_current_play_tutorial = prompts.bPlayTutorial;
    b_current_play_eval = prompts.bPlayEval;
    force_eval_game = false; // Never carried over from another account.
    bGiveStartingFunds = prompts.bGiveStartingFunds;
    b_ask_import = prompts.b_ask_import;
    b_nag_open = prompts.b_nag_open;
    b_visit_hide = prompts.b_visit_hide;
    b_mg_silent = prompts.b_mg_silent;
    hasOpenedMGselect = prompts.hasOpenedMGselect;
    hasPlayedMG4 = prompts.has_played(4);
    guestOpenedProfile = prompts.guestOpenedProfile;

    const ParentalLock& lock = record.parental_lock;
    b_parental_lock = lock.locked;
    s_gender = lock.gender;
    s_child_birthday = lock.child_birth_date;
    b_chat_enabled = lock.chat_enabled;
    b_fb_enabled = lock.fb_enabled;

    const AccountRating& rating = record.rating;
    bRateUs = rating.b_rate_us;
    rateUsLater = rating.rate_us_later;
    bShouldRate = rating.b_should_rate;
    RateTimerStart = rating.RateTimerStart;
}

} // namespace wb
