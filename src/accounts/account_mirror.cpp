#include "accounts/account_mirror.hpp"

#include "accounts/registry.hpp"
#include "core/numbers.hpp"

namespace wb {

void AccountMirror::read_xml_account_data(int index)
{
    const auto text = [index](std::string_view key) { return scp_get_account_string(index, key); };
    const auto flag = [index](std::string_view key) { return account_flag(index, key); };
    const auto number = [&](std::string_view key) { return zero_or_int(text(key)); };
    const auto time = [&](std::string_view key) { return zero_or_int64(text(key)); };

    i_acc_count = scp_get_number_of_accounts();
    i_acc_last = to_int(shared_account_real("last"));
    should_autologin = scp_is_autologin_set();
    auto_login = zero_or_int64(shared_account_string("account_to_auto_login"));
    i_parental_control_pin = to_int(shared_account_real("parental_control_pin", no_pin));
    s_parental_control_security_question = shared_account_string("parental_control_security_question");

    i_curent_acc_uid = account_uid(index);
    s_curent_acc_email = text("email");
    s_curent_acc_pass = text("pass");
    i_curent_acc_fbid = text("fbid");
    i_curent_acc_gaid = text("gaid");
    s_current_phone_number = phone_number = text("phone_number");
    s_current_perm_key = text("permanent_key");
    account_type = text("account_type");
    s_friend_code = text("friend_code");
    i_curent_acc_local = flag("is_local");
    i_curent_acc_online = flag("is_online");
    i_curent_acc_is_guest = flag("isGuest");
    b_is_verified = flag("is_verified");

    i_curent_acc_avatar = number("avatar");
    s_current_avatar_link = text("avatar_link");
    s_curent_acc_city = text("city");
    s_curent_acc_chat = text("chat");
    i_curent_acc_level = number("level");
    c_lang = text("c_lang");

    i_curent_acc_reward = flag("login_reward");
    i_current_login_streak = number("login_streak");
    i_current_played_offline = flag("played_offline");
    LastResetTime = time("LastResetTime");
    LastLoginReward = time("LastLoginReward");
    LastSave = time("Last_save");

    b_current_play_tutorial = flag("bPlayTutorial");
    b_current_play_eval = number("bPlayEval");
    force_eval_game = false; // Never carried over from another account.
    bGiveStartingFunds = flag("bGiveStartingFunds");
    b_ask_import = flag("b_ask_import");
    b_nag_open = flag("b_nag_open");
    b_visit_hide = flag("b_visit_hide");
    b_mg_silent = flag("b_mg_silent");
    hasOpenedMGselect = flag("hasOpenedMGselect");
    hasPlayedMG4 = flag("hasPlayedMG4");
    guestOpenedProfile = flag("guestOpenedProfile");

    b_parental_lock = flag("parental_lock.locked");
    s_gender = text("parental_lock.gender");
    s_child_birthday = text("parental_lock.child_birth_date");
    b_chat_enabled = account_flag(index, "parental_lock.chat_enabled", true);
    b_fb_enabled = account_flag(index, "parental_lock.fb_enabled", true);

    bRateUs = flag("b_rate_us");
    rateUsLater = flag("rate_us_later");
    bShouldRate = flag("b_should_rate");
    RateTimerStart = scp_get_account_real(index, "RateTimerStart");
}

} // namespace wb
