"""The empty account registry. It is shipped twice: as the device's first registry, and as the copy that stays empty."""

SHARED = {
    "count": 0, "last": 0, "should_auto_login": 0, "account_to_auto_login": 0, "should_use_push_notification": 0,
    "account_to_use_push_notification": 0, "always_need_password": 0, "need_auto_upload": 0, "package_extracted": 0,
    "show_user_notice": 1, "reset_qr": 0,
}

EMPTY_TEXTS = "email pass fbid gaid city chat avatar_link fb_friend phone_number permanent_key account_type friend_code"
ZEROES = """avatar is_local is_online is_gpLogin isGuest login_reward user_id login_streak played_offline need_upload_data
    is_verified bPlayEval b_social_open bGiveStartingFunds b_ask_import b_nag_open b_visit_hide b_mg_silent LastResetTime
    LastLoginReward Last_save LastLoginTime b_rate_us rate_us_later RateTimerStart hasOpenedMGselect hasPlayedMG4
    hasPlayedMG11 hasPlayedMG13 hasPlayedMG14
    LastLoginTime_2 guestOpenedProfile"""

# Record 0, which every new account starts as a copy of.
TEMPLATE = dict.fromkeys(EMPTY_TEXTS.split(), "") | dict.fromkeys(ZEROES.split(), 0) | {
    "level": 1, "bPlayTutorial": 1, "b_should_rate": 1, "c_lang": "lang",
    "parental_lock": {"locked": 0, "gender": "", "child_birth_date": "", "chat_enabled": 1, "fb_enabled": 1},
}


def build(out):
    for name in ("accounts.xml", "default_accounts.xml"):
        out.xml(name, "root.accounts", SHARED | {"R0": TEMPLATE})
